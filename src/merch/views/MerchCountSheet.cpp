/*
 * Lets the user count one show's merch and sends the count to the service. The constructor copies
 * the figures of each row into m_cells as text, keyed by the id of the size, and builds the grid,
 * the show fields and the footer. Typing in the grid runs through edited(), which cleans the text,
 * stores it in its cell and refreshes the totals. save() posts body(), made from the cells and the
 * show fields, to path(), then reloads the merch data and closes the dialog; a failure leaves it
 * open with the error. The sold and gross figures are a preview and are not sent.
 */
#include "merch/views/MerchCountSheet.h"

#include "app/Shortcuts.h"
#include "core/API.h"
#include "core/Amount.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBAccessible.h"
#include "design/RBAmountField.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBInlineMessage.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBWidgets.h"
#include "merch/MerchFmt.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchBlocks.h"

#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QShortcut>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {


// An absent count and a count of 0 both become empty text, so Added and Comps show their grey
// placeholder instead of a typed 0.
QString nonZero(std::optional<qint64> v)
{
    return v && *v != 0 ? QString::number(*v) : QString();
}

QLabel *secondary(const QString &text, bool wrap = false, const QFont &font = Fs::body())
{
    QLabel *label = RBWidgets::textLabel(text, wrap);
    label->setFont(font);
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

std::optional<qint64> MerchCountSheet::readCount(const QString &text)
{
    return Amount::count(text);
}

// Keeps the ASCII digits 0 to 9 and drops everything else, digits of other scripts included:
// "1.250" becomes "1250" and "-5" becomes "5".
QString MerchCountSheet::digitsOnly(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

// Sold = In + Added − Comps − Out. In 50, Added 20, Comps 3 and Out 41 give 26. Without a readable
// Out there is no figure, while the other three count as 0 when they cannot be read. The result
// may be negative: In 10 and Out 12 give −2, which refreshTotals() shows as an error and the
// totals take as 0.
std::optional<qint64> MerchCountSheet::soldOf(const MerchCountCell &cell)
{
    const auto out = readCount(cell.out);
    if (!out)
        return std::nullopt;
    qint64 sold = 0;
    if (__builtin_add_overflow(readCount(cell.cin).value_or(0), readCount(cell.add).value_or(0), &sold)
        || __builtin_sub_overflow(sold, readCount(cell.comp).value_or(0), &sold) || __builtin_sub_overflow(sold, *out, &sold))
        return std::nullopt; // beyond any real count: no figure rather than a wrapped one
    return sold;
}

// Gathers the rows by item, in the order in which each item first appears; rows of one item need
// not be adjacent. The key is the item's id, else its name, else the size's own id, so a size with
// neither forms a group of its own. Name and price of a group come from its first row.
QList<MerchCountGroup> MerchCountSheet::groups(const MerchSheet &sheet)
{
    QList<MerchCountGroup> out;
    for (const MerchSheetRow &row : sheet.rows) {
        const QString key = row.variant.itemId ? *row.variant.itemId : row.variant.itemName ? *row.variant.itemName : row.variant.id;
        auto it = std::find_if(out.begin(), out.end(), [&](const MerchCountGroup &g) { return g.id == key; });
        if (it != out.end())
            it->rows.append(row);
        else
            out.append({key, row.variant.itemName.value_or(QString()), row.variant.price, {row}});
    }
    return out;
}

QString MerchCountSheet::headerLine(const MerchSheet &sheet)
{
    QStringList parts;
    // A date that does not read as a day is shown as it came. Otherwise its first ten characters
    // are written out as a long date.
    parts << (DayFormat::iso(sheet.date) ? DayFormat::longText(sheet.date.left(10)) : sheet.date);
    if (sheet.day) {
        // The place stands in when the city is absent. A city that is present but empty adds
        // nothing, and the place is not tried.
        const QString where = sheet.day->city ? *sheet.day->city : sheet.day->place.value_or(QString());
        if (!where.isEmpty())
            parts << where;
    }
    if (sheet.rights.scope && sheet.rights.scope->multi) {
        const QString label = MerchFmt::scopeLabel(sheet.rights.scope->key, sheet.rights.scope->label.value_or(QString()));
        if (!label.isEmpty())
            parts << label;
    }
    return parts.join(QStringLiteral(" · "));
}

MerchCountSheet::MerchCountSheet(AppStore &store, MerchSheet sheet, std::optional<QString> part, QWidget *parent)
    : QDialog(parent), m_store(store), m_sheet(std::move(sheet)), m_part(std::move(part)), m_scope(store)
{
    // Another tour selected, or signed out: the sheet closes rather than write into that tour.
    m_scope.onLeave(this, [this] { reject(); });
    setWindowTitle(L10n::t("Merch count"));
    // The cells must be filled before buildGrid() runs, which takes the texts of its fields from
    // them. In falls back to "0", but an absent Out stays empty: empty means not counted yet,
    // while "0" means nothing is left.
    for (const MerchSheetRow &row : m_sheet.rows)
        m_cells.insert(row.variant.id, {row.countIn ? QString::number(*row.countIn) : QStringLiteral("0"), nonZero(row.added),
                                        nonZero(row.comps), row.out ? QString::number(*row.out) : QString()});
    // The sizes are laid out for a text scale of 1.15 and grow with larger text. A scale of 1.38
    // gives the factor 1.2, so 840 as the minimum and 936 as the starting width; smaller text
    // keeps 700 and 780.
    const double factor = Fs::textScale() > 0 ? Fs::textScale() / 1.15 : 1.0;
    const int minWidth = factor >= 1 ? Fs::round(700 * factor) : 700;
    const int idealWidth = factor >= 1 ? Fs::round(780 * factor) : 780;
    setMinimumSize(minWidth, 560);
    resize(idealWidth, 760);

    const bool canCount = m_sheet.rights.canCount;
    auto *root = RBBox::column(this, 0);

    // Header.
    auto *header = new QHBoxLayout;
    header->setContentsMargins(24, 24, 24, 12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel *title = RBWidgets::textLabel(L10n::t("Merch count"), false);
    title->setFont(Fs::title2());
    titles->addWidget(title);
    titles->addWidget(secondary(headerLine(m_sheet), true));
    header->addLayout(titles, 1);
    m_spinner = new RBProgressSpinner;
    m_spinner->hide();
    header->addWidget(m_spinner, 0, Qt::AlignTop);
    auto *totals = new QVBoxLayout;
    totals->setSpacing(1);
    m_total = RBWidgets::textLabel(QString(), false);
    m_total->setObjectName(QStringLiteral("total"));
    m_total->setFont(Fs::headline());
    m_total->setAlignment(Qt::AlignRight);
    totals->addWidget(m_total);
    m_gross = secondary(QString(), false, Fs::caption());
    m_gross->setObjectName(QStringLiteral("gross"));
    m_gross->setAlignment(Qt::AlignRight);
    totals->addWidget(m_gross);
    header->addLayout(totals);
    root->addLayout(header);
    root->addWidget(divider());

    // Body.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *bodyHost = new QWidget;
    auto *body = RBBox::column(bodyHost, 16, {24, 24, 24, 24});
    body->addWidget(buildGrid());
    body->addWidget(secondary(L10n::t("In is filled from the last count (or the opening stock). Sold = In + Added − Comps − Out. "
                                      "Comps are pieces given away, damaged or kept by the band."),
                              true, Fs::caption()));
    body->addWidget(buildShowFields());
    body->addStretch(1);
    scroll->setWidget(bodyHost);
    root->addWidget(scroll, 1);
    root->addWidget(divider());

    // Footer.
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(16, 16, 16, 16);
    footer->setSpacing(8);
    // The error line and the hint share this place in the footer; refreshFooter() shows one or the
    // other.
    m_errorLine = new RBInlineMessage(QString(), RBTone::Danger);
    m_errorLine->hide();
    footer->addWidget(m_errorLine, 1);
    const QKeySequence saveKey(QKeySequence::Save);
    m_hint = secondary(canCount ? L10n::t("Return: next size · Tab: next field · {save}: save")
                                      .replace(QStringLiteral("{save}"), Shortcuts::text(saveKey))
                                : L10n::t("You can view the counts but not change them."),
                       true, Fs::caption());
    footer->addWidget(m_hint, 1);
    m_cancel = new QPushButton(canCount ? L10n::t("Cancel") : L10n::t("Close"));
    RBSecondaryButtonStyle::shared()->apply(m_cancel);
    // In a dialog, Return would press an auto-default button. Both footer buttons opt out, so that
    // Return in a cell just moves on to the next size.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    footer->addWidget(m_cancel);
    // Without the right to count there is no save button and no shortcut, and m_save has to be
    // checked before use.
    if (canCount) {
        m_save = new QPushButton(L10n::t("Save count"));
        m_save->setObjectName(QStringLiteral("saveCount"));
        RBPrimaryButtonStyle::shared()->apply(m_save);
        m_save->setAutoDefault(false);
        m_save->setToolTip(Shortcuts::help(L10n::t("Save count"), saveKey));
        connect(m_save, &QPushButton::clicked, this, [this] { save(); });
        auto *shortcut = new QShortcut(saveKey, this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // The shortcut does not go through the button, so it checks the button's state itself:
            // nothing is saved while a save is running or an amount is unreadable.
            if (m_save->isEnabled())
                save();
        });
        footer->addWidget(m_save);
    }
    root->addLayout(footer);
    // Comes last because it writes to the total and gross labels of the header and to the sold
    // labels buildGrid() has registered.
    refreshTotals();
}

QWidget *MerchCountSheet::buildGrid()
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("countGrid"));
    auto *grid = RBBox::grid(host, 12, 8);
    RBAccessible::setGridTable(host);
    int c = 0;
    grid->addWidget(merchColHead("Size", false), 0, c++);
    for (const char *head : {"In", "Added stock", "Comps", "Out", "Sold"})
        grid->addWidget(merchColHead(QString::fromUtf8(head), true), 0, c++);
    int row = 1;
    const bool canCount = m_sheet.rights.canCount;
    for (const MerchCountGroup &group : groups(m_sheet)) {
        auto *head = new QWidget;
        auto *h = RBBox::row(head, 6, {0, 8, 0, 0});
        QLabel *name = RBWidgets::textLabel(group.name, false);
        name->setFont(Fs::headline());
        h->addWidget(name);
        h->addWidget(secondary(MerchFmt::money(group.price, m_sheet.currency), false, Fs::caption()));
        h->addStretch(1);
        // The item's heading takes a row of its own across all six columns: the size, the four
        // counts and Sold.
        grid->addWidget(head, row++, 0, 1, 6);
        for (const MerchSheetRow &r : group.rows) {
            const QString id = r.variant.id;
            auto *size = new QWidget;
            auto *sv = RBBox::column(size, 0);
            QLabel *label = RBWidgets::textLabel(r.variant.label, false);
            label->setFont(Fs::weighted(Fs::body(), QFont::Medium));
            sv->addWidget(label);
            // Marks a row whose In was carried over rather than entered, and names where it came
            // from. Any source but "previous show" reads as the opening stock.
            if (r.carried.value_or(false)) {
                QLabel *from = RBWidgets::textLabel(
                    r.source == u"previous show" ? L10n::t("from last show") : L10n::t("opening stock"), false);
                from->setFont(Fs::caption2());
                RBWidgets::setForeground(from, RB::tertiaryLabel());
                sv->addWidget(from);
            }
            size->setMinimumWidth(Fs::scaled(96, 110));
            grid->addWidget(size, row, 0, Qt::AlignLeft);
            const MerchCountCell cell = m_cells.value(id);
            const QStringList texts{cell.cin, cell.add, cell.comp, cell.out};
            QList<QLineEdit *> edits;
            // The column index 0 to 3 stands for In, Added, Comps and Out. The cell texts, the
            // names read aloud, edited(), next() and field() share this order, so a change has to
            // be made in all of them. In the grid the fields sit one column further right, after
            // the size.
            for (int column = 0; column < 4; ++column) {
                auto *edit = new QLineEdit(texts[column]);
                edit->setObjectName(QStringLiteral("cell-%1-%2").arg(id).arg(column));
                // Readers hear which item, size and column a cell counts ("Tour Shirt · M · Out").
                static const char *const kColumns[] = {"In", "Added stock", "Comps", "Out"};
                edit->setAccessibleName(group.name + QStringLiteral(" · ") + r.variant.label + QStringLiteral(" · ")
                                        + L10n::t(kColumns[column]));
                edit->setAlignment(Qt::AlignRight);
                edit->setFixedWidth(Fs::scaled(64, 74));
                edit->setPlaceholderText(column == 1 || column == 2 ? QStringLiteral("0") : QString());
                edit->setEnabled(canCount);
                // textEdited reports the user's typing but not setText(), so edited() can write
                // the cleaned text back without being called again.
                connect(edit, &QLineEdit::textEdited, this, [this, id, column, edit] { edited(id, column, edit); });
                connect(edit, &QLineEdit::returnPressed, this, [this, id, column] { next(id, column); });
                grid->addWidget(edit, row, column + 1, Qt::AlignRight);
                edits.append(edit);
            }
            m_fields.insert(id, edits);
            QLabel *sold = RBWidgets::textLabel(QString(), false);
            sold->setObjectName(QStringLiteral("sold-") + id);
            sold->setFont(Fs::weighted(Fs::body(), QFont::DemiBold));
            sold->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sold->setMinimumWidth(Fs::scaled(44, 51));
            m_soldLabels.insert(id, sold);
            grid->addWidget(sold, row, 5);
            ++row;
        }
    }
    // The empty seventh column takes the spare width and keeps the others close together on the
    // left.
    grid->setColumnStretch(6, 1);
    return host;
}

QWidget *MerchCountSheet::buildShowFields()
{
    const MerchRights &r = m_sheet.rights;
    const MerchSheetShow show = m_sheet.show.value_or(MerchSheetShow());
    auto *host = new QWidget;
    auto *v = RBBox::column(host, 12);
    QLabel *title = RBWidgets::textLabel(L10n::t("Show"), false);
    title->setFont(Fs::headline());
    v->addWidget(title);
    auto *gridHost = new QWidget;
    auto *grid = RBBox::grid(gridHost, 12, 8);
    int row = 0;
    const auto add = [&](const QString &label, QLineEdit *edit, int width) {
        edit->setAccessibleName(label);
        edit->setFixedWidth(Fs::scaled(width));
        edit->setEnabled(r.canCount);
        grid->addWidget(secondary(label), row, 0);
        grid->addWidget(edit, row, 1, Qt::AlignLeft);
        ++row;
    };
    // This field exists for every user; next() and body() use it without a check.
    m_attendance = new QLineEdit(show.attendance ? QString::number(*show.attendance) : QString());
    m_attendance->setObjectName(QStringLiteral("attendance"));
    m_attendance->setPlaceholderText(L10n::t("e.g. 850"));
    add(L10n::t("Visitors"), m_attendance, 130);
    // A user who may count but not see revenue can still enter the till total. With neither right
    // the field is not made and m_till has to be checked for null.
    if (r.seeRevenue || r.canCount) {
        m_till = new RBAmountField(MerchFmt::field(show.tillTotal));
        connect(static_cast<RBAmountField *>(m_till), &RBAmountField::readableChanged, this, &MerchCountSheet::refreshFooter);
        m_till->setObjectName(QStringLiteral("till"));
        m_till->setPlaceholderText(r.seeRevenue ? L10n::t("optional") : L10n::t("enter only – not shown again"));
        add(L10n::t("Till total") + QStringLiteral(" (") + m_sheet.currency + u')', m_till, 220);
    }
    if (r.seeProfit) {
        const MerchDefaults d = m_sheet.defaults.value_or(MerchDefaults());
        // body() pairs these fields with its keys by position, so both lists must keep the order
        // soft goods, hard goods, tax, card.
        const std::array<std::tuple<const char *, std::optional<double>, std::optional<double>>, 4> rows{{
            {"Venue cut, soft goods (%)", show.feeSoft, d.feeSoft},
            {"Venue cut, hard goods (%)", show.feeHard, d.feeHard},
            {"Tax / VAT (%)", show.taxPct, d.taxPct},
            {"Card fees (% of gross)", show.cardPct, d.cardPct},
        }};
        for (const auto &[label, value, fallback] : rows) {
            auto *edit = new RBAmountField(MerchFmt::field(value));
            connect(edit, &RBAmountField::readableChanged, this, &MerchCountSheet::refreshFooter);
            // The tour's default appears as a placeholder, which is not part of the field's text.
            // A show without a rate of its own therefore has an empty field with, say, a grey 20
            // in it.
            edit->setPlaceholderText(MerchFmt::num(fallback));
            m_pct.append(edit);
            add(L10n::t(label), edit, 90);
        }
    }
    grid->setColumnStretch(2, 1);
    v->addWidget(gridHost);
    v->addWidget(secondary(r.seeRevenue ? L10n::t("Till total = what the venue or your cash register says you took in. Leave empty "
                                                  "to calculate from the counted pieces × price.")
                                        : L10n::t("The till total is saved but not shown to you again. Leave it empty to keep "
                                                  "the saved value."),
                           true, Fs::caption()));
    if (r.seeProfit)
        v->addWidget(secondary(L10n::t("Fees for this show only") + QStringLiteral(" – ")
                                   + L10n::t("Empty = the default of the tour (shown grey)."),
                               true, Fs::caption()));
    v->addWidget(secondary(L10n::t("Notes")));
    m_notes = new QPlainTextEdit(show.notes.value_or(QString()));
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setAccessibleName(L10n::t("Notes"));
    m_notes->setFont(Fs::body());
    m_notes->setMinimumHeight(Fs::scaled(50));
    m_notes->setMaximumHeight(Fs::scaled(90));
    // Tab leaves the notes for the next field instead of typing a tab character.
    m_notes->setTabChangesFocus(true);
    m_notes->setEnabled(r.canCount);
    v->addWidget(m_notes);
    return host;
}

QLineEdit *MerchCountSheet::field(const QString &id, int column) const
{
    const auto edits = m_fields.value(id);
    // An unknown size or a column outside 0 to 3 gives nullptr, so callers check the result.
    return column >= 0 && column < edits.size() ? edits[column] : nullptr;
}

void MerchCountSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is placed once, the first time the dialog shows; showing it again leaves the
    // user's place alone. Without rows or the right to count there is no cell to type in.
    if (m_focused || m_sheet.rows.isEmpty() || !m_sheet.rights.canCount)
        return;
    m_focused = true;
    QPointer<MerchCountSheet> self = this;
    const QString first = m_sheet.rows.first().variant.id;
    // Waits for the next turn of the event loop, when showing the dialog is done, and then goes to
    // Out of the first size, the figure a count usually starts with.
    QTimer::singleShot(0, this, [self, first] {
        if (self && self->field(first, 3))
            self->field(first, 3)->setFocus(Qt::OtherFocusReason);
    });
}

// Return moves down within a column: from Out of one size to Out of the next in the order of the
// sheet's rows. After the last row, or if the size is not found, the focus goes to the visitors
// field.
void MerchCountSheet::next(const QString &id, int column)
{
    for (int i = 0; i < m_sheet.rows.size(); ++i) {
        if (m_sheet.rows[i].variant.id != id)
            continue;
        if (i + 1 < m_sheet.rows.size()) {
            if (QLineEdit *edit = field(m_sheet.rows[i + 1].variant.id, column)) {
                edit->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        break;
    }
    m_attendance->setFocus(Qt::TabFocusReason);
}

void MerchCountSheet::edited(const QString &id, int column, QLineEdit *edit)
{
    const QString clean = digitsOnly(edit->text());
    if (clean != edit->text()) {
        // Writing the text back would move the cursor to the end, so its position is kept, cut to
        // the new length: "12a" with the cursor at 3 becomes "12" with the cursor at 2.
        const int cursor = std::min<int>(edit->cursorPosition(), clean.size());
        edit->setText(clean);
        edit->setCursorPosition(cursor);
    }
    // The cell keeps text, not a number, so that an emptied field stays distinct from a typed 0.
    MerchCountCell &cell = m_cells[id];
    (column == 0 ? cell.cin : column == 1 ? cell.add : column == 2 ? cell.comp : cell.out) = clean;
    refreshTotals();
}

qint64 MerchCountSheet::totalSold() const
{
    qint64 total = 0;
    // Sizes not counted out and negative results add nothing: 26, −2 and no figure make 26. One
    // mistyped size thus does not lower the total of the others.
    for (const MerchSheetRow &row : m_sheet.rows)
        total += std::max<qint64>(0, soldOf(m_cells.value(row.variant.id)).value_or(0));
    return total;
}

std::optional<double> MerchCountSheet::grossEstimate() const
{
    // Uses the price of each size, not that of its group, and takes a missing price as 0. With 26
    // pieces at 25 and 4 at 30 it gives 770. A sum of 0 returns nothing, which hides the estimate.
    double sum = 0;
    for (const MerchSheetRow &row : m_sheet.rows)
        sum += double(std::max<qint64>(0, soldOf(m_cells.value(row.variant.id)).value_or(0))) * row.variant.price.value_or(0);
    return sum > 0 ? std::optional(sum) : std::nullopt;
}

void MerchCountSheet::refreshTotals()
{
    for (auto it = m_soldLabels.constBegin(); it != m_soldLabels.constEnd(); ++it) {
        const auto sold = soldOf(m_cells.value(it.key()));
        it.value()->setText(sold ? QString::number(*sold) : QStringLiteral("–"));
        // A dash in the secondary colour marks a size without an Out, and a negative figure turns
        // to the danger colour to point at a wrong entry.
        RBWidgets::setForeground(it.value(), !sold ? QColor(RB::secondaryLabel()) : *sold < 0 ? QColor(RB::danger()) : QColor(RB::label()));
    }
    m_total->setText(QString::number(totalSold()) + u' ' + L10n::t("sold"));
    const auto gross = grossEstimate();
    // The estimate would reveal revenue, so it needs that right as well as a sum.
    m_gross->setVisible(m_sheet.rights.seeRevenue && gross);
    m_gross->setText(gross ? QStringLiteral("≈ ") + MerchFmt::money(gross, m_sheet.currency) : QString());
}

void MerchCountSheet::refreshFooter()
{
    m_spinner->setVisible(m_busy);
    // A till total or fee the amount reader cannot read is refused in its field, never sent.
    bool readable = true;
    // m_till may be null here; the cast then yields null and the entry is skipped. The error line
    // and the hint are used unchecked below, so this method may run only after the footer is
    // built.
    for (const QLineEdit *field : m_pct + QList<QLineEdit *>{m_till})
        if (const auto *amount = qobject_cast<const RBAmountField *>(field))
            readable = readable && amount->isReadable();
    if (m_save)
        m_save->setEnabled(!m_busy && readable);
    m_errorLine->setVisible(m_error.has_value());
    if (m_error)
        m_errorLine->setText(*m_error);
    m_hint->setVisible(!m_error);
}

// Amount fields hand over their own plain form of the number, other fields their text as typed.
// The field must not be null.
QString MerchCountSheet::amountText(const QLineEdit *field)
{
    const auto *amount = qobject_cast<const RBAmountField *>(field);
    return amount ? amount->plainText() : field->text();
}

QJsonObject MerchCountSheet::body() const
{
    QJsonArray rows;
    for (const MerchSheetRow &row : m_sheet.rows) {
        const MerchCountCell cell = m_cells.value(row.variant.id);
        // All sizes are sent, changed or not, and each count goes out as the text of its cell, so
        // an empty Out reaches the service as an empty string rather than 0.
        rows.append(QJsonObject{{QStringLiteral("variant_id"), row.variant.id},
                                {QStringLiteral("in"), cell.cin},
                                {QStringLiteral("added"), cell.add},
                                {QStringLiteral("comps"), cell.comp},
                                {QStringLiteral("out"), cell.out}});
    }
    QJsonObject body{{QStringLiteral("rows"), rows},
                     {QStringLiteral("attendance"), m_attendance->text()},
                     {QStringLiteral("till_total"), m_till ? amountText(m_till) : QString()},
                     {QStringLiteral("notes"), m_notes->toPlainText()}};
    // The fee keys are left out altogether for users who cannot see profit: they have no such
    // fields, and empty values would say something about rates they were not shown.
    if (m_sheet.rights.seeProfit) {
        const QStringList keys{QStringLiteral("fee_soft"), QStringLiteral("fee_hard"), QStringLiteral("tax_pct"), QStringLiteral("card_pct")};
        for (int i = 0; i < keys.size() && i < m_pct.size(); ++i)
            body.insert(keys[i], amountText(m_pct[i]));
    }
    return body;
}

QString MerchCountSheet::path() const
{
    // Without a base path the result is empty, which save() takes as a reason not to send.
    const auto base = MerchModel::base(m_scope);
    if (!base)
        return {};
    QString path = *base + QStringLiteral("/day/") + API::segment(m_sheet.date);
    const auto &scope = m_sheet.rights.scope;
    // The artist part comes from the scope of the loaded sheet, so the count goes back to the part
    // it was read for. A key "a b" adds "?artist=a%20b"; the part "all" and a tour without several
    // parts add nothing.
    if (scope && scope->multi && scope->key != u"all")
        path += QStringLiteral("?artist=") + QString::fromLatin1(QUrl::toPercentEncoding(scope->key));
    return path;
}

QCoro::Task<> MerchCountSheet::save()
{
    const QString target = path();
    // m_busy turns away a second save while the first is still waiting, including the reload after
    // it.
    if (target.isEmpty() || !m_sheet.rights.canCount || m_busy)
        co_return;
    m_busy = true;
    refreshFooter();
    // The dialog may be destroyed during either wait below. What is needed afterwards is therefore
    // held in locals: the store by reference and the dialog through a QPointer that turns null.
    // The payload is built before the wait, so typing during the request does not alter it.
    AppStore &store = m_store;
    QPointer<MerchCountSheet> self = this;
    const QJsonObject payload = body();
    const QString method = QStringLiteral("POST");
    const std::optional<QString> failure = co_await store.trySend(target, method, payload);
    if (!failure) {
        // Saved, whatever the answer holds: the count is reloaded from the service.
        MerchModel::shared().bumpRevision();
        co_await MerchModel::shared().load(store);
        // The reload runs even if the dialog is gone; the other merch pages need the new figures
        // either way. Only closing it depends on its still being there.
        if (self) {
            self->m_busy = false;
            self->accept();
        }
        co_return;
    }
    if (!self)
        co_return;
    // The dialog stays open with everything the user entered, and clearing the flag allows another
    // try.
    m_busy = false;
    m_error = failure;
    refreshFooter();
}
