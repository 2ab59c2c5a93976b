#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

class QWidget;

// Shows a view only while the hover row it stands in is hovered; while the row is not
// hovered the view keeps its place but is not drawn and takes no clicks. Outside any hover
// row the view always shows. Applied with rbRevealOnHover().
class RBRevealOnHoverModifier : public QObject
{
    Q_OBJECT
public:
    explicit RBRevealOnHoverModifier(QWidget *view);

    // Finds the view's hover row again (after the view moved or the row was made).
    void attach();
    // Whether the view shows now.
    bool isRevealed() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    QWidget *view() const;
    QMetaObject::Connection m_connection;
};
