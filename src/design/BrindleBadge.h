#pragma once

#include <QtWidgets/QWidget>

// The application's own icon at a size (the sign-in header, the help chat, the tray panel).
class BrindleBadge : public QWidget {
    Q_OBJECT

public:
    explicit BrindleBadge(int size, QWidget *parent = nullptr);

    void setBadgeSize(int size);
    int badgeSize() const { return m_size; }

    QSize sizeHint() const override { return QSize(m_size, m_size); }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The icon the running application reports (its drawing when none is set).
    static QIcon applicationIcon();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
};
