/*
 * Builds the whole tile in its constructor: a heading, then one line per pass with the translated
 * name on the left and the count on the right. It keeps no pointer to the labels or the passes, so
 * changed figures need a new tile.
 */
#include "guests/views/GuestsPassesTile.h"

#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

GuestsPassesTile::GuestsPassesTile(const QList<GuestsPass> &passes, QWidget *parent) : RBSurface(8, parent)
{
    setObjectName(QStringLiteral("passesTile"));
    auto *column = RBBox::column(this, 4, {12, 12, 12, 12});
    column->addWidget(DayUi::label(L10n::t("Passes"), Fs::caption2(), DayUi::Tone::Secondary));
    for (const GuestsPass &pass : passes) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        const QString name = L10n::t(pass.name);
        QLabel *label = DayUi::label(name, Fs::callout());
        label->setToolTip(name);
        label->setMinimumWidth(20);
        // Ignored leaves the name's own width out of the layout, so a long name cannot widen the
        // tile; the tooltip still gives it whole.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        const qint64 used = pass.used.value_or(0);
        const qint64 quota = pass.quota.value_or(0);
        QFont font = Fs::callout();
        QLabel *count = DayUi::label(QStringLiteral("%1 / %2").arg(used).arg(quota), font);
        count->setObjectName(QStringLiteral("count"));
        // With a quota of 5, 4 used stays plain, while 5 and 6 both warn.
        if (used >= quota) {
            RBWidgets::setForeground(count, RB::warning());
            count->setToolTip(L10n::t("Quota used up"));
        }
        line->addWidget(label, 1);
        line->addSpacing(4);
        line->addWidget(count);
        column->addLayout(line);
    }
    column->addStretch();
}
