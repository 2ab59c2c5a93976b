#include "design/RBAppStyle.h"

#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

RBAppStyle::RBAppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

QColor RBAppStyle::darkIndicatorGround()
{
    return QColor(0xD8, 0xD8, 0xDE);
}

void RBAppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const bool indicator = element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton
        || element == PE_IndicatorItemViewItemCheck;
    const bool dark = option && option->palette.color(QPalette::Window).lightness() < 128;
    if (!indicator || !dark) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
        QStyleOptionButton copy(*button);
        copy.palette.setColor(QPalette::Window, darkIndicatorGround());
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
    } else if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
        QStyleOptionViewItem copy(*item);
        copy.palette.setColor(QPalette::Window, darkIndicatorGround());
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
    } else {
        QStyleOption copy(*option);
        copy.palette.setColor(QPalette::Window, darkIndicatorGround());
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
    }
}
