/*
 * Builds the two cards for an open import job: the choosers with the counts, and a read-only table
 * of sample rows. PlanImportPreview copies the job when constructed and does not look at the
 * model's job again, so new data needs a new widget. A choice goes out through setKind or
 * setMapping, after which sync puts the choosers back on the copy. The table comes from a static
 * function that works from the job it is given and keeps no link to the model.
 */
#include "plan/views/PlanImportPreview.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBColumnsLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBPill.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanImportModel.h"
#include "plan/views/PlanImportKit.h"
#include "plan/views/PlanPieces.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *cellLabel(const QString &text, int width, Qt::Alignment align, const QFont &font, const RBDynamicColor &color)
{
    QLabel *label = PlanImportKit::text(text, font, color);
    label->setFixedWidth(width);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// A skipped row is tested first, so a row with ok false and outside true shows its problem and no
// tour warning. The spoken state in previewTable repeats this order and must change with it.
QWidget *stateCell(const PlanImportRow &row, int width)
{
    auto *cell = new QWidget;
    cell->setFixedWidth(width);
    auto *layout = RBBox::row(cell);
    if (!row.ok) {
        layout->addWidget(new RBPill(row.problem ? L10n::t(*row.problem) : L10n::t("Skipped"), RBTone::Neutral));
    } else if (row.outside.value_or(false)) {
        layout->addWidget(new RBPill(L10n::t("Outside tour"), RBTone::Warning));
    } else {
        auto *check = new RBSymbolView(QStringLiteral("checkmark"));
        check->setColor(RB::accent());
        check->setSymbolSize(Fs::scaled(12));
        check->setToolTip(L10n::t("Ready"));
        layout->addWidget(check);
    }
    layout->addStretch(1);
    return cell;
}

} // namespace

// position counts from 0, so a first column without a header becomes "Column 1". A header of
// blanks is not empty and is returned as it is.
QString PlanImportPreview::columnTitle(const QString &header, int position)
{
    return header.isEmpty() ? planFill("Column %d", {QString::number(position + 1)}) : header;
}

// The model must have an open job, as it is dereferenced here. The page meets this by building the
// widget in its Job view.
PlanImportPreview::PlanImportPreview(PlanImportModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_job(*model.job())
{
    auto *column = RBBox::column(this, 12);
    QPointer<PlanImportModel> guard = &model;

    auto *kindRow = new QHBoxLayout;
    kindRow->setSpacing(8);
    auto *kindLabel = new QLabel(L10n::t("Import as"));
    kindRow->addWidget(kindLabel);
    m_kind = new QComboBox;
    kindLabel->setBuddy(m_kind);
    m_kind->setObjectName(QStringLiteral("importAs"));
    m_kind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const QString &kind : m_job.kinds)
        m_kind->addItem(planKindLabel(kind), kind);
    // activated is sent for a user's choice and not for setCurrentIndex, so sync() can move the
    // box without sending the kind again.
    connect(m_kind, &QComboBox::activated, this, [this, guard](int index) {
        const QString kind = m_kind->itemData(index).toString();
        if (guard)
            guard->setKind(kind);
        sync();
    });
    kindRow->addWidget(m_kind);
    kindRow->addStretch(1);
    column->addLayout(kindRow);

    auto *stats = new RBStatGrid;
    stats->setObjectName(QStringLiteral("importStats"));
    const qint64 ok = m_job.nOk.value_or(0);
    stats->addTile(new RBStatTile(L10n::t("Ready"), QString::number(ok), std::nullopt,
                                  ok >= 1 ? std::optional<RBTone>(RBTone::Accent) : std::nullopt));
    // Ready has a tile even at 0, the other counts from 1 on. With nOk 12, nOut missing and nBad 2
    // the tiles are Ready 12 and Skipped 2, plus Dates if both ends are known. The test also makes
    // sure nOut holds a value before it is dereferenced.
    if (m_job.nOut.value_or(0) >= 1)
        stats->addTile(new RBStatTile(L10n::t("Outside tour"), QString::number(*m_job.nOut), std::nullopt, RBTone::Warning));
    if (m_job.nBad.value_or(0) >= 1)
        stats->addTile(new RBStatTile(L10n::t("Skipped"), QString::number(*m_job.nBad)));
    if (m_job.first && m_job.last)
        stats->addTile(new RBStatTile(L10n::t("Dates"), DayFormat::range(*m_job.first, *m_job.last)));
    column->addWidget(stats);
    column->addWidget(planDivider());
    column->addWidget(PlanImportKit::text(L10n::t("Columns"), Fs::headline(), RB::label()));
    column->addWidget(planNote(L10n::t("Tell us what each column is. Columns set to “–” are ignored.")));

    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("importColumns"));
    auto *cells = new RBColumnsLayout(1, PlanImportKit::scaled(220), 12, grid);
    cells->setAdaptive(true);
    for (int position = 0; position < m_job.columns.size(); ++position) {
        const QString &header = m_job.columns.at(position);
        auto *cell = new QWidget;
        cell->setObjectName(QStringLiteral("column:") + QString::number(position));
        auto *stack = RBBox::column(cell, 4);
        QLabel *title = PlanImportKit::text(columnTitle(header, position),
                                            Fs::system(PlanImportKit::scaled(10), QFont::DemiBold), RB::label());
        title->setObjectName(QStringLiteral("title"));
        RBWidgets::setPlainToolTip(title, header);
        stack->addWidget(title);
        auto *chooser = new QComboBox;
        chooser->setObjectName(QStringLiteral("field"));
        // Each column's choice is heard as the column it assigns.
        chooser->setAccessibleName(columnTitle(header, position));
        chooser->setMaximumWidth(PlanImportKit::scaled(210));
        // This entry has to stay first: sync() falls back to index 0 for a column without a known
        // field.
        chooser->addItem(QStringLiteral("–"), QString());
        // The field labels in the import's words: its "To" is a place, not a day.
        for (const PlanImportField &field : m_job.fields)
            chooser->addItem(L10n::lookup(L10n::Area::PlanImport, field.label) + (planRequired(m_job, field.key) ? QStringLiteral(" *") : QString()), field.key);
        connect(chooser, &QComboBox::activated, this, [this, guard, chooser, position](int index) {
            const QString key = chooser->itemData(index).toString();
            if (guard)
                guard->setMapping(position, key);
            sync();
        });
        stack->addWidget(chooser);
        // The list index must equal the column position, since sync() uses it to look up the
        // mapping.
        m_fields << chooser;
        cells->addWidget(cell);
    }
    column->addWidget(grid);

    if (m_job.missing && !m_job.missing->isEmpty()) {
        m_missing = new RBInlineMessage(L10n::t("Please assign the required columns first.") + QStringLiteral(" (") +
                                            planMissingText(m_job, *m_job.missing) + QStringLiteral(")"),
                                        RBTone::Warning);
        m_missing->setObjectName(QStringLiteral("missing"));
        column->addWidget(m_missing);
    }
    sync();
}

void PlanImportPreview::sync()
{
    // A kind missing from the list gives -1, which leaves the box blank.
    const int kind = m_kind->findData(m_job.kind);
    m_kind->setCurrentIndex(kind);
    for (int position = 0; position < m_fields.size(); ++position) {
        QComboBox *chooser = m_fields.at(position);
        // The mapping is keyed by the column position as text, "0" for the first column. A column
        // with no entry, or with a key not among the fields, ends on index 0, the "–".
        const int index = chooser->findData(m_job.mapping.value(QString::number(position)));
        chooser->setCurrentIndex(index < 0 ? 0 : index);
    }
}

QWidget *PlanImportPreview::previewTable(const PlanImportJob &job)
{
    if (!job.rows || job.rows->isEmpty())
        return nullptr;
    QList<PlanImportField> shown;
    // The table follows the order of job.fields, not that of the file, and a field takes one
    // column however many file columns map to it. If the fields are a, b, c and the mapping is 0
    // to c and 2 to a, the table shows a, then c.
    const QList<QString> mapped = job.mapping.values();
    for (const PlanImportField &field : job.fields) {
        if (mapped.contains(field.key))
            shown << field;
    }
    // The header and the rows are separate layouts, so they line up because they share these
    // widths, the spacing and the closing stretch. A change to one has to be made in the other.
    const int number = PlanImportKit::scaled(30);
    const int value = PlanImportKit::scaled(150);
    const int state = PlanImportKit::scaled(140);

    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("previewRows"));
    auto *rows = RBBox::column(table, 0);

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("header"));
    auto *head = new QHBoxLayout(header);
    head->setContentsMargins(0, 4, 0, 4);
    head->setSpacing(12);
    const QFont headFont = Fs::system(PlanImportKit::scaled(10), QFont::DemiBold);
    head->addWidget(cellLabel(QStringLiteral("#"), number, Qt::AlignRight, headFont, RB::secondaryLabel()));
    for (const PlanImportField &field : shown)
        head->addWidget(cellLabel(L10n::lookup(L10n::Area::PlanImport, field.label), value, Qt::AlignLeft, headFont, RB::secondaryLabel()));
    head->addWidget(cellLabel(QString(), state, Qt::AlignHCenter, headFont, RB::secondaryLabel()));
    head->addStretch(1);
    rows->addWidget(header);
    // The state column shows no title, but readers hear one with each row's state.
    RBAccessible::setTable(table, [shown] {
        QStringList titles{QStringLiteral("#")};
        for (const PlanImportField &field : shown)
            titles << L10n::lookup(L10n::Area::PlanImport, field.label);
        return titles << L10n::t("Status");
    });
    rows->addWidget(planDivider());

    const QFont rowFont = Fs::system(PlanImportKit::scaled(12));
    const QFont digits = rowFont; // the system font's digits are of even width already
    for (const PlanImportRow &row : *job.rows) {
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("row:") + QString::number(row.n));
        auto *cells = new QHBoxLayout(line);
        cells->setContentsMargins(0, 4, 0, 4);
        cells->setSpacing(12);
        cells->addWidget(cellLabel(QString::number(row.n), number, Qt::AlignRight, digits, RB::secondaryLabel()));
        for (const PlanImportField &field : shown) {
            const QString text = planImportCell(row, field.key);
            QLabel *cell = cellLabel(text, value, Qt::AlignLeft, rowFont, RB::label());
            cell->setObjectName(QStringLiteral("cell:") + field.key);
            RBWidgets::setPlainToolTip(cell, text);
            cells->addWidget(cell);
        }
        cells->addWidget(stateCell(row, state));
        cells->addStretch(1);
        // Number first, then the shown fields, then the state: the same order as the titles given
        // to setTable, or values would stand under the wrong title. The row is copied too, so
        // nothing here depends on the job still being there.
        RBAccessible::setRow(line, [row, shown] {
            QStringList details;
            for (const PlanImportField &field : shown)
                details << planImportCell(row, field.key);
            details << (!row.ok                      ? (row.problem ? L10n::t(*row.problem) : L10n::t("Skipped"))
                        : row.outside.value_or(false) ? L10n::t("Outside tour")
                                                      : L10n::t("Ready"));
            return RBAccessible::Row{QString::number(row.n), details};
        });
        if (!row.ok)
            RBWidgets::setOpacity(line, 0.55);
        rows->addWidget(line);
        rows->addWidget(planDivider());
    }

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(table);
    // Vertical scrolling is off, so the area has to be as high as the whole table plus room for
    // the horizontal bar. The height is taken here because the rows have all been added by now.
    scroll->setFixedHeight(table->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget() turns this on for the widget it is given, so it has to be turned off after that
    // call.
    table->setAutoFillBackground(false);

    auto *content = new QWidget;
    auto *column = RBBox::column(content, 8);
    column->addWidget(scroll);
    // With nRows 120 and 20 sample rows the note tells of 100 more. A missing nRows counts as 0
    // and gives a negative number, so no note appears.
    const qint64 more = job.nRows.value_or(0) - job.rows->size();
    if (more > 0) {
        QLabel *note = planNote(planCount(more, "… and 1 more row", "… and %d more rows"));
        note->setObjectName(QStringLiteral("moreRows"));
        column->addWidget(note);
    }
    // The card has no parent yet; the caller must put it into a layout or own it.
    auto *card = new RBCard(L10n::t("Preview"), QStringLiteral("eye"), 16, content);
    card->setObjectName(QStringLiteral("previewTable"));
    return card;
}
