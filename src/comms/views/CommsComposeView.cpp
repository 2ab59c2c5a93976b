/*
 * Lets the user write a message to the crew, choose who gets it and send it. Title, text and
 * audience live in the shared CommsMessagesModel: the widgets write into it, and its draftChanged
 * and changed signals bring the widgets back in line. The view itself keeps only the busy flag and
 * the last error. refresh() derives the counter, button, summary and status lines from both, so
 * each change of state has to be followed by a call to it.
 */
#include "comms/views/CommsComposeView.h"

#include "comms/CommsChatModel.h"
#include "design/CommsLook.h"
#include "comms/CommsMessagesModel.h"
#include "comms/views/CommsScrollPage.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/FlowChecks.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBControlSize.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBPageHeader.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBReadableColumn.h"
#include "design/RBSettleBeforePaint.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBTextEditor.h"
#include "design/RBWidgets.h"
#include "design/UnsavedWork.h"

#include <QtCore/QPointer>
#include <QtGui/QShortcut>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Turns the model's entries into what FlowChecks takes; a missing list becomes an empty one.
QList<AudienceOption> options(const std::optional<QList<CommsAudienceOption>> &list)
{
    QList<AudienceOption> out;
    for (const CommsAudienceOption &o : list.value_or(QList<CommsAudienceOption>()))
        out << AudienceOption{o.id, o.key, o.name, o.color};
    return out;
}

// As options(), but people carry no colour.
QList<AudienceOption> people(const std::optional<QList<CommsPerson>> &list)
{
    QList<AudienceOption> out;
    for (const CommsPerson &p : list.value_or(QList<CommsPerson>()))
        out << AudienceOption{p.id, p.key, p.name, std::nullopt};
    return out;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = RBWidgets::textLabel(text, false, parent);
    CommsLook::font(label, &Fs::headline);
    return label;
}

} // namespace

CommsComposeView::CommsComposeView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("commsCompose"));
    CommsMessagesModel &model = CommsMessagesModel::shared();
    // The draft belongs to the open tour: choosing another one (or quitting) asks first.
    UnsavedWork::add(this, [] {
        // Reads the shared model, not the view. Blanks alone are not worth a question, and neither
        // is a changed audience without any text.
        const CommsMessagesModel &m = CommsMessagesModel::shared();
        return !m.draftTitle().trimmed().isEmpty() || !m.draftBody().trimmed().isEmpty();
    });
    CommsScrollPage page = CommsScrollPage::fill(this, 16);
    m_scroll = page.scroll;
    QWidget *content = page.content;
    QVBoxLayout *column = page.column;

    std::optional<QString> subtitle;
    if (const auto tour = store.selectedTour())
        subtitle = tour->name;
    column->addWidget(new RBPageHeader(L10n::t("Message to the crew"), subtitle, QString(), nullptr, content));
    m_stats = RBWidgets::textLabel(model.statsLine().value_or(QString()), true, content);
    CommsLook::font(m_stats, &Fs::callout);
    CommsLook::tint(m_stats, RB::secondaryLabel());
    m_stats->setVisible(model.statsLine().has_value());
    column->addWidget(m_stats);

    auto *message = new QWidget;
    auto *messageBox = RBBox::column(message);
    m_title = new QLineEdit(message);
    m_title->setPlaceholderText(L10n::t("e.g. Bus call moved"));
    m_title->setAccessibleName(L10n::t("Title (optional)"));
    m_title->setText(model.draftTitle());
    // textEdited fires for the user's typing only, so the setText() in the draftChanged handler
    // below does not write back into the model.
    connect(m_title, &QLineEdit::textEdited, this, [](const QString &text) { CommsMessagesModel::shared().setDraftTitle(text); });
    messageBox->addWidget(RBWidgets::textLabel(L10n::t("Title (optional)"), false, message));
    messageBox->addWidget(m_title);
    m_body = new RBTextEditor(std::nullopt, L10n::t("e.g. Lobby call 10:30 instead of 10:00. Breakfast until 10:15."),
                              std::nullopt, false, Fs::scaled(130, 150));
    m_body->setText(model.draftBody());
    m_body->editor()->setAccessibleName(L10n::t("Message"));
    // This signal may also follow a setText() from the model, hence the comparison before writing.
    // It is connected after the first setText(), because refresh() uses the counter, the summary
    // and the send button, which are made further down.
    connect(m_body, &RBTextEditor::textChanged, this, [this](const QString &text) {
        if (text != CommsMessagesModel::shared().draftBody())
            CommsMessagesModel::shared().setDraftBody(text);
        refresh();
    });
    messageBox->addWidget(m_body);
    m_counter = new QLabel(message);
    CommsLook::font(m_counter, &Fs::caption);
    m_counter->setAlignment(Qt::AlignRight);
    messageBox->addWidget(m_counter);
    column->addWidget(new RBCard(L10n::t("Message"), QStringLiteral("text.bubble"), 16, message));

    m_audienceBox = new QWidget;
    RBBox::column(m_audienceBox);
    buildAudience();
    column->addWidget(new RBCard(L10n::t("Send to"), QStringLiteral("person.2"), 16, m_audienceBox));

    // The error and confirmation lines and the spinner are made when they first show.
    m_column = column;
    m_sendRow = new QHBoxLayout;
    m_sendRow->setSpacing(12);
    auto *note = RBWidgets::textLabel(
        L10n::t("Goes to the inbox of everyone selected and as a push notification to their phones."), true, content);
    CommsLook::font(note, &Fs::caption);
    CommsLook::tint(note, RB::secondaryLabel());
    m_sendRow->addWidget(note, 1);
    m_send = new QPushButton(RBSymbol::icon(QStringLiteral("paperplane")), L10n::t("Send"), content);
    RBPrimaryButtonStyle::shared()->apply(m_send);
    connect(m_send, &QPushButton::clicked, this, &CommsComposeView::send);
    m_sendRow->addWidget(m_send);
    column->addLayout(m_sendRow);
    column->addStretch(1);
    // The shortcut calls send() directly and not through the button, so send() has to check
    // canSend() itself.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(shortcut, &QShortcut::activated, this, &CommsComposeView::send);
    rbCanvas(this);

    connect(&model, &CommsMessagesModel::draftChanged, this, [this] {
        const CommsMessagesModel &m = CommsMessagesModel::shared();
        // Text that already matches is left alone: setting it again would move the cursor to the
        // end while the user types in the middle.
        if (m_title->text() != m.draftTitle())
            m_title->setText(m.draftTitle());
        if (m_body->text() != m.draftBody())
            m_body->setText(m.draftBody());
        // Each set of boxes gets the whole audience, keys of the other sections included, because
        // the list that one set reports is passed on as the complete audience. A pointer is null
        // if the tour has no such entries or the people have not been opened yet.
        for (FlowChecks *checks : {m_groups, m_tags, m_people})
            if (checks)
                checks->setSelection(m.audience());
        refresh();
    });
    connect(&model, &CommsMessagesModel::changed, this, [this] {
        const auto stats = CommsMessagesModel::shared().statsLine();
        m_stats->setText(stats.value_or(QString()));
        m_stats->setVisible(stats.has_value());
        refresh();
    });
    // The counter's colour is handed over as a fixed QColor, so it has to be set again when the
    // look changes.
    connect(&AppLook::shared(), &AppLook::changed, this, &CommsComposeView::refresh);
    refresh();
}

// Fills the "Send to" card from the data the model holds at this moment. Sections without entries
// are left out together with their heading, but the summary line is made in every case, since
// refresh() uses it unchecked.
void CommsComposeView::buildAudience()
{
    const auto &data = CommsMessagesModel::shared().data();
    auto *column = static_cast<QVBoxLayout *>(m_audienceBox->layout());
    const QStringList selection = CommsMessagesModel::shared().audience();
    // Makes one set of boxes, ticked from the current audience, and appends it to the column. The
    // order of the calls below is therefore the order on the page.
    const auto addChecks = [&](const QList<AudienceOption> &items) {
        auto *checks = new FlowChecks(items, selection, m_audienceBox);
        connect(checks, &FlowChecks::selectionChanged, this,
                [](const QStringList &keys) { CommsMessagesModel::shared().setAudience(keys); });
        column->addWidget(checks);
        return checks;
    };
    if (data) {
        if (data->groups && !data->groups->isEmpty()) {
            column->addWidget(heading(L10n::t("Groups"), m_audienceBox));
            m_groups = addChecks(options(data->groups));
        }
        if (data->tags && !data->tags->isEmpty()) {
            column->addWidget(heading(L10n::t("Tags"), m_audienceBox));
            m_tags = addChecks(options(data->tags));
        }
        if (data->people && !data->people->isEmpty()) {
            auto *toggle = new QToolButton(m_audienceBox);
            toggle->setText(L10n::t("Single people"));
            toggle->setCheckable(true);
            toggle->setArrowType(Qt::RightArrow);
            toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            toggle->setAutoRaise(true);
            column->addWidget(toggle);
            m_peopleToggle = toggle;
            connect(toggle, &QToolButton::toggled, this, [this, toggle](bool open) {
                toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
                // The first opening makes the boxes; after that, opening and closing only shows
                // and hides them, so the ticks survive.
                if (open)
                    makePeopleChecks();
                if (m_people)
                    m_people->setVisible(open);
            });
        }
    }
    m_summary = new RBIconLabel(QString(), QStringLiteral("person.3"), std::nullopt, m_audienceBox);
    CommsLook::font(m_summary->titleLabel(), &Fs::callout);
    CommsLook::tint(m_summary->titleLabel(), RB::secondaryLabel());
    column->addWidget(m_summary);
}

// The people of the tour are ticked one by one below "Single people": their boxes are made
// when the user first opens them (a tour may have hundreds), right after the toggle in the
// column and in the keyboard's order, with the audience as it stands.
void CommsComposeView::makePeopleChecks()
{
    const auto &data = CommsMessagesModel::shared().data();
    // Called on each opening and by peopleChecks(), so it must do nothing once the boxes exist.
    // Without a toggle there is no place to put them.
    if (m_people || !m_peopleToggle || !data || !data->people)
        return;
    auto *column = static_cast<QVBoxLayout *>(m_audienceBox->layout());
    m_people = new FlowChecks(people(data->people), CommsMessagesModel::shared().audience(), m_audienceBox);
    m_people->setContentsMargins(0, 4, 0, 0);
    connect(m_people, &FlowChecks::selectionChanged, this,
            [](const QStringList &keys) { CommsMessagesModel::shared().setAudience(keys); });
    column->insertWidget(column->indexOf(m_peopleToggle) + 1, m_people);
    // Widgets made this late stand last in the focus order, behind the send button. The loop
    // chains them after the toggle: for boxes A and B it sets toggle to A, then A to B. A person
    // without a box is skipped and the chain goes on from the last one found.
    QWidget *before = m_peopleToggle;
    for (const AudienceOption &person : m_people->items()) {
        if (QCheckBox *box = m_people->box(person.id)) {
            QWidget::setTabOrder(before, box);
            before = box;
        }
    }
}

// Makes the boxes if needed, without the toggle having been opened. Returns null if there are no
// people to choose from.
FlowChecks *CommsComposeView::peopleChecks()
{
    makePeopleChecks();
    return m_people;
}

bool CommsComposeView::bodyEmpty() const
{
    return CommsMessagesModel::shared().draftBody().trimmed().isEmpty();
}

// The limit applies to the text as typed, so blanks at either end count, and a text of exactly
// maxLength still passes. Neither a title nor a ticked audience is required, as an empty audience
// means everyone.
bool CommsComposeView::canSend() const
{
    return !m_busy && !bodyEmpty() && commsCharacterCount(CommsMessagesModel::shared().draftBody()) <= maxLength;
}

// Takes the text conditions of canSend() in turn: empty first, then within the limit, which leaves
// too long as the last case.
QString CommsComposeView::sendHelp() const
{
    if (bodyEmpty())
        return L10n::t("Write a message first");
    if (commsCharacterCount(CommsMessagesModel::shared().draftBody()) <= maxLength)
        return L10n::t("Send") + QStringLiteral(" (")
               + QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText) + u')';
    return L10n::t("The message is too long (max. 1000 characters)");
}

// Names come from the data and not from the boxes, so chosen people are listed even before their
// boxes are made.
QString CommsComposeView::audienceSummary() const
{
    const CommsMessagesModel &model = CommsMessagesModel::shared();
    if (model.audience().isEmpty() || !model.data())
        return L10n::t("Nothing ticked: everyone on the tour.");
    QHash<QString, QString> names;
    for (const CommsAudienceOption &o : model.data()->groups.value_or(QList<CommsAudienceOption>()))
        names.insert(o.key, o.name);
    for (const CommsAudienceOption &o : model.data()->tags.value_or(QList<CommsAudienceOption>()))
        names.insert(o.key, o.name);
    for (const CommsPerson &p : model.data()->people.value_or(QList<CommsPerson>()))
        names.insert(p.key, p.name);
    QStringList chosen;
    // Keeps the order of the audience and drops keys the data does not know: with "a" named Band
    // and "x" unknown, the audience a, x reads "Send to: Band".
    for (const QString &key : model.audience())
        if (names.contains(key))
            chosen << names.value(key);
    return L10n::t("Send to") + QStringLiteral(": ") + chosen.join(QStringLiteral(", "));
}

// Safe to call as often as needed, since it only derives the display from the state. It must not
// run before the constructor has made the counter, the send button and the summary.
void CommsComposeView::refresh()
{
    const CommsMessagesModel &model = CommsMessagesModel::shared();
    const int count = commsCharacterCount(model.draftBody());
    // The limit is written out here and in sendHelp(), so a change of maxLength has to be carried
    // into both texts.
    m_counter->setText(QString::number(count) + QStringLiteral("/1000"));
    RBWidgets::setForeground(m_counter, count <= maxLength ? QColor(RB::secondaryLabel()) : QColor(RB::danger()));
    m_send->setEnabled(canSend());
    m_send->setToolTip(sendHelp());
    // Made on the first send only, then shown and hidden. It takes the button's place in the row:
    // with the note at 0 and Send at 1, the spinner goes to 1 and Send moves to 2.
    if (m_busy && !m_spinner) {
        m_spinner = new RBProgressSpinner(RBControlSize::Small);
        m_sendRow->insertWidget(m_sendRow->indexOf(m_send), m_spinner);
    }
    if (m_spinner)
        RBWidgets::setShown(m_spinner, m_busy);
    m_summary->setTitle(audienceSummary());
    m_summary->setSymbol(model.audience().isEmpty() ? QStringLiteral("person.3") : QStringLiteral("checkmark"), std::nullopt);
    // The error belongs to this view, while the confirmation is kept in the model.
    showLine(m_error, RBTone::Danger, m_errorText);
    showLine(m_toast, RBTone::Accent, model.toast());
}

// A line above the send row, made the first time it has something to say: the error of the
// last send goes above the confirmation of a message sent.
void CommsComposeView::showLine(RBInlineMessage *&line, RBTone tone, const std::optional<QString> &text)
{
    if (!line) {
        if (!text)
            return;
        line = new RBInlineMessage(*text, tone);
        // Compares the addresses of the members, as both pointers may be null. With the
        // confirmation at 5 and the send row at 6, a new error takes 5 and pushes the confirmation
        // to 6. A new confirmation takes the send row's place and so ends up below an existing
        // error.
        const int at = &line == &m_error && m_toast ? m_column->indexOf(m_toast) : m_column->indexOf(m_sendRow);
        m_column->insertWidget(at, line);
    } else if (text) {
        line->setText(*text);
    }
    // Without a text the line is hidden but kept for the next time.
    RBWidgets::setShown(line, text.has_value());
}

void CommsComposeView::send()
{
    if (!canSend())
        return;
    // Set before the coroutine starts, so a second click or shortcut is refused by canSend() while
    // the first send is under way. The old error and confirmation are cleared too, so that neither
    // can be taken for the outcome of this one.
    m_busy = true;
    m_errorText.reset();
    CommsMessagesModel::shared().setToast(std::nullopt);
    refresh();
    // View and store are parameters, not captures: parameters are copied into the coroutine,
    // whereas captures would vanish with the temporary lambda at its first suspension. The
    // QPointer turns null if the view is destroyed during the wait; the store is a plain pointer
    // and has to outlive the send.
    [](QPointer<CommsComposeView> self, AppStore *store) -> QCoro::Task<> {
        const std::optional<QString> error = co_await CommsMessagesModel::shared().send(*store);
        // The view may be gone by now, so no member may be touched before this check.
        if (!self)
            co_return;
        // Error and busy flag are set before refresh(), which reads both to show the line, stop
        // the spinner and enable the button again.
        self->m_errorText = error;
        self->m_busy = false;
        self->refresh();
        // The send's outcome is read where it shows, above the send row: brought into view
        // once the page is laid out without the message just sent.
        RBSettleBeforePaint::afterLayout(self, [self] {
            // An error takes precedence over a confirmation. The chosen line may be null, if it
            // never had anything to say, or hidden, and then the page stays where it is.
            if (RBInlineMessage *line = self->m_errorText ? self->m_error : self->m_toast; line && line->isVisible())
                self->m_scroll->ensureWidgetVisible(line, 0, 24);
        });
    }(this, &m_store);
}
