#include "guests/views/GuestsDivider.h"

#include "design/RB.h"

#include <QtGui/QPainter>
#include <QtWidgets/QFrame>

namespace {

// Paints itself in the separator colour of the moment: no style sheet of its own to parse and
// polish for each of the many lines a table has.
class Hairline : public QFrame {
public:
    Hairline()
    {
        setFrameShape(QFrame::NoFrame);
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(RB::separator()));
    }
};

} // namespace

QFrame *guestsDivider()
{
    return new Hairline;
}
