/*
 * Stacks a title, a value and an optional caption on a card. The constructor makes the labels and
 * runs applyLook(), which sets their fonts and height limits and runs again whenever the shared
 * look changes. The value's colour is instead asked for through valueColor().
 */
#include "design/RBStatTile.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBFitLabel.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

RBStatTile::RBStatTile(const QString &title, const QString &value, std::optional<QString> caption,
                       std::optional<RBTone> tone, QWidget *parent)
    : RBSurface(8, parent), m_tone(tone)
{
    auto *column = RBBox::column(this, 4, {12, 12, 12, 12});
    m_title = RBWidgets::textLabel(title, true, this);
    m_value = new RBFitLabel(value, this);
    m_value->setMinimumScale(0.7);
    m_value->setColorSource([this] { return valueColor(); });
    column->addWidget(m_title);
    column->addWidget(m_value);
    // An empty caption counts as none: m_caption stays null, which applyLook() checks for.
    if (caption && !caption->isEmpty()) {
        m_caption = RBWidgets::textLabel(*caption, true, this);
        column->addWidget(m_caption);
    }
    // Takes the spare height of a stretched tile, so the lines stay together at the top.
    column->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBStatTile::applyLook);
    // Must follow the making of the labels: the title and value are used there unchecked.
    applyLook();
}

void RBStatTile::setValue(const QString &value)
{
    m_value->setText(value);
}

QColor RBStatTile::valueColor() const
{
    return m_tone ? m_tone->color() : QColor(RB::label());
}

void RBStatTile::applyLook()
{
    const QFont titleFont = Fs::weighted(Fs::caption(), QFont::Medium);
    m_title->setFont(titleFont);
    // Room for two lines and a spare pixel: a line spacing of 15 gives 31.
    m_title->setMaximumHeight(QFontMetrics(titleFont).lineSpacing() * 2 + 1);
    RBWidgets::setForeground(m_title, RB::secondaryLabel());
    m_value->setFont(Fs::weighted(Fs::title2(), QFont::DemiBold));
    m_value->updateGeometry();
    m_value->update();
    if (m_caption) {
        m_caption->setFont(Fs::caption());
        m_caption->setMaximumHeight(QFontMetrics(Fs::caption()).lineSpacing() * 2 + 1);
        RBWidgets::setForeground(m_caption, RB::secondaryLabel());
    }
}
