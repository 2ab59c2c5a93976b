#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;

// A multi-line text field with an optional title above, a placeholder while it is empty and
// an optional hint below, on the text background with a separator border (corner radius 6).
// The text is edited in place; textChanged() reports every keystroke. The editing area is at
// least minH and at most maxH tall (unbounded without one).
class RBTextEditor : public QWidget
{
    Q_OBJECT
public:
    RBTextEditor(std::optional<QString> title = std::nullopt, std::optional<QString> placeholder = std::nullopt,
                 std::optional<QString> hint = std::nullopt, bool monospaced = false, int minH = 80,
                 std::optional<int> maxH = std::nullopt, QWidget *parent = nullptr);

    QString text() const;
    // Replaces the text (the caller's value); the cursor goes to the end.
    void setText(const QString &text);

    // The monospaced font size: 12 × the text size, rounded (14 while unset).
    static int monospacedSize();

    QPlainTextEdit *editor() const { return m_editor; }
    QWidget *editingArea() const { return m_area; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *hintLabel() const { return m_hint; }

signals:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();

    bool m_monospaced;
    QLabel *m_title = nullptr;
    QWidget *m_area;
    QPlainTextEdit *m_editor;
    QLabel *m_hint = nullptr;
};
