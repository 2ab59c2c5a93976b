#pragma once

#include <QtCore/QMetaObject>
#include <QtWidgets/QToolButton>

#include <optional>

// A small borderless button that copies a text to the clipboard and confirms with a check
// mark for 1.2 seconds. Inside a hover row (rbCopyable) it shows only while the pointer is
// over the row, keeping its place so the row does not move; the check mark stays visible
// until its time is up even when the pointer has left. Outside any hover row it always
// shows.
class RBCopyButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RBCopyButton(const QString &text, QWidget *parent = nullptr);

    // Readers hear what it copies ("Copy: +49 30 123456"): the copy buttons of a screen differ.
    void setText(const QString &text);
    QString copyText() const { return m_text; }

    bool isCopied() const { return m_copied; }
    // Whether the button is drawn and takes clicks now.
    bool isShown() const;

    // Finds the hover row the button stands in (again).
    void attachToRow();

    // How long the copied state lasts.
    static constexpr int copiedMs = 1200;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void copy();
    void refresh();

    QString m_text;
    bool m_copied = false;
    QMetaObject::Connection m_row;
};
