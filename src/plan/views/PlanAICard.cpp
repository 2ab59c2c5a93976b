/*
 * Builds and paints the card of one suggestion. The constructor reads the proposal and the import
 * once and lays out the rows from top to bottom; afterwards the card keeps only the proposal's id,
 * the done and error flags and a reference to the model, which must outlive it. Edits and the
 * checkbox write straight to the model under that id, and sync brings the checkbox back in line
 * with it. A changed done, error or locked state needs a new card.
 */
#include "plan/views/PlanAICard.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBInlineMessage.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "plan/PlanAIModel.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanImportKit.h"
#include "plan/views/PlanPieces.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextBlock>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// A field of several lines that grows with its text from two to six lines.
void fitLines(QPlainTextEdit *edit)
{
    // An empty text counts as one line and still gets two. With a line spacing of 16, a margin of
    // 4 and a frame of 1 that makes 2 * 16 + 8 + 2 = 42 pixels; ten lines stop at six, 106 pixels.
    const int lines = std::clamp(edit->document()->lineCount(), 2, 6);
    const int height = lines * edit->fontMetrics().lineSpacing() + 2 * int(edit->document()->documentMargin()) +
                       2 * edit->frameWidth();
    edit->setFixedHeight(height);
}

} // namespace

std::optional<QString> PlanAICard::nowLine(const PlanAIProposal &proposal)
{
    if (proposal.kind != QLatin1String("routing") || !proposal.current)
        return std::nullopt;
    QStringList parts;
    for (const QString &key : {QStringLiteral("venue"), QStringLiteral("city"), QStringLiteral("address"), QStringLiteral("day_type")}) {
        // Missing and empty values are skipped, so no separator stands alone: with only the city
        // Berlin the English line is "Now: Berlin".
        const QString value = planVal(proposal.current, key).value_or(QString());
        if (!value.isEmpty())
            parts << value;
    }
    if (parts.isEmpty())
        return std::nullopt;
    return L10n::t("Now") + QStringLiteral(": ") + parts.join(QStringLiteral(" · "));
}

PlanAICard::PlanAICard(PlanAIModel &model, const PlanAIProposal &proposal, const PlanAIImport &imp, QWidget *parent)
    : QWidget(parent), m_model(model), m_id(proposal.id)
{
    setObjectName(QStringLiteral("suggestion:") + proposal.id);
    m_done = imp.done.contains(proposal.id);
    // Filled exactly when m_error is set, which is what lets the error row below read it
    // unchecked.
    std::optional<QString> error;
    if (imp.errors && imp.errors->contains(proposal.id))
        error = imp.errors->value(proposal.id);
    m_error = error.has_value();
    // An undone import locks the checkbox and the editors, just as a saved suggestion does, but
    // without the "Saved" label or the dimming.
    const bool locked = imp.undone;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    m_include = new QCheckBox(planKindLabel(proposal.kind));
    m_include->setObjectName(QStringLiteral("include"));
    m_include->setIcon(RBSymbol::icon(planKindIcon(proposal.kind), RB::secondaryLabel()));
    m_include->setFont(Fs::headline());
    m_include->setToolTip(L10n::t("Include this suggestion"));
    m_include->setEnabled(!m_done && !locked);
    connect(m_include, &QCheckBox::toggled, this, [this](bool on) { m_model.setSelected(m_id, on); });
    header->addWidget(m_include);
    if (proposal.confidence == QLatin1String("low")) {
        auto *unsure = new RBPill(L10n::t("unsure"), RBTone::Warning);
        unsure->setObjectName(QStringLiteral("unsure"));
        header->addWidget(unsure);
    }
    header->addStretch(1);
    if (m_done) {
        auto *saved = new PlanSavedLabel(L10n::t("Saved"));
        saved->setObjectName(QStringLiteral("saved"));
        header->addWidget(saved);
    }
    column->addLayout(header);

    // A kind without listed fields gives an empty list, and the card then has no grid.
    const QList<QString> fields = imp.fields.value(proposal.kind);
    if (!fields.isEmpty()) {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(4);
        grid->setColumnStretch(1, 1);
        const QList<QString> textarea = imp.textarea.value_or(QList<QString>());
        int row = 0;
        for (const QString &key : fields) {
            QLabel *label = PlanImportKit::text(planAIFieldLabel(key), Fs::callout(), RB::secondaryLabel());
            const bool lines = textarea.contains(key);
            label->setAlignment(Qt::AlignRight | (lines ? Qt::AlignTop : Qt::AlignVCenter));
            grid->addWidget(label, row, 0, Qt::AlignRight | (lines ? Qt::AlignTop : Qt::AlignVCenter));
            // Asks the model and not the proposal, so a card built anew shows what the user has
            // already typed.
            const QString value = model.value(proposal, key);
            QWidget *editor = nullptr;
            if (lines) {
                auto *edit = new QPlainTextEdit;
                // Locked, it keeps the look of the one-line fields beside it.
                QPalette palette = edit->palette();
                palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Base));
                edit->setPalette(palette);
                // Filled before textChanged is connected; otherwise building the card would write
                // the suggested value to the model as if it had been typed.
                edit->setPlainText(value);
                // Tab moves on to the next field instead of inserting a tab character.
                edit->setTabChangesFocus(true);
                fitLines(edit);
                connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, key] {
                    fitLines(edit);
                    m_model.setValue(m_id, key, edit->toPlainText());
                });
                editor = edit;
            } else {
                auto *edit = new QLineEdit(value);
                // textEdited fires only for the user's typing, not for a text set by code.
                connect(edit, &QLineEdit::textEdited, this, [this, key](const QString &text) { m_model.setValue(m_id, key, text); });
                editor = edit;
            }
            editor->setObjectName(QStringLiteral("field:") + key);
            // Does not depend on the checkbox: the values of a suggestion left out can still be
            // edited.
            editor->setEnabled(!m_done && !locked);
            m_editors.insert(key, editor);
            grid->addWidget(editor, row, 1);
            ++row;
        }
        // Joining the card's layout makes the card the parent of the grid's widgets, so m_editors
        // holds pointers it does not own.
        column->addLayout(grid);
    }
    if (const std::optional<QString> now = nowLine(proposal)) {
        QLabel *note = planNote(*now);
        note->setObjectName(QStringLiteral("now"));
        column->addWidget(note);
    }
    if (proposal.problem)
        column->addWidget(new RBInlineMessage(*proposal.problem, RBTone::Warning));
    if (proposal.info)
        column->addWidget(new RBInlineMessage(*proposal.info, RBTone::Info));
    if (m_error) {
        auto *message = new RBInlineMessage(*error, RBTone::Danger);
        message->setObjectName(QStringLiteral("error"));
        column->addWidget(message);
    }
    if (proposal.quote && !proposal.quote->isEmpty()) {
        QFont italic = Fs::caption();
        italic.setItalic(true);
        QLabel *quote = PlanImportKit::text(QStringLiteral("„") + *proposal.quote + QStringLiteral("“"), italic,
                                            RB::secondaryLabel(), true);
        quote->setObjectName(QStringLiteral("quote"));
        column->addWidget(quote);
    }
    if (m_done)
        RBWidgets::setOpacity(this, 0.75);
    // The checkbox was created unchecked; this first call gives it the model's choice.
    sync();
}

void PlanAICard::sync()
{
    const bool on = m_model.selected().contains(m_id);
    if (m_include->isChecked() != on) {
        // Without the blocker, setting the box would fire toggled and write the choice back to the
        // model it came from.
        const QSignalBlocker quiet(m_include);
        m_include->setChecked(on);
    }
}

void PlanAICard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The inset of half a pixel centres the one-pixel border on whole pixels and keeps it inside
    // the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, QColor(RB::surface()));
    painter.setPen(QPen(QColor(RB::stroke()), 1));
    painter.drawPath(shape);
    // Saved wins over an error; a card with neither gets no second outline.
    std::optional<QColor> mark;
    if (m_done)
        mark = QColor(RB::accent());
    else if (m_error)
        mark = QColor(RB::danger());
    if (mark) {
        mark->setAlphaF(0.5);
        QPainterPath inner;
        // One pixel further in than the border, with the radius reduced from 12 to 11, so that
        // both curves run parallel.
        inner.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 11, 11);
        painter.setPen(QPen(*mark, 1));
        painter.drawPath(inner);
    }
}
