/*
 * Shows the help chat as a view on the shared CommsChatModel, which holds the messages, the typed
 * input and the busy and enabled states. Typing goes into the model, and sending from the button,
 * the Return key or a suggestion ends in the model's send(). The model's changed signal then leads
 * to rebuild(), which makes the conversation anew and finishes with refreshControls(). As the text
 * lives in the model, a new view starts with the conversation and the input found there.
 */
#include "comms/views/CommsChatView.h"

#include "design/BrindleBadge.h"
#include "comms/CommsChatModel.h"
#include "design/CommsLook.h"
#include "comms/CommsModel.h"
#include "comms/views/CommsBubble.h"
#include "design/RBBox.h"
#include "design/RBDivider.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBActionRow.h"
#include "design/RBControlSize.h"
#include "design/RBFlowLayout.h"
#include "design/RBIconLabel.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBReadableColumn.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSettleBeforePaint.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

// Builds the fixed frame once; later only the contents of m_conversation are replaced. Each member
// that rebuild() and refreshControls() touch must exist before the rebuild() at the end, since
// neither checks for null.
CommsChatView::CommsChatView(AppStore &store, const QStringList &suggestions, QWidget *parent)
    : QWidget(parent), m_store(store), m_suggestions(suggestions)
{
    setObjectName(QStringLiteral("commsChat"));
    auto *column = RBBox::column(this, 0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(10);
    header->addWidget(new BrindleBadge(Fs::scaled(28, 32), this));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(1);
    auto *title = RBWidgets::textLabel(L10n::t("Questions about Roadbrindle?"), false, this);
    CommsLook::font(title, &Fs::headline);
    titles->addWidget(title);
    auto *caveat = RBWidgets::textLabel(L10n::t("AI answers can be wrong. Please don’t enter personal data."), true, this);
    CommsLook::font(caveat, &Fs::caption);
    CommsLook::tint(caveat, RB::secondaryLabel());
    titles->addWidget(caveat);
    header->addLayout(titles, 1);
    header->addSpacing(8);
    m_newChat = new QPushButton(RBSymbol::icon(QStringLiteral("arrow.counterclockwise")), L10n::t("New chat"), this);
    RBSecondaryButtonStyle::shared()->apply(m_newChat);
    connect(m_newChat, &QPushButton::clicked, this, [] { CommsChatModel::shared().clear(); });
    header->addWidget(m_newChat);
    column->addLayout(header);
    column->addWidget(new RBDivider({}, this));

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    m_conversation = RBBox::column(content, 10, {20, 20, 20, 20});
    m_scroll->setWidget(new RBReadableColumn(content));
    column->addWidget(m_scroll, 1);
    column->addWidget(new RBDivider({}, this));

    m_off = new QWidget(this);
    auto *offRow = RBBox::row(m_off, 8, {16, 10, 16, 0});
    auto *offLabel = new RBIconLabel(L10n::t("The help chat is switched off right now."), QStringLiteral("moon.zzz"),
                                     std::nullopt, m_off);
    CommsLook::tint(offLabel->titleLabel(), RB::secondaryLabel());
    offRow->addWidget(offLabel);
    auto *feedback = new QPushButton(L10n::t("Send feedback"), m_off);
    RBSecondaryButtonStyle::shared()->apply(feedback);
    connect(feedback, &QPushButton::clicked, this,
            [] { CommsModel::shared().setSelection(CommsModel::helpFeedback); });
    offRow->addWidget(feedback);
    offRow->addStretch(1);
    column->addWidget(m_off);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 16, 16, 16);
    bar->setSpacing(8);
    m_field = new QPlainTextEdit(this);
    m_field->setPlaceholderText(L10n::t("Type your question …"));
    m_field->setAccessibleName(L10n::t("Type your question …"));
    // Tab leaves the field for the next control instead of typing a tab character, so the keyboard
    // can reach Send.
    m_field->setTabChangesFocus(true);
    fitField();
    m_field->installEventFilter(this);
    m_field->setPlainText(CommsChatModel::shared().input());
    // Connected after the stored input has been put into the field: the handler reaches m_send
    // through refreshControls(), and that button is made only further down.
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        CommsChatModel::shared().setInput(m_field->toPlainText());
        fitField();
        refreshControls();
    });
    bar->addWidget(m_field, 1, Qt::AlignBottom);
    m_send = new QPushButton(RBSymbol::icon(QStringLiteral("paperplane")), L10n::t("Send"), this);
    RBPrimaryButtonStyle::shared()->apply(m_send);
    connect(m_send, &QPushButton::clicked, this, &CommsChatView::send);
    bar->addWidget(m_send, 0, Qt::AlignBottom);
    column->addLayout(bar);
    rbCanvas(this);

    connect(&CommsChatModel::shared(), &CommsChatModel::changed, this, &CommsChatView::rebuild);
    // The comparison stops the round trip of typed text. Without it, a keystroke that comes back
    // as inputChanged would set the whole text again and throw the cursor to the start.
    connect(&CommsChatModel::shared(), &CommsChatModel::inputChanged, this, [this] {
        if (m_field->toPlainText() != CommsChatModel::shared().input())
            m_field->setPlainText(CommsChatModel::shared().input());
    });
    rebuild();
}

// Asks on each showing, not just once at construction, so that a view kept alive while hidden
// learns whether the assistant has been switched on or off.
void CommsChatView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    CommsChatModel::shared().checkEnabled(m_store);
}

void CommsChatView::fitField()
{
    // Grows with its text from one line to four, then scrolls.
    const int lines = std::clamp(m_field->document()->lineCount(), 1, 4);
    // With a line spacing of 20 and a document margin of 4, three lines give 60 + 8 + 6 = 74
    // pixels; ten lines count as four and give 94.
    const int line = QFontMetrics(m_field->font()).lineSpacing();
    m_field->setFixedHeight(lines * line + 2 * int(m_field->document()->documentMargin()) + 6);
}

// Only an explicit false blocks sending: an enabled() that holds no value yet differs from false
// and counts as on. Input made of blanks alone is not a question.
bool CommsChatView::canSend() const
{
    const CommsChatModel &model = CommsChatModel::shared();
    return !model.busy() && model.enabled() != false && !model.input().trimmed().isEmpty();
}

// The check is repeated here because the Return key comes straight to this method, past the
// disabled state of the button. canSend() judges the model's input while the field's text is sent;
// the two connections in the constructor keep them equal.
void CommsChatView::send()
{
    if (canSend())
        CommsChatModel::shared().send(m_store, m_field->toPlainText());
}

bool CommsChatView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Shift is tested, so Enter on the number pad, which carries a modifier of its own,
        // sends as well. Shift+Return goes on to the editor and breaks the line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            send();
            // The key is consumed even if send() did nothing, otherwise a refused Return would
            // leave a line break in the field.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Brings the controls in line with the model without touching the conversation, which makes it
// cheap enough to run on each change of the text.
void CommsChatView::refreshControls()
{
    const CommsChatModel &model = CommsChatModel::shared();
    const bool ok = canSend();
    m_send->setEnabled(ok);
    m_send->setToolTip(ok ? L10n::t("Send") + QStringLiteral(" (") + QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText) + u')'
                          : L10n::t("Type a question first"));
    m_field->setEnabled(model.enabled() != false);
    m_newChat->setVisible(!model.messages().isEmpty());
    m_newChat->setEnabled(!model.busy());
    m_off->setVisible(model.enabled() == false);
}

void CommsChatView::rebuild()
{
    const CommsChatModel &model = CommsChatModel::shared();
    // Spacers come out of the layout too and have no widget. Widgets are deleted later, not at
    // once, because a click on a suggestion can lead here while that button is still handling its
    // signal.
    while (QLayoutItem *item = m_conversation->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // The listed buttons are on their way to deletion, so the pointers must go before new ones are
    // added.
    m_suggestionButtons.clear();
    // The greeting exists only in the view. It is not counted in messages(), so a chat showing
    // nothing else still counts as empty.
    m_conversation->addWidget(new CommsBubble(
        QStringLiteral("assistant"),
        L10n::t("Hi! Ask me anything about Roadbrindle – features, prices, privacy or how something works.")));
    for (const CommsChatMessage &message : model.messages())
        m_conversation->addWidget(new CommsBubble(message.role, message.text));
    if (model.busy()) {
        auto *thinking = new QWidget;
        auto *row = RBBox::row(thinking, 8);
        row->addWidget(new RBProgressSpinner(RBControlSize::Small, thinking));
        auto *text = RBWidgets::textLabel(L10n::t("Thinking …"), false, thinking);
        CommsLook::font(text, &Fs::callout);
        CommsLook::tint(text, RB::secondaryLabel());
        row->addWidget(text);
        row->addStretch(1);
        m_conversation->addWidget(thinking);
    }
    if (model.messages().isEmpty() && model.enabled() != false) {
        auto *holder = new QWidget;
        auto *flow = new RBFlowLayout(8, 8, holder);
        flow->setContentsMargins(0, 4, 0, 0);
        for (const QString &suggestion : std::as_const(m_suggestions)) {
            auto *button = new QPushButton(L10n::t(suggestion), holder);
            RBSecondaryButtonStyle::shared()->apply(button);
            // The translated wording is captured, so the question asked is the one the button
            // shows.
            const QString asked = L10n::t(suggestion);
            connect(button, &QPushButton::clicked, this, [this, asked] { CommsChatModel::shared().send(m_store, asked); });
            flow->addWidget(button);
            m_suggestionButtons << button;
        }
        m_conversation->addWidget(holder);
    }
    // Takes up the spare height, which keeps a short conversation at the top.
    m_conversation->addStretch(1);
    refreshControls();
    // Scrolls only when the number of messages has changed, so a change of the busy state alone
    // leaves the reader's place. Starting from -1, the first rebuild always enters here: six
    // stored messages scroll to the end, none just records 0.
    if (model.messages().size() != m_shownCount) {
        const bool grew = !model.messages().isEmpty();
        m_shownCount = model.messages().size();
        if (grew)
            RBSettleBeforePaint::afterLayout(m_scroll, [scroll = m_scroll] {
                // The maximum is read inside the callback because it covers the new bubbles only
                // once they are laid out.
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            });
    }
}
