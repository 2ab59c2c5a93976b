/*
 * Shows the current stock with a forecast per size, and below it the upcoming shows. The whole
 * pane is built once in the constructor from the overview passed in; it connects to no model
 * signal, so a changed overview needs a new pane. Missing rights, stock or upcoming lists are
 * replaced by default or empty ones before use. The text helpers and the forecast cell turn single
 * values into what the sections show.
 */
#include "merch/views/MerchStockPane.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBSideScroll.h"
#include "design/RBEmptyState.h"
#include "design/RBInlineMessage.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "merch/MerchFmt.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchBlocks.h"
#include "merch/views/MerchRows.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

QString MerchStockPane::sizeLine(const MerchStockRow &row, bool multi, const QString &filter)
{
    // The artist is named only when sizes of several artists can stand side by side: with "all"
    // selected, size L without an artist reads "L · Shared", while under a single artist it is
    // just L.
    QString text = row.variant.label;
    if (multi && filter == u"all")
        text += QStringLiteral(" · ") + (row.artist ? *row.artist : L10n::t("Shared"));
    return text;
}

std::optional<QString> MerchStockPane::capacityWarning(std::optional<qint64> pending)
{
    // No number and a number below 1 both mean no message. 1 has its own sentence, and 3 goes into
    // the plural one in place of {n}.
    if (!pending || *pending < 1)
        return std::nullopt;
    if (*pending == 1)
        return L10n::t("1 upcoming show has no capacity yet – add it in the show details for a better forecast.");
    return L10n::t("{n} upcoming shows have no capacity yet – add it in the show details for a better forecast.")
        .replace(QStringLiteral("{n}"), QString::number(*pending));
}

QWidget *merchForecastCell(const MerchForecast &f)
{
    const auto text = MerchFmt::forecastText(f);
    // No forecast text means a pale dash instead of a pill; that label does not get the "forecast"
    // object name.
    if (!text) {
        QLabel *none = RBWidgets::textLabel(QStringLiteral("–"), false);
        RBWidgets::setForeground(none, RB::tertiaryLabel());
        return none;
    }
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("forecast"));
    auto *v = RBBox::column(box, 2);
    v->addWidget(new RBPill(text->first, text->second), 0, Qt::AlignLeft);
    // The extra line needs both the short state and a number. With 12 missing it says about 12
    // short; without the number only the pill is shown.
    if (f.state == u"short" && f.missing) {
        QLabel *missing = RBWidgets::textLabel(
            L10n::t("about {n} short for the rest of the tour").replace(QStringLiteral("{n}"), QString::number(*f.missing)), true);
        missing->setObjectName(QStringLiteral("missing"));
        missing->setFont(Fs::caption());
        RBWidgets::setForeground(missing, RB::secondaryLabel());
        v->addWidget(missing);
    }
    return box;
}

MerchStockPane::MerchStockPane(const MerchOverview &ov, QWidget *parent) : QWidget(parent)
{
    auto *layout = RBBox::column(this);
    auto *pane = new MerchPane;
    layout->addWidget(pane);
    // Without rights in the overview a default-constructed set applies to the button, the note and
    // the size lines.
    const MerchRights r = ov.rights.value_or(MerchRights());
    const MerchModel &model = MerchModel::shared();

    // Stays null without the order right, and the header is then given no button.
    QPushButton *reorder = nullptr;
    if (r.canOrders) {
        reorder = new QPushButton(RBSymbol::icon(QStringLiteral("shippingbox")), RBText::literal(L10n::t("Reorder")));
        reorder->setObjectName(QStringLiteral("reorder"));
        RBPrimaryButtonStyle::shared()->apply(reorder);
        // The click only sets the model's sheet kind; no dialog is created here.
        connect(reorder, &QPushButton::clicked, this, [] { MerchModel::shared().setSheet(MerchSheetKind(MerchSheetKind::reorder)); });
    }
    pane->addBlock(merchHeader(L10n::t("Stock & forecast"), std::nullopt, std::nullopt, reorder));
    if (QWidget *note = merchRightsNote(r))
        pane->addBlock(note);
    if (const auto warning = capacityWarning(ov.pendingCapacity)) {
        auto *message = new RBInlineMessage(*warning, RBTone::Warning);
        message->setObjectName(QStringLiteral("capacity"));
        pane->addBlock(message);
    }

    const QList<MerchStockRow> stock = ov.stock.value_or(QList<MerchStockRow>());
    if (stock.isEmpty()) {
        auto *empty = new RBEmptyState(QStringLiteral("shippingbox"), L10n::t("No merch yet"), std::nullopt, std::nullopt,
                                       QString(), true);
        auto *surface = new RBSurface(12);
        auto *sv = new QVBoxLayout(surface);
        sv->addWidget(empty);
        pane->addBlock(surface);
    } else {
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("stockGrid"));
        QGridLayout *grid = merchTable(content, {{"Item", false}, {"In stock", true}, {"On order", true}, {"Sold", true},
                                                 {"Per 100 visitors", true}, {"Lasts", false}});
        int row = 2;
        for (const MerchStockRow &s : stock) {
            auto *item = new QWidget;
            auto *iv = RBBox::column(item, 0);
            QLabel *name = RBWidgets::textLabel(s.variant.itemName.value_or(QString()), false);
            name->setFont(Fs::weighted(Fs::body(), QFont::Medium));
            iv->addWidget(name);
            // The filter comes from the model, not from the overview, and is read while the pane
            // is built.
            QLabel *size = RBWidgets::textLabel(sizeLine(s, r.multi, model.artist()), false);
            size->setFont(Fs::caption());
            RBWidgets::setForeground(size, RB::secondaryLabel());
            iv->addWidget(size);
            grid->addWidget(item, row, 0);
            grid->addWidget(merchNum(QString::number(s.stock), true,
                                     s.stock == 0 ? std::optional<QColor>(RB::danger()) : std::nullopt),
                            row, 1);
            // Nothing on order gives a dash, while Sold shows its 0 as a number.
            grid->addWidget(merchNum(s.onOrder >= 1 ? QString::number(s.onOrder) : QStringLiteral("–")), row, 2);
            grid->addWidget(merchNum(QString::number(s.sold)), row, 3);
            grid->addWidget(merchNum(s.per100 ? MerchFmt::num(s.per100) : QStringLiteral("–")), row, 4);
            grid->addWidget(merchForecastCell(s.forecast), row, 5, Qt::AlignLeft | Qt::AlignVCenter);
            ++row;
        }
        // The forecast column takes the spare width, since its line on missing pieces can wrap.
        grid->setColumnStretch(5, 1);
        pane->addBlock(new RBCard(L10n::t("Stock"), QStringLiteral("shippingbox"), 16, new RBSideScroll(content)));
    }

    // Only explains the figures; they arrive finished in each row's forecast. In its terms, 10
    // pieces sold to 200 visitors are 0.05 per visitor, and a hall for 500 at 60 % full expects
    // 300, so about 15 pieces.
    pane->addBlock(merchNote(L10n::t("Forecast = sales per visitor so far × expected visitors of the next shows (capacity from "
                                     "the show details, scaled by how full your counted shows were)."),
                             QStringLiteral("info.circle")));

    const QList<MerchUpcoming> upcoming = ov.upcoming.value_or(QList<MerchUpcoming>());
    // Unlike the stock section, this one has no empty state: without upcoming shows the card is
    // left out.
    if (!upcoming.isEmpty()) {
        auto *content = new QWidget;
        auto *v = RBBox::column(content, 8);
        for (const MerchUpcoming &u : upcoming) {
            auto *h = new QHBoxLayout;
            h->setSpacing(12);
            QLabel *day = RBWidgets::textLabel(MerchRows::dayText(u.date), false);
            day->setFont(Fs::weighted(Fs::body(), QFont::Medium));
            // Each show has its own row layout, so a shared minimum width is what lines the cities
            // up.
            day->setMinimumWidth(Fs::scaled(96, 110));
            h->addWidget(day);
            QLabel *city = RBWidgets::textLabel(u.city.value_or(QString()), false);
            RBWidgets::setForeground(city, RB::secondaryLabel());
            h->addWidget(city);
            // The stretch pushes the visitor figure to the right edge.
            h->addStretch(1);
            h->addSpacing(8);
            // A show without a capacity yet has no expected visitors to name.
            if (u.expected) {
                QLabel *expected =
                    RBWidgets::textLabel(L10n::t("about {n} visitors").replace(QStringLiteral("{n}"), QString::number(*u.expected)), false);
                expected->setObjectName(QStringLiteral("expected"));
                expected->setFont(Fs::callout());
                RBWidgets::setForeground(expected, RB::secondaryLabel());
                h->addWidget(expected);
            }
            v->addLayout(h);
        }
        pane->addBlock(new RBCard(L10n::t("Upcoming shows"), QStringLiteral("calendar"), 16, content));
    }
}
