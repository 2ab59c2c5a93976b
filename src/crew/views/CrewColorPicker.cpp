/*
 * Shows a row of round colour buttons and keeps one colour text as the selection. Each button
 * paints itself and asks its picker for the selection while painting, so the ring needs no state
 * of its own. A click stores the colour first and then emits the signal; a call to setSelection
 * only stores and repaints. A changed colour list replaces the buttons and leaves the selection as
 * it was.
 */
#include "crew/views/CrewColorPicker.h"

#include "crew/CrewStatus.h"
#include "crew/views/CrewSmallViews.h"
#include "design/RB.h"
#include "design/RBFlowLayout.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>

namespace {

class Swatch : public QAbstractButton {
public:
    Swatch(const QString &color, CrewColorPicker *picker) : QAbstractButton(picker), m_color(color), m_picker(picker)
    {
        // The fixed edge leaves 6 px around the circle for the ring. A circle of 20.7 gives 21 +
        // 12 = 33.
        const int edge = int(std::ceil(CrewColorPicker::swatchSize())) + 12;
        setFixedSize(edge, edge);
        setToolTip(color);
        setAccessibleName(color);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double d = CrewColorPicker::swatchSize();
        const QRectF circle(6, 6, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(CrewHex::color(m_color));
        p.drawEllipse(circle);
        if (m_picker->selection() == m_color) {
            p.setPen(QPen(QColor(RB::label()), 2));
            p.setBrush(Qt::NoBrush);
            // The ring's line is centred 2 px outside the circle and 2 px wide, so it reaches 3 px
            // out and stays within the 6 px margin.
            p.drawEllipse(circle.adjusted(-2, -2, 2, 2));
        }
    }

private:
    QString m_color;
    CrewColorPicker *m_picker;
};

} // namespace

double CrewColorPicker::swatchSize()
{
    return crewScaled(18);
}

CrewColorPicker::CrewColorPicker(const QStringList &colors, const QString &selection, QWidget *parent)
    : QWidget(parent), m_colors(colors), m_selection(selection)
{
    // The layout must exist before rebuild(), which adds the swatches through layout().
    new RBFlowLayout(8, 8, this);
    rebuild();
}

void CrewColorPicker::setColors(const QStringList &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    rebuild();
}

void CrewColorPicker::setSelection(const QString &selection)
{
    m_selection = selection;
    update();
    for (QAbstractButton *s : std::as_const(m_swatches))
        s->update();
}

QAbstractButton *CrewColorPicker::swatch(const QString &color) const
{
    // Finds the swatch by its tool tip, which holds the colour text unchanged. With duplicates the
    // first one wins.
    for (QAbstractButton *s : m_swatches) {
        if (s->toolTip() == color)
            return s;
    }
    return nullptr;
}

void CrewColorPicker::rebuild()
{
    // The old swatches are deleted at once, so a pointer from swatch() does not outlive a change
    // of the list.
    qDeleteAll(m_swatches);
    m_swatches.clear();
    for (const QString &color : std::as_const(m_colors)) {
        auto *s = new Swatch(color, this);
        connect(s, &QAbstractButton::clicked, this, [this, color] {
            setSelection(color);
            emit selectionChanged(color);
        });
        layout()->addWidget(s);
        m_swatches.append(s);
    }
}
