/*
 * Builds the label and the input for one field into a row of the caller's grid and keeps the input
 * in step with the model's draft. Typing goes through write() into the model, and refresh() brings
 * the model's text back into the input, which it touches only where the two differ. Just one of
 * m_auto, m_text and m_line is set, by the field's kind, and the other methods tell the kinds
 * apart by testing these pointers.
 */
#include "advance/views/AdvanceFieldRow.h"

#include "advance/AdvanceModel.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBText.h"
#include "design/RBSymbol.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

AdvanceFieldRow::AdvanceFieldRow(AdvanceModel &model, const AdvanceField &field, QGridLayout *grid, int row, QObject *parent,
                                 bool follow)
    : QObject(parent), m_model(model), m_field(field)
{
    QLabel *label = DayUi::label(L10n::t(field.label), Fs::body(), DayUi::Tone::Secondary, true);
    // A text scale of zero or less counts as 1.15, so the label may then be 200 * 1.15 = 230 wide
    // before rounding.
    label->setMaximumWidth(Fs::round(200 * (Fs::textScale() > 0 ? Fs::textScale() : 1.15)));
    label->setContentsMargins(0, 4, 0, 0); // level with the text in the field beside it
    grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);

    // The input and the day sheet's value under it stand in the grid's cell as a column of
    // their own: no widget of their own, a sheet has some forty of them.
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_column = column;
    if (field.kind == QLatin1String("auto")) {
        m_auto = DayUi::label(QString(), Fs::weighted(Fs::body(), QFont::DemiBold));
        column->addWidget(m_auto);
        column->addWidget(DayUi::label(L10n::t("Set automatically: start of the first act (support or main act). The main "
                                               "act keeps its own times."),
                                       Fs::caption(), DayUi::Tone::Secondary, true));
    } else if (field.kind == QLatin1String("long")) {
        m_text = new QPlainTextEdit;
        m_text->setFont(Fs::body());
        m_text->setTabChangesFocus(true);
        m_text->setAccessibleName(L10n::t(field.label));
        // textChanged also fires when the text is set by code, so refresh() has to block it. The
        // line edit below uses textEdited, which fires for the user's edits only.
        connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
            write(m_text->toPlainText());
            fitText();
        });
        column->addWidget(m_text);
        fitText();
    } else {
        m_line = new QLineEdit;
        m_line->setFont(Fs::body());
        m_line->setAccessibleName(L10n::t(field.label));
        if (field.kind == QLatin1String("time")) {
            m_line->setPlaceholderText(QStringLiteral("--:--"));
            m_line->setFixedWidth(Fs::round(Fs::scaled(13) * 5.5));
        }
        connect(m_line, &QLineEdit::textEdited, this, &AdvanceFieldRow::write);
        column->addWidget(m_line, 0, field.kind == QLatin1String("time") ? Qt::AlignLeft : Qt::Alignment());
    }
    grid->addLayout(column, row, 1);
    if (follow)
        connect(&m_model, &AdvanceModel::changed, this, &AdvanceFieldRow::refresh);
    refresh();
}

void AdvanceFieldRow::makeHint()
{
    m_hint = new QPushButton(RBSymbol::icon(QStringLiteral("arrow.down.doc")), QString());
    m_hint->setFont(Fs::caption());
    m_hint->setToolTip(L10n::t("Use the value from the day sheet"));
    RBLinkButtonStyle::shared()->apply(m_hint);
    // The hint is read at the click, not when the button is made, so a day sheet value that
    // changed since is the one taken over. The input is not filled here: refresh() does that from
    // the draft.
    connect(m_hint, &QPushButton::clicked, this, [this] { write(m_model.hint(m_field.key)); });
    m_column->addWidget(m_hint, 0, Qt::AlignLeft);
}

void AdvanceFieldRow::write(const QString &text)
{
    m_model.setFieldText(m_field.key, text);
}

void AdvanceFieldRow::fitText()
{
    if (!m_text)
        return;
    const int line = QFontMetrics(m_text->font()).lineSpacing();
    // A plain text edit's document gives its height in lines, not pixels. An empty text still gets
    // 2 lines, and one of 12 lines stops at 8 and scrolls. With a line spacing of 16 and a margin
    // of 4, three lines make 3 * 16 + 2 * 4 + 4 = 60 pixels.
    const int lines = std::clamp(int(m_text->document()->size().height()), 2, 8);
    m_text->setFixedHeight(lines * line + 2 * int(m_text->document()->documentMargin()) + 4);
}

void AdvanceFieldRow::refresh()
{
    const QString text = m_model.fieldText(m_field.key);
    if (m_auto) {
        const QString begin = m_model.showBegin();
        m_auto->setText(begin.isEmpty() ? QStringLiteral("–") : begin);
        return;
    }
    // Only a text that differs is put in, so typing keeps its cursor.
    if (m_line && m_line->text() != text)
        m_line->setText(text);
    if (m_text && m_text->toPlainText() != text) {
        // Without the block the text just read from the model would be written back to it. The
        // block also silences the slot that fits the height, hence the call below.
        const QSignalBlocker block(m_text);
        m_text->setPlainText(text);
        fitText();
    }
    if (!m_field.isInput())
        return;
    const QString hint = m_model.hint(m_field.key);
    // Offered only while the draft's text is empty. Once the field has a text the button is
    // hidden, not deleted, and comes back when the field is emptied.
    const bool offered = text.isEmpty() && !hint.isEmpty();
    // Most fields never offer the day sheet's value: the button is made when one first does.
    if (!m_hint && offered)
        makeHint();
    if (m_hint) {
        QString title = L10n::t("From the day sheet: {v}");
        title.replace(QStringLiteral("{v}"), hint);
        m_hint->setText(RBText::literal(title)); // the day sheet's value as typed, "&" kept
        m_hint->setVisible(offered);
    }
}
