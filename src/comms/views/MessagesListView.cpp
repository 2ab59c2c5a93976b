/*
 * Shows a tour's messages as a column with a "New message" button above a stack of two kinds of
 * page: the lasting list page, and a state page made when there is no list to show. The shared
 * model holds the data and the selection; a click only sets the selection there, and the model's
 * signals bring the change back to the rows. Loads start when the column is shown, and on tour or
 * update changes while it is visible. Every redraw goes through rebuild, which compares the new
 * state with the last drawn one first.
 */
#include "comms/views/MessagesListView.h"

#include "design/RBBox.h"
#include "design/RBScreenShortcut.h"
#include "comms/CommsMessagesModel.h"
#include "design/CommsLook.h"
#include "comms/CommsModel.h"
#include "comms/CommsTexts.h"
#include "comms/views/CommsInboxRow.h"
#include "comms/views/CommsRowList.h"
#include "comms/views/CommsSentRow.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBEmptyState.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBLoading.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

MessagesListView::MessagesListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("messagesList"));
    auto *column = RBBox::column(this, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(10, 8, 10, 8);
    bar->addStretch(1);
    m_new = new QPushButton(RBSymbol::icon(QStringLiteral("square.and.pencil")), L10n::t("New message"), this);
    const QKeySequence shortcut(QKeySequence::New);
    m_new->setToolTip(L10n::t("Message to the crew") + QStringLiteral(" (")
                      + shortcut.toString(QKeySequence::NativeText) + u')');
    connect(m_new, &QPushButton::clicked, this, [] { CommsMessagesModel::shared().setSelection(QStringLiteral("compose")); });
    // The shortcut goes through the button, so both ways share one handler and the shortcut does
    // nothing while sending is not allowed.
    RB::screenShortcut(this, shortcut, [this] {
        if (m_new->isEnabled())
            m_new->click();
    });
    bar->addWidget(m_new);
    column->addLayout(bar);

    auto *holder = new QWidget(this);
    m_stack = new QStackedLayout(holder);
    m_listPage = new QWidget(holder);
    auto *listBox = RBBox::column(m_listPage);
    m_list = new CommsRowList(m_listPage);
    m_list->setAccessibleName(L10n::t("Messages"));
    listBox->addWidget(m_list);
    m_stack->addWidget(m_listPage);
    column->addWidget(holder, 1);
    // The rows are not touched here: the model's selectionChanged signal comes back to this view,
    // so a selection set elsewhere takes the same path.
    connect(m_list, &CommsRowList::tagChosen, this,
            [](const QString &tag) { CommsMessagesModel::shared().setSelection(tag); });
    rbCanvas(this);

    CommsMessagesModel &model = CommsMessagesModel::shared();
    connect(&model, &CommsMessagesModel::changed, this, &MessagesListView::rebuild);
    connect(&model, &CommsMessagesModel::selectionChanged, this, &MessagesListView::selectionChanged);
    // A hidden column skips the load; showEvent catches up when it appears, reading whichever tour
    // is selected by then.
    connect(&store, &AppStore::selectedTourIDChanged, this, [this] {
        if (isVisible())
            CommsMessagesModel::shared().load(m_store);
    });
    connect(&store, &AppStore::lastUpdateChanged, this, [this] {
        if (isVisible())
            CommsMessagesModel::shared().load(m_store);
    });
    // Gives the column its first page from what the model already holds, before any signal
    // arrives.
    rebuild();
}

void MessagesListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    CommsMessagesModel::shared().load(m_store);
}

QStringList MessagesListView::texts() const
{
    return m_texts;
}

void MessagesListView::rebuild()
{
    const CommsMessagesModel &model = CommsMessagesModel::shared();
    // Set before the early return below, so the button follows the model on each call, even when
    // the rows stay as they are.
    m_new->setEnabled(model.data() && model.data()->canSend);
    // The same page again (a refresh) keeps its rows and the reader's place in them.
    Drawn drawn{m_store.selectedTourID(), model.loaded(), model.data()};
    // The selection is not part of what is compared, so it has to be passed on to the rows even
    // when nothing else changed.
    if (m_drawn && *m_drawn == drawn) {
        m_list->showSelection(model.selection());
        return;
    }
    m_drawn = std::move(drawn);
    m_state.clear();
    // The old state page leaves the stack at once but is deleted later by the event loop. The
    // pointer must be cleared here, because further down a set pointer means that a state page was
    // made in this run.
    if (m_statePage) {
        m_stack->removeWidget(m_statePage);
        m_statePage->deleteLater();
        m_statePage = nullptr;
    }
    // The order separates the cases: no tour comes before anything the model holds, missing data
    // after a finished load means the load brought nothing, and missing data before that means it
    // is still under way. Data that is there falls through to the list, whatever the loaded flag
    // says.
    if (!m_store.selectedTourID()) {
        m_state = L10n::t("Select a tour");
        m_statePage = new Placeholder(QStringLiteral("music.mic"), m_state);
    } else if (!model.data() && model.loaded()) {
        m_state = L10n::t("Messages not available");
        m_statePage = new RBEmptyState(
            QStringLiteral("bubble.left.and.bubble.right"), m_state,
            commsFmt(QStringLiteral("Check your connection and reload ({key})."),
                     {{QStringLiteral("key"), QKeySequence(QKeySequence::Refresh).toString(QKeySequence::NativeText)}}),
            std::nullopt, QString(), true);
    } else if (!model.data()) {
        m_state = L10n::t("Loading messages…");
        m_statePage = new RBLoading(m_state);
    }
    if (m_statePage) {
        m_stack->addWidget(m_statePage);
        m_stack->setCurrentWidget(m_statePage);
        return;
    }
    m_stack->setCurrentWidget(m_listPage);

    // Each row is built only when it is new or what it shows changed: a refresh that changes
    // one message builds that message's row alone.
    QList<CommsRowList::Row> rows;
    m_texts.clear();
    // Safe to dereference: both cases without data made a state page above and returned.
    const CommsMessages &data = *model.data();
    // Titles and hints carry a "#" key and an empty tag, while the rows that can be chosen carry a
    // tag and no key. The builders capture their text by value, since they may run after this
    // lambda's arguments are gone.
    const auto title = [&](const QString &key, const QString &text) {
        m_texts << text;
        rows.append({key, QString(), false, text, [text] {
                         auto *label = RBWidgets::textLabel(text, false);
                         CommsLook::font(label, &Fs::headline);
                         CommsLook::tint(label, RB::secondaryLabel());
                         label->setContentsMargins(0, 10, 0, 2);
                         return label;
                     }});
    };
    const auto hint = [&](const QString &key, const QString &text) {
        m_texts << text;
        rows.append({key, QString(), false, text, [text] { return new CommsListHint(text); }});
    };
    // Without leave to send, the compose row, the stats line and the whole sent section are left
    // out, and the column starts with the received messages.
    if (data.canSend) {
        const QString compose = L10n::t("New message");
        rows.append({QString(), QStringLiteral("compose"), true, compose, [compose] {
                         return new RBListRow(compose, std::nullopt, nullptr, std::nullopt, false,
                                              new RBListIcon(QStringLiteral("square.and.pencil")));
                     }});
        if (const auto stats = model.statsLine()) {
            m_texts << *stats;
            rows.append({QStringLiteral("#stats"), QString(), false, *stats, [text = *stats] {
                             auto *line = RBWidgets::textLabel(text, true);
                             CommsLook::font(line, &Fs::caption);
                             CommsLook::tint(line, RB::secondaryLabel());
                             return line;
                         }});
        }
        title(QStringLiteral("#sent"), L10n::t("Sent"));
        // An absent sent list is treated like an empty one and gets the hint.
        const QList<CommsSent> sent = data.sent.value_or(QList<CommsSent>());
        if (sent.isEmpty())
            hint(QStringLiteral("#sent-hint"), L10n::t("Nothing sent yet. Changed times are sent automatically."));
        // The tag is the prefix plus the id, so id 7 becomes "sent:7". MessagesDetailView cuts the
        // same five characters off again, so the prefixes here and there must change together.
        for (const CommsSent &item : sent)
            rows.append({QString(), QStringLiteral("sent:") + item.id, true, CommsSentRow::content(item),
                         [item] { return new CommsSentRow(item); }});
    }
    title(QStringLiteral("#received"), L10n::t("Received"));
    if (data.received.isEmpty())
        hint(QStringLiteral("#received-hint"), L10n::t(data.canSend ? "Nothing received in this tour yet."
                                                                     : "Messages from your tour managers for this tour show up here."));
    for (const CommsItem &item : data.received)
        rows.append({QString(), QStringLiteral("recv:") + item.id, true, CommsInboxRow::content(item),
                     [item] { return new CommsInboxRow(item); }});
    // The rows must be in place before the selection is shown, as the selected tag may belong to a
    // row that this sync adds.
    m_list->syncRows(rows);
    m_list->showSelection(model.selection());
    m_list->finishRows();
}

QListWidgetItem *MessagesListView::row(const QString &tag) const
{
    return m_list->row(tag);
}

// Selecting a received message is what marks it as read. For "recv:12" the part after the
// five-character prefix, "12", is looked up in the model; an id it does not hold changes nothing.
// The check of the read flag keeps a message that is already read from being marked again each
// time it is chosen.
void MessagesListView::selectionChanged()
{
    m_list->showSelection(CommsMessagesModel::shared().selection());
    const QString selection = CommsMessagesModel::shared().selection().value_or(QString());
    if (!selection.startsWith(QLatin1String("recv:")))
        return;
    const auto item = CommsMessagesModel::shared().received(selection.mid(5));
    if (item && !item->read)
        CommsModel::shared().setRead(m_store, {item->id}, true);
}
