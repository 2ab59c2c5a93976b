#include "advance/views/AdvanceRowView.h"

#include "advance/AdvanceModel.h"
#include "advance/AdvanceStyle.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBSymbolView.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace {

QWidget *countLine(const QString &symbol, const QString &text, const QString &help, QWidget *before = nullptr)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch();
    if (before)
        row->addWidget(before);
    // The symbol only decorates the count beside it: readers hear the count with the row.
    auto *icon = new RBSymbolView(symbol);
    icon->setColor(RB::secondaryLabel());
    icon->setSymbolSize(Fs::scaled(10));
    auto *label = new QLabel(text);
    label->setFont(Fs::caption());
    row->addWidget(icon);
    row->addWidget(label);
    line->setToolTip(help);
    return line;
}

QWidget *counts(const AdvanceRow &row)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    QLabel *venue = nullptr;
    const QString symbol = AdvanceRowView::venueSymbol(row);
    if (!symbol.isEmpty()) {
        venue = new QLabel;
        const bool fresh = symbol == QLatin1String("envelope.badge");
        const QColor color = fresh ? QColor(RB::accent()) : QColor(RB::secondaryLabel());
        venue->setPixmap(RBSymbol::pixmap(symbol, Fs::scaled(10), color, box->devicePixelRatioF()));
        venue->setObjectName(QStringLiteral("venueState"));
        venue->setProperty("symbol", symbol);
        const QString label = symbol == QLatin1String("link") ? L10n::t("Link sent") : L10n::t("Answered");
        venue->setAccessibleName(label);
        venue->setToolTip(fresh ? L10n::t("The venue answered. Check the details and apply them to the day sheet.") : label);
    }
    const QString checklist = QStringLiteral("%1/%2").arg(row.done).arg(row.total);
    column->addWidget(countLine(QStringLiteral("checklist"), checklist, L10n::t("Checklist") + QStringLiteral(": ") + checklist, venue));
    const QString filled = QStringLiteral("%1/%2").arg(row.filled).arg(row.fields);
    column->addWidget(
        countLine(QStringLiteral("square.and.pencil"), filled, L10n::t("Details filled in") + QStringLiteral(": ") + filled));
    return box;
}

} // namespace

QString AdvanceRowView::venueSymbol(const AdvanceRow &row)
{
    if (row.venueSubmittedAt) {
        const bool applied = row.appliedAt && !(*row.appliedAt < *row.venueSubmittedAt);
        return applied ? QStringLiteral("envelope.open") : QStringLiteral("envelope.badge");
    }
    return row.link ? QStringLiteral("link") : QString();
}

QString AdvanceRowView::title(const AdvanceRow &row)
{
    return title(row, DayFormat::todayISO());
}

QString AdvanceRowView::title(const AdvanceRow &row, const QString &today)
{
    const QString day = DayFormat::shortText(row.date);
    return row.date == today ? L10n::t("Today") + QStringLiteral(" · ") + day : day;
}

AdvanceRowView::Texts AdvanceRowView::texts(const AdvanceRow &row)
{
    Texts out;
    out.today = DayFormat::todayISO();
    out.title = title(row, out.today);
    out.detail = detail(row);
    return out;
}

QString AdvanceRowView::detail(const AdvanceRow &row)
{
    if (row.place && !row.place->isEmpty())
        return *row.place;
    if (row.city && !row.city->isEmpty())
        return *row.city;
    return L10n::t("No place yet");
}

AdvanceRowView::AdvanceRowView(const AdvanceModel &model, const AdvanceRow &row, QWidget *parent)
    : AdvanceRowView(model, row, texts(row), parent)
{
}

AdvanceRowView::AdvanceRowView(const AdvanceModel &model, const AdvanceRow &row, const Texts &texts, QWidget *parent)
    : RBListRow(texts.title, texts.detail,
                new RBPill(model.statusLabel(row.effectiveStatus()), AdvanceStyle::tone(row.effectiveStatus())),
                texts.title + QStringLiteral(" · ") + texts.detail, row.date < texts.today, nullptr, counts(row), parent)
{
    layout()->setContentsMargins(12, 6, 12, 6);
}
