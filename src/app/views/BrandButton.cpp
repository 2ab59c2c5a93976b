/*
 * Draws the toolbar's way home: a mark and a name in a row, whose click goes to
 * StoreNavigation::goHome() with the store. Sizes, font and colour are set in applyLook(), which
 * runs once at construction and again at each AppLook change.
 */
#include "app/views/BrandButton.h"

#include "app/StoreNavigation.h"
#include "app/views/BrandMark.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

BrandButton::BrandButton(AppStore &store, QWidget *parent) : HoverButton(parent), m_store(store)
{
    setObjectName(QStringLiteral("brandButton"));
    auto *row = RBBox::row(this, 6, {6, 2, 6, 2});
    m_mark = new BrandMark(Fs::scaled(24, 28), this);
    m_name = RBWidgets::textLabel(QStringLiteral("Roadbrindle"), false, this);
    // The pointer passes through the name, so the button's whole rectangle reacts as one.
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_mark, 0, Qt::AlignVCenter);
    row->addWidget(m_name, 0, Qt::AlignVCenter);
    setToolTip(L10n::t("Day"));
    setAccessibleName(QStringLiteral("Roadbrindle – ") + L10n::t("Day"));
    connect(this, &QAbstractButton::clicked, this, [this] { StoreNavigation::goHome(m_store); });
    connect(&AppLook::shared(), &AppLook::changed, this, &BrandButton::applyLook);
    applyLook();
}

void BrandButton::applyLook()
{
    m_mark->setMarkSize(Fs::scaled(24, 28));
    m_name->setFont(Fs::weighted(Fs::headline(), QFont::Bold));
    RBWidgets::setForeground(m_name, RB::label());
    // The new mark size and font change the size hint, so the layout around must ask for it again.
    updateGeometry();
}

void BrandButton::paintBackground(QPainter &painter)
{
    // At rest nothing is painted and the bar shows.
    if (!isHovered())
        return;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(shape, QColor(RB::fill()));
}
