/*
 * Builds one checkable button per suggested route and lays them out in a wrapping row. The
 * `selected` callback is asked once per route during construction, and a click passes the route to
 * `onPick`. Both callbacks may be empty.
 */
#include "travel/views/TravelRouteChips.h"

#include "design/RBText.h"
#include "design/Fs.h"
#include "design/RBFlowLayout.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"

#include <QtWidgets/QPushButton>

TravelRouteChips::TravelRouteChips(const QList<TravelRouteSuggestion> &routes,
                                   std::function<bool(const TravelRouteSuggestion &)> selected,
                                   std::function<void(const TravelRouteSuggestion &)> onPick, QWidget *parent)
    : QWidget(parent)
{
    auto *flow = new RBFlowLayout(4, 4, this);
    // A scale that is not positive falls back to 1.15. The width limit follows the scale: 1.5
    // gives 540 pixels.
    const double scale = Fs::textScale() > 0 ? Fs::textScale() : 1.15;
    const int maxWidth = int(360 * scale);
    for (const TravelRouteSuggestion &route : routes) {
        const bool picked = selected && selected(route);
        const QString text = route.fromLabel + QStringLiteral(" → ") + route.toLabel;
        auto *chip = new QPushButton(RBSymbol::icon(symbol(route, picked)), QString());
        chip->setFont(Fs::caption());
        // Font and style come before the text, because the text is shortened with the metrics of
        // chip->font().
        RBSecondaryButtonStyle::shared()->apply(chip);
        // Long names keep both ends: the middle gives way.
        chip->setText(RBText::literal(QFontMetrics(chip->font()).elidedText(text, Qt::ElideMiddle, maxWidth)));
        chip->setToolTip(tooltip(route));
        chip->setAccessibleName(text);
        chip->setCheckable(true);
        chip->setChecked(picked);
        const TravelRouteSuggestion copy = route;
        // Qt toggles a checkable button on click, so the state from construction is put back
        // before the route is handed on.
        connect(chip, &QPushButton::clicked, this, [onPick, copy, chip, picked] {
            chip->setChecked(picked); // the editor decides what is picked
            if (onPick)
                onPick(copy);
        });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
}

QString TravelRouteChips::symbol(const TravelRouteSuggestion &route, bool selected)
{
    if (selected)
        return QStringLiteral("checkmark");
    return route.toHotel.value_or(false) ? QStringLiteral("bed.double") : QStringLiteral("mappin.and.ellipse");
}

QString TravelRouteChips::tooltip(const TravelRouteSuggestion &route)
{
    QStringList parts;
    // With one address missing, the other stands alone without an arrow; with none, the result is
    // empty and Qt shows no tooltip.
    for (const auto &address : {route.fromAddress, route.toAddress}) {
        if (address && !address->isEmpty())
            parts.append(*address);
    }
    return parts.join(QStringLiteral(" → "));
}
