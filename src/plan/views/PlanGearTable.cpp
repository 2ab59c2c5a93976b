/*
 * Lays out the gear list as a header and rows that all pass through planGearLine, which gives them
 * the same column widths. A row turns one gear item into cells, keeps a copy of the item, and
 * emits that copy when an editor double-clicks it or uses its context menu. The table catches
 * these signals and calls the two functions it was given, so the list itself never changes the
 * gear. The rows are built once in the constructor; new gear needs a new table.
 */
#include "plan/views/PlanGearTable.h"

#include "design/RBBox.h"
#include "design/RBContextMenu.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBFitLabel.h"
#include "design/RBSurface.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "plan/views/PlanBusKit.h"
#include "plan/views/PlanPieces.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Positions in the list of PlanGearRow::columnWidths. The description has no entry, since it takes
// the width left over.
enum Column { CaseColumn, QtyColumn, ValueColumn, OriginColumn, WeightColumn };

// The system font's digits are already of even width.
QFont monoDigits(QFont font)
{
    return font;
}

// Plain text keeps typed characters such as "<b>" from being read as markup. The top alignment
// keeps a short cell level with the first line of a description that runs over several lines.
QLabel *cellLabel(const QString &text, const QFont &font, Qt::Alignment alignment)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setAlignment(alignment | Qt::AlignTop);
    return l;
}

} // namespace

QFont PlanGearRow::headerFont()
{
    return Fs::system(Fs::scaled(10, 12), QFont::DemiBold);
}

QList<int> PlanGearRow::columnWidths()
{
    // Each column is at least as wide as its title in the interface language ("Menge",
    // "Ursprung"), so that no title is cut.
    const QList<int> least{Fs::scaled(80, 92), Fs::scaled(36, 41), Fs::scaled(96, 110), Fs::scaled(52, 60), Fs::scaled(70, 81)};
    // Same order as the least widths above and as the Column enum; the three have to change
    // together.
    const char *titles[] = {"Case", "Qty", "Value", "Origin", "Weight"};
    const QFontMetrics metrics(headerFont());
    QList<int> out;
    // The wider of the two wins, with 2 pixels to spare for the title: at a least width of 92, a
    // title measuring 95 gives 97, and one measuring 40 leaves 92.
    for (int i = 0; i < least.size(); ++i)
        out << std::max(least.at(i), metrics.horizontalAdvance(L10n::t(titles[i])) + 2);
    return out;
}

// Puts the cells side by side; the one at descriptionIndex stretches and the others take the fixed
// widths in turn.
QWidget *planGearLine(const QList<QWidget *> &cells, int descriptionIndex)
{
    auto *line = new QWidget;
    auto *row = RBBox::row(line, 12, {16, 8, 16, 8});
    const QList<int> widths = PlanGearRow::columnWidths();
    int fixed = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i == descriptionIndex) {
            row->addWidget(cells.at(i), 1, Qt::AlignTop);
            continue;
        }
        // The counter moves on for fixed cells alone: with the description at 1, cell 0 takes
        // width 0 and cell 2 takes width 1. There are five widths, and value() answers 0 past the
        // end, so a sixth fixed cell would get no width at all.
        cells.at(i)->setFixedWidth(widths.value(fixed++));
        row->addWidget(cells.at(i), 0, Qt::AlignTop);
    }
    return line;
}

PlanGearRow::PlanGearRow(const PlanGearItem &item, const QString &currency, bool canEdit, QWidget *parent)
    : QWidget(parent), m_item(item), m_canEdit(canEdit)
{
    setObjectName(u"gearRow"_s);
    setAttribute(Qt::WA_Hover);
    const QFont font = Fs::system(Fs::scaled(12, 14));
    QLabel *caseNo = cellLabel(item.caseNo.value_or(QString()), font, Qt::AlignLeft);
    caseNo->setObjectName(u"gearCase"_s);
    RBWidgets::setForeground(caseNo, RB::secondaryLabel());
    // The column has a fixed width, so a long case number may not fit; the tooltip holds it whole.
    RBWidgets::setPlainToolTip(caseNo, item.caseNo.value_or(QString()));

    auto *description = new QWidget;
    auto *block = RBBox::column(description, 1);
    QLabel *title = RBWidgets::textLabel(item.description, true);
    title->setObjectName(u"gearDescription"_s);
    title->setFont(Fs::system(Fs::scaled(13, 15), QFont::Medium));
    block->addWidget(title);
    const QString d = detail(item);
    // Without maker, model and serial number no label is added, so the row keeps no blank line.
    if (!d.isEmpty()) {
        QLabel *l = PlanBusKit::label(d, Fs::system(Fs::scaled(10, 12)), RB::secondaryLabel(), true);
        l->setObjectName(u"gearDetail"_s);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        block->addWidget(l);
    }
    if (item.notes && !item.notes->isEmpty()) {
        QLabel *l = PlanBusKit::label(*item.notes, Fs::system(Fs::scaled(10, 12)), RB::secondaryLabel(), true);
        l->setObjectName(u"gearNotes"_s);
        block->addWidget(l);
    }

    QLabel *qty = cellLabel(QString::number(item.qty), monoDigits(font), Qt::AlignRight);
    qty->setObjectName(u"gearQty"_s);
    // A missing value has to stay nullopt here. Joined with the currency it would no longer be an
    // empty text, and the warning sign would not appear.
    QWidget *value = missingAware(item.value ? std::optional(planGearFigure(*item.value) + u' ' + currency) : std::nullopt,
                                  L10n::t("Value missing"));
    value->setObjectName(u"gearValue"_s);
    QWidget *origin = missingAware(item.origin, L10n::t("Country of origin missing"));
    origin->setObjectName(u"gearOrigin"_s);
    // A missing weight leaves the cell blank, without the sign that value and origin get.
    QLabel *weight = cellLabel(item.weightKg ? planGearFigure(*item.weightKg) + u" kg"_s : QString(), monoDigits(font), Qt::AlignRight);
    weight->setObjectName(u"gearWeight"_s);

    auto *layout = RBBox::column(this);
    layout->addWidget(planGearLine({caseNo, description, qty, value, origin, weight}));
    // Read as a row of the gear table, named by what the item is (not every item has a case);
    // a missing value or origin is heard as missing.
    RBAccessible::setRow(this, [item = m_item, currency] {
        // Item and currency are captured as copies, so the function does not depend on the
        // constructor's arguments, which are gone by the time it may be called.
        QString name = item.description;
        if (const QString d = detail(item); !d.isEmpty())
            name += u", "_s + d;
        // The name comes first, then the cells in the order that PlanGearTable gives to setTable:
        // case, quantity, value, origin, weight.
        return RBAccessible::Row{
            name,
            {item.caseNo.value_or(QString()), QString::number(item.qty),
             item.value ? planGearFigure(*item.value) + u' ' + currency : L10n::t("Value missing"),
             item.origin && !item.origin->isEmpty() ? *item.origin : L10n::t("Country of origin missing"),
             item.weightKg ? planGearFigure(*item.weightKg) + u" kg"_s : QString()}};
    });
}

// Builds the cell for a value or an origin. An empty text counts as missing, just like nullopt.
QWidget *PlanGearRow::missingAware(const std::optional<QString> &text, const QString &help)
{
    auto *cell = new QWidget;
    auto *row = RBBox::row(cell);
    // The help text also picks the side: the value's cell is set to the right under its title, the
    // origin's to the left. A caller has to pass exactly this translated text to get the
    // right-hand side.
    const bool trailing = help == L10n::t("Value missing");
    if (text && !text->isEmpty()) {
        auto *label = new RBFitLabel(*text);
        label->setObjectName(u"text"_s);
        // Every value in the row's font: a value that does not fit is cut, whole as hover help.
        label->setMinimumScale(1.0);
        label->setFont(monoDigits(Fs::system(Fs::scaled(12, 14))));
        // The label claims its natural width up to that of the value column: with a column of 110,
        // a text of 70 claims 70 and one of 140 claims 110.
        label->setMinimumWidth(std::min(label->sizeHint().width(), PlanGearRow::columnWidths().at(ValueColumn)));
        RBWidgets::setPlainToolTip(label, *text);
        if (trailing)
            row->addStretch(1);
        row->addWidget(label, trailing ? 0 : 1);
    } else {
        auto *sign = new RBSymbolView(u"exclamationmark.triangle"_s);
        sign->setObjectName(u"missing"_s);
        sign->setSymbolSize(Fs::scaled(12, 14));
        sign->setColor(RB::warning());
        RBWidgets::setPlainToolTip(sign, help);
        if (trailing)
            row->addStretch(1);
        row->addWidget(sign);
        if (!trailing)
            row->addStretch(1);
    }
    return cell;
}

// Absent and empty parts are skipped along with their separators: maker "A", model "B" and serial
// "7" give "A B, S/N 7", the serial alone gives "S/N 7", and nothing gives an empty text.
QString PlanGearRow::detail(const PlanGearItem &item)
{
    QStringList parts;
    if (item.manufacturer && !item.manufacturer->isEmpty())
        parts << *item.manufacturer;
    if (item.model && !item.model->isEmpty())
        parts << *item.model;
    QString text = parts.join(u' ');
    if (item.serialNo && !item.serialNo->isEmpty()) {
        if (!text.isEmpty())
            text += u", "_s;
        text += u"S/N "_s + *item.serialNo;
    }
    return text;
}

void PlanGearRow::paintEvent(QPaintEvent *)
{
    // The highlight hints that the row can be opened, so readers without edit rights don't see it,
    // though the hover flag is kept for them too.
    if (m_hover && m_canEdit) {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(RB::fill()));
    }
}

void PlanGearRow::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void PlanGearRow::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void PlanGearRow::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The signal runs directly connected slots before it returns, and the base handler is then
    // called on this row. A slot must therefore not delete the row at once.
    if (m_canEdit)
        emit editRequested(m_item);
    QWidget::mouseDoubleClickEvent(event);
}

void PlanGearRow::contextMenuEvent(QContextMenuEvent *event)
{
    // Both entries change the list, so without edit rights no menu opens.
    if (!m_canEdit)
        return;
    QMenu *menu = RBContextMenu::make(this);
    RBContextMenu::add(menu, L10n::t("Edit"), this, [this] { emit editRequested(m_item); });
    QAction *remove = RBContextMenu::add(menu, L10n::t("Delete"), this, [this] { emit deleteRequested(m_item); });
    remove->setObjectName(u"gearDelete"_s);
    RBContextMenu::popUp(menu, event->globalPos());
}

// Both functions may be empty; the request is then dropped.
PlanGearTable::PlanGearTable(const PlanGear &gear, std::function<void(const PlanGearItem &)> edit,
                             std::function<void(const PlanGearItem &)> remove, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"gearTable"_s);
    auto *column = RBBox::column(this, 0);
    const QFont head = PlanGearRow::headerFont();
    QList<QWidget *> headers;
    // Same order as the cells of a row, with the description at index 1, the default of
    // planGearLine. The alignments below go by the same index.
    const char *titles[] = {"Case", "Description", "Qty", "Value", "Origin", "Weight"};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight};
    for (int i = 0; i < 6; ++i) {
        QLabel *l = cellLabel(L10n::t(titles[i]), head, aligns[i]);
        RBWidgets::setForeground(l, RB::secondaryLabel());
        headers << l;
    }
    QWidget *header = planGearLine(headers);
    header->setObjectName(u"gearHeader"_s);
    // Readers hear each item first by what it is, then its case and figures.
    RBAccessible::setTable(this, [] {
        return QStringList{L10n::t("Description"), L10n::t("Case"), L10n::t("Qty"), L10n::t("Value"), L10n::t("Origin"),
                           L10n::t("Weight")};
    });
    column->addWidget(header);
    column->addWidget(planDivider());
    // Dividers stand between rows and not after the last one, which is known by its id: items a,
    // b, c get a divider after a and after b. This relies on ids being unique within the list.
    const QString lastID = gear.items.isEmpty() ? QString() : gear.items.last().id;
    for (const PlanGearItem &item : gear.items) {
        auto *row = new PlanGearRow(item, gear.currency, gear.canEdit);
        // The lambda holds its own copy of the function and of the edit right, and the connection
        // ends with the table.
        connect(row, &PlanGearRow::editRequested, this, [edit, canEdit = gear.canEdit](const PlanGearItem &i) {
            if (canEdit && edit)
                edit(i);
        });
        connect(row, &PlanGearRow::deleteRequested, this, [remove, canEdit = gear.canEdit](const PlanGearItem &i) {
            if (canEdit && remove)
                remove(i);
        });
        column->addWidget(row);
        m_rows << row;
        if (item.id != lastID)
            column->addWidget(planDivider());
    }
}

// The table paints the card itself, beneath its child widgets; a row fills its background only
// while highlighted.
void PlanGearTable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    RBSurface::paint(painter, QRectF(rect()), 12);
}
