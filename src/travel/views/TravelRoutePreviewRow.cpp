/*
 * Shows one state of a route preview, fixed at construction: the result lines, or a message that
 * the route failed or is being worked out. The two static methods make the texts, and the
 * constructor puts them into labels. The accessors read those labels back.
 */
#include "travel/views/TravelRoutePreviewRow.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

// A distance of "12 km" and a time of "18 min" give "12 km · 18 min", followed by the estimate
// note when the flag is set.
QString TravelRoutePreviewRow::firstLine(const TravelRoutePreview &preview)
{
    QString line = preview.dist.value_or(QString()) + QStringLiteral(" · ") + preview.time.value_or(QString());
    if (preview.estimate.value_or(false))
        line += QStringLiteral(" (") + L10n::t("estimate") + QLatin1Char(')');
    return line;
}

// An unset or empty arrival gives an empty string, which the constructor takes as no second label.
// An arrival of "00:40" with plus 1 ends in "00:40 +1"; a plus of zero or less adds nothing.
QString TravelRoutePreviewRow::arrivalLine(const TravelRoutePreview &preview)
{
    if (!preview.arrive || preview.arrive->isEmpty())
        return QString();
    QString line = L10n::t("Arrival about {t}").replace(QLatin1String("{t}"), *preview.arrive);
    if (preview.plus && *preview.plus > 0)
        line += QStringLiteral(" +") + QString::number(*preview.plus);
    return line;
}

TravelRoutePreviewRow::TravelRoutePreviewRow(const std::optional<TravelRoutePreview> &preview, bool busy, bool failed, QWidget *parent)
    : QWidget(parent)
{
    auto *row = RBBox::row(this, 8);
    auto *symbol = new RBSymbolView(QStringLiteral("point.topleft.down.curvedto.point.bottomright.up"));
    RBWidgets::setForeground(symbol, RB::secondaryLabel());
    row->addWidget(symbol, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The distance decides: with it the result is shown even if `failed` is set, and without it
    // the arrival is not shown either.
    if (preview && preview->dist) {
        m_message = RBWidgets::textLabel(firstLine(*preview), true);
        m_message->setFont(Fs::system(Fs::scaled(12), QFont::DemiBold));
        texts->addWidget(m_message);
        if (const QString arrival = arrivalLine(*preview); !arrival.isEmpty()) {
            m_arrival = RBWidgets::textLabel(arrival, true);
            m_arrival->setFont(Fs::caption());
            RBWidgets::setForeground(m_arrival, RB::secondaryLabel());
            texts->addWidget(m_arrival);
        }
    } else {
        m_message = RBWidgets::textLabel(failed ? L10n::t("No route found. Check the addresses or enter the arrival yourself.")
                                                : L10n::t("Working out the drive …"),
                                         failed);
        m_message->setFont(Fs::caption());
        RBWidgets::setForeground(m_message, RB::secondaryLabel());
        texts->addWidget(m_message);
    }
    row->addLayout(texts, 1);
    // Independent of the text, so an earlier result can stay visible while a new request runs.
    if (busy) {
        m_spinner = new RBProgressSpinner;
        row->addWidget(m_spinner, 0, Qt::AlignTop);
    }
    // Read after both branches, each of which sets m_message; the arrival label may still be null.
    setAccessibleName(m_message->text() + (m_arrival ? QStringLiteral(", ") + m_arrival->text() : QString()));
}

QString TravelRoutePreviewRow::message() const
{
    return m_message->text();
}

QString TravelRoutePreviewRow::arrival() const
{
    return m_arrival ? m_arrival->text() : QString();
}
