/*
 * Keeps a row of filter chips in step with the model. Each change signal leads to refresh(), which
 * works out the chips it wants, folds them into a signature and builds the row again only when
 * that differs from the last one. A click goes the other way: it sets or clears the model's filter
 * and leaves the chips alone until the model reports the change.
 */
#include "advance/views/AdvanceStatusStrip.h"

#include "advance/AdvanceModel.h"
#include "advance/AdvanceStyle.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/RB.h"
#include "design/RBFilterChip.h"
#include "design/RBFlowLayout.h"

#include <QtGui/QPainter>

AdvanceStatusStrip::AdvanceStatusStrip(AdvanceModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *flow = new RBFlowLayout(6, 6, this);
    flow->setContentsMargins(12, 8, 12, 8);
    connect(&m_model, &AdvanceModel::changed, this, &AdvanceStatusStrip::refresh);
    refresh();
}

QList<RBFilterChip *> AdvanceStatusStrip::chips() const
{
    QList<RBFilterChip *> out;
    for (int i = 0; i < layout()->count(); ++i) {
        if (auto *chip = qobject_cast<RBFilterChip *>(layout()->itemAt(i)->widget()))
            out.append(chip);
    }
    return out;
}

void AdvanceStatusStrip::refresh()
{
    struct Chip {
        QString key;
        QString label;
        int count;
    };
    QList<Chip> wanted;
    const auto &overview = m_model.overview();
    wanted.append({QString(), L10n::t("All"), overview ? int(overview->rows.size()) : 0});
    // Without a loaded overview the row is just "All" with a count of 0.
    if (overview) {
        for (const AdvanceStatus &status : overview->statuses) {
            const int n = m_model.count(status.key);
            // A status whose count fell to 0 keeps its chip while it is the filter, so the filter
            // stays visible and can be switched off there.
            if (n > 0 || m_model.statusFilter() == status.key)
                wanted.append({status.key, L10n::t(status.label), n});
        }
    }
    // Holds everything a chip shows, for instance "\x01|:All:5|" and then the next key, label and
    // count. The "\x01" marks that no filter is set. The result is never empty, so the first call
    // always builds.
    QString signature = m_model.statusFilter().value_or(QStringLiteral("\x01"));
    for (const Chip &c : std::as_const(wanted))
        signature += QLatin1Char('|') + c.key + QLatin1Char(':') + c.label + QLatin1Char(':') + QString::number(c.count);
    if (signature == m_built)
        return;
    m_built = signature;
    DayUi::clear(layout());
    for (const Chip &c : std::as_const(wanted)) {
        const bool selected = c.key.isEmpty() ? !m_model.statusFilter() : m_model.statusFilter() == c.key;
        const QString key = c.key;
        auto *chip = new RBFilterChip(c.label, c.count, key.isEmpty() ? RBTone::Neutral : AdvanceStyle::tone(key), selected,
                                      [this, key] {
                                          if (key.isEmpty() || m_model.statusFilter() == key)
                                              m_model.setStatusFilter(std::nullopt);
                                          else
                                              m_model.setStatusFilter(key);
                                      });
        layout()->addWidget(chip);
    }
    // Sent only after a real rebuild; the one from the constructor comes before anything can be
    // connected.
    emit rebuilt();
}

void AdvanceStatusStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(RB::canvasList()));
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(RB::separator()));
}
