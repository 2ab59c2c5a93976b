/*
 * Builds the receipts list from the budget that MoneyModel holds and turns clicks, drops and menu
 * choices into calls on that model. build() makes the whole page afresh: a loading text while
 * there is no budget, otherwise buttons, a drop zone and one row per receipt from receiptRow().
 * The static helpers work out the texts of a row and keep no state. Editing is not done here: each
 * way in sets a MoneySheet on the model, and a dropped file is first left there as the pending
 * file. Since rows go away on a rebuild, their handlers hold copies of what they need.
 */
#include "money/views/MoneyReceiptsPage.h"

#include "design/RBBox.h"
#include "design/RBContextMenu.h"
#include "design/RBDropZone.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBCard.h"
#include "design/RBFlowLayout.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "money/MoneyFilePicker.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/views/MoneyKit.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

QString MoneyReceiptsPage::details(const MoneyReceipt &receipt, const MoneyBudget &budget)
{
    // The category label goes in untested, and the loop adds the optional texts that are present
    // and not empty. With the label "Fuel", no line label, the note "two tanks" and an empty
    // payer, the result is "Fuel · two tanks".
    QStringList parts{budget.categoryLabel(receipt.category)};
    for (const std::optional<QString> &text : {receipt.lineLabel, receipt.note, receipt.paidBy}) {
        if (text && !text->isEmpty())
            parts << *text;
    }
    // Only the category label can still be empty here; left in, it would put a separator at the
    // start of the line.
    parts.removeAll(QString());
    return parts.join(u" · "_s);
}

bool MoneyReceiptsPage::rateMissing(const MoneyReceipt &receipt, const MoneyBudget &budget)
{
    // In a EUR budget, a USD receipt without a base amount counts as missing its rate, while a EUR
    // receipt never does, as it needs no conversion.
    return receipt.currency != budget.base && !receipt.amountBase;
}

std::optional<QString> MoneyReceiptsPage::baseLine(const MoneyReceipt &receipt, const MoneyBudget &budget)
{
    // The first test covers receipts that need no second amount, the second those for which
    // rateMissing() is true, so a row never shows both the pill and this line.
    if (receipt.currency == budget.base || !receipt.amountBase)
        return std::nullopt;
    QString line = MoneyFmt::amount(receipt.amountBase, budget.base);
    if (receipt.rateSource == u"ecb"_s)
        line += u" · "_s + L10n::t("ECB rate");
    return line;
}

QString MoneyReceiptsPage::zipName(const AppStore &store)
{
    const std::optional<Tour> tour = store.selectedTour();
    return u"Receipts "_s + (tour ? tour->name : QString()) + u".zip"_s;
}

MoneyReceiptsPage::MoneyReceiptsPage(AppStore &store, QWidget *parent) : MoneyListPage(parent), m_store(store)
{
    // Called from this constructor and not left to the base class: while a base constructor runs,
    // virtual calls do not yet reach this class's build().
    rebuild();
}

void MoneyReceiptsPage::dropFile(const QString &path)
{
    // Given a value up front, so the comparison below is defined whatever read() reports.
    MoneyFilePicker::Failure failure{};
    const std::optional<MoneyFilePicker::Picked> picked = MoneyFilePicker::read(path, &failure);
    if (!picked) {
        // An unreadable file is let go quietly; one over the limit is never read at all.
        if (failure == MoneyFilePicker::Failure::tooLarge)
            m_store.setBanner(L10n::t("This file is larger than 25 MB. Choose a smaller one."));
        return;
    }
    // The file is set before the sheet, so whatever reacts to the new sheet already finds it
    // pending. The empty receipt asks for a new one.
    MoneyModel::shared().setPendingFile(picked);
    MoneyModel::shared().setSheet(MoneySheet::forReceipt(std::nullopt));
}

MoneyPage *MoneyReceiptsPage::build()
{
    const MoneyModel &model = MoneyModel::shared();
    QVBoxLayout *layout = nullptr;
    QWidget *content = moneyPageContent(&layout);
    // Cleared on every build, so dropZone() does not return the widget of an earlier page when
    // this one has no budget or no edit right.
    m_dropZone = nullptr;
    if (!model.budget()) {
        layout->addWidget(moneyPageLoading(L10n::t("Loading budget…")));
    } else {
        const MoneyBudget &budget = *model.budget();
        const bool edit = budget.rights.edit;
        // The two buttons have separate conditions: a reader without the edit right still gets the
        // ZIP button if the budget has a ZIP path. With neither, no empty row is added.
        if (edit || budget.zip) {
            auto *row = new QWidget;
            auto *flow = new RBFlowLayout(8, 4, row);
            if (edit) {
                auto *add = new QPushButton(RBSymbol::icon(u"plus"_s), L10n::t("Add receipt"));
                add->setObjectName(u"addReceipt"_s);
                add->setToolTip(L10n::t("Quick expense") + u" ("_s
                                + QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E).toString(QKeySequence::NativeText) + u')');
                RBPrimaryButtonStyle::shared()->apply(add);
                connect(add, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forReceipt(std::nullopt)); });
                flow->addWidget(add);
            }
            if (budget.zip) {
                auto *zip = new QPushButton(RBSymbol::icon(u"arrow.down.doc"_s), L10n::t("Receipts as ZIP"));
                zip->setObjectName(u"receiptsZip"_s);
                RBSecondaryButtonStyle::shared()->apply(zip);
                // The path is copied into the handler because the budget may be replaced before
                // the click. The file name is made at the click, from the tour selected then.
                connect(zip, &QPushButton::clicked, this,
                        [this, path = *budget.zip] { MoneyModel::shared().openFile(m_store, path, zipName(m_store)); });
                flow->addWidget(zip);
            }
            layout->addWidget(row);
        }
        if (edit) {
            m_dropZone = new RBDropZone(u"tray.and.arrow.down"_s, L10n::t("Drop a photo or PDF of a receipt here"));
            m_dropZone->setFirstOnly(true);
            m_dropZone->setObjectName(u"receiptDrop"_s);
            connect(m_dropZone, &RBDropZone::dropped, this, [this](const QStringList &files) { dropFile(files.first()); });
            layout->addWidget(m_dropZone);
        }
        QVBoxLayout *column = nullptr;
        QWidget *body = moneyColumn(0, &column);
        body->setObjectName(u"receiptRows"_s);
        if (budget.receipts.isEmpty())
            column->addWidget(moneyText(L10n::t("No receipts yet."), Fs::callout(), RB::secondaryLabel(), true));
        for (const MoneyReceipt &receipt : budget.receipts) {
            column->addWidget(receiptRow(receipt, budget));
            column->addWidget(moneyDivider());
        }
        layout->addWidget(new RBCard(std::nullopt, QString(), 16, body));
    }
    layout->addStretch(1);
    return new MoneyPage(L10n::t("Receipts"), std::nullopt, std::nullopt, false, content);
}

// The receipt and budget references are used only while the row is built; the handlers connected
// here capture copies, so they do not depend on the budget staying in place.
QWidget *MoneyReceiptsPage::receiptRow(const MoneyReceipt &receipt, const MoneyBudget &budget)
{
    QHBoxLayout *layout = nullptr;
    MoneyClickRow *row = moneyListRow(u"receipt:"_s + receipt.id, 8, 12, &layout);
    QLabel *day = moneyText(receipt.day ? MoneyFmt::day(*receipt.day) : u"–"_s, Fs::caption(), RB::secondaryLabel());
    day->setMinimumWidth(Fs::scaled(72));
    layout->addWidget(day, 0, Qt::AlignTop);

    QVBoxLayout *textColumn = nullptr;
    QWidget *texts = moneyColumn(1, &textColumn);
    auto *head = new QWidget;
    auto *headRow = RBBox::row(head, 6);
    // A missing vendor and an empty one are treated alike, so the row always has a heading.
    const QString vendor = receipt.vendor && !receipt.vendor->isEmpty() ? *receipt.vendor : L10n::t("Receipt");
    headRow->addWidget(moneyText(vendor, Fs::system(Fs::scaled(12), QFont::Medium), RB::label()));
    if (receipt.aiStatus == u"check"_s)
        headRow->addWidget(new RBPill(L10n::t("check"), RBTone::Warning, u"sparkles"_s));
    headRow->addStretch(1);
    textColumn->addWidget(head);
    // Wraps: a receipt with its category, payer and note must not widen the page.
    textColumn->addWidget(moneyText(details(receipt, budget), Fs::caption(), RB::secondaryLabel(), true));
    // The texts take the stretch, so spare width goes to them and the date and amount keep to the
    // edges.
    layout->addWidget(texts, 1);
    layout->addSpacing(8);

    QVBoxLayout *amountColumn = nullptr;
    QWidget *amounts = moneyColumn(1, &amountColumn);
    QLabel *amount = moneyText(MoneyFmt::amount(receipt.amount, receipt.currency), Fs::body(), RB::label());
    amount->setAlignment(Qt::AlignRight);
    amountColumn->addWidget(amount, 0, Qt::AlignRight);
    // There are three outcomes: a foreign receipt without a base amount gets the pill, one with it
    // gets the second line, and one in the base currency gets neither.
    if (rateMissing(receipt, budget)) {
        amountColumn->addWidget(new RBPill(L10n::t("rate missing"), RBTone::Warning), 0, Qt::AlignRight);
    } else if (const auto base = baseLine(receipt, budget)) {
        amountColumn->addWidget(moneyText(*base, Fs::caption(), RB::secondaryLabel()), 0, Qt::AlignRight);
    }
    layout->addWidget(amounts, 0, Qt::AlignTop);

    auto *file = new QToolButton;
    file->setObjectName(u"receiptFile"_s);
    file->setIcon(RBSymbol::icon(u"paperclip"_s));
    file->setAccessibleName(L10n::t("Open file"));
    file->setAutoRaise(true);
    // Holds no page: the menu's entry may run after a reload rebuilt the page.
    const auto openFile = [store = &m_store, receipt] {
        MoneyModel::shared().openFile(*store, receipt.fileUrl, receipt.fileName.value_or(u"Receipt"_s));
    };
    if (receipt.fileUrl) {
        file->setToolTip(L10n::t("Open file"));
        connect(file, &QToolButton::clicked, this, openFile);
    } else {
        // Kept in the layout, unseen, so the amounts line up in every row.
        RBWidgets::setOpacity(file, 0);
        file->setEnabled(false);
        file->setFocusPolicy(Qt::NoFocus);
    }
    layout->addWidget(file, 0, Qt::AlignTop);

    // The sheet receives the receipt as it was when this row was built. Double click and the first
    // menu entry share this handler.
    const auto open = [receipt] { MoneyModel::shared().setSheet(MoneySheet::forReceipt(receipt)); };
    connect(row, &MoneyClickRow::doubleClicked, this, open);
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    const bool edit = budget.rights.edit;
    connect(row, &QWidget::customContextMenuRequested, this, [row, open, openFile, edit, hasFile = receipt.fileUrl.has_value()](const QPoint &at) {
        // The entries answer through the model: the page and its rows are rebuilt on reload.
        QMenu *menu = RBContextMenu::make(row);
        // Only the label depends on the edit right; the action is the same sheet either way.
        RBContextMenu::add(menu, edit ? L10n::t("Edit") : L10n::t("Open"), &MoneyModel::shared(), open);
        if (hasFile)
            RBContextMenu::add(menu, L10n::t("Open file"), &MoneyModel::shared(), openFile);
        RBContextMenu::popUp(menu, row->mapToGlobal(at));
    });
    return row;
}

int MoneyReceiptsPage::followedRevision() const
{
    // build() reads nothing from the model but the budget, so this counter is enough; if the page
    // comes to show other model data, this must follow that too.
    return MoneyModel::shared().budgetRevision();
}
