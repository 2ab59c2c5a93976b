/*
 * Builds one chat message as a rounded panel with a text label inside, both styled by the role
 * string. The constructor lays out the panel and pushes it to one side, while BubbleBody paints
 * the background behind it. A role other than "user", "error" or "assistant" gets the plain
 * surface fill without a border and stands at the left.
 */
#include "design/CommsLook.h"
#include "comms/views/CommsBubble.h"
#include "design/CommsLook.h"

#include "design/CommsLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace {

class BubbleBody : public QWidget {
public:
    BubbleBody(const QString &role, QWidget *parent) : QWidget(parent), m_role(role) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = RB::surface();
        if (m_role == u"user")
            fill = RB::brandMint();
        else if (m_role == u"error")
            fill = RB::dangerSoft();
        QPainterPath path;
        // The half-pixel inset keeps the 1-pixel outline inside the widget: at width 100 the path
        // runs from 0.5 to 99.5 and its pen covers 0 to 100.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.fillPath(path, fill);
        if (m_role == u"assistant") {
            p.setPen(QPen(QColor(RB::stroke()), 1));
            p.drawPath(path);
        }
    }

private:
    QString m_role;
};

} // namespace

CommsBubble::CommsBubble(const QString &role, const QString &text, QWidget *parent) : QWidget(parent), m_role(role)
{
    auto *row = RBBox::row(this);
    auto *bubble = new BubbleBody(role, this);
    auto *inside = RBBox::row(bubble, 8, {12, 8, 12, 8});
    if (role == u"error") {
        auto *symbol = new RBSymbolView(QStringLiteral("exclamationmark.triangle.fill"), bubble);
        symbol->setColor(RB::danger());
        inside->addWidget(symbol, 0, Qt::AlignTop);
    }
    m_text = RBWidgets::textLabel(text, true, bubble);
    // Message text is shown literally, so "<b>" stays visible instead of becoming formatting.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (role == u"user")
        RBWidgets::setForeground(m_text, RB::brandInk());
    inside->addWidget(m_text, 1);
    // Least free width opposite the bubble, growing with the text: a scale of 1.5 gives 90 pixels.
    const int room = int(60 * (Fs::textScale() > 0 ? Fs::textScale() : 1.15));
    if (role == u"user") {
        row->addSpacing(room);
        row->addStretch(1);
        row->addWidget(bubble);
    } else {
        row->addWidget(bubble);
        row->addStretch(1);
        row->addSpacing(room);
    }
}
