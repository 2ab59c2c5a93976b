#pragma once

#include <QtWidgets/QAbstractButton>

#include <functional>

class QLabel;

// A row of the tray panel: symbol, title and an optional trailing view, highlighted under the
// pointer; a disabled row is dimmed and ignores clicks.
class CommsMenuRow : public QAbstractButton {
    Q_OBJECT

public:
    CommsMenuRow(const QString &title, const QString &icon, bool disabled, std::function<void()> action,
                 QWidget *trailing = nullptr, QWidget *parent = nullptr);
    QString title() const { return m_title; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_title;
    bool m_hover = false;
};

// One schedule item of the tray panel: time, name (with a TBC pill) and a caption.
class CommsMenuEventRow : public QWidget {
    Q_OBJECT

public:
    CommsMenuEventRow(const QString &time, const QString &name, bool tbc, const QString &caption, bool highlight,
                      QWidget *parent = nullptr);
    QString caption() const { return m_caption; }
    bool highlighted() const { return m_highlight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    bool m_highlight;
};
