/*
 * Lists users' feedback from the shared AdminModel and lets an operator filter it and change the
 * status of an entry. The filter value lives in the model, not in the pane, so a change of filter
 * is written there before the list is loaded again. A status change goes from the row's combo box
 * through setStatus() to the service, and a reload follows. The model's feedbackChanged then leads
 * to refresh(), which rebuilds the rows, so the screen shows what was loaded and not what was
 * clicked.
 */
#include "admin/views/AdminFeedbackPane.h"

#include "account/AccountFmt.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminUi.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "design/RBLoadStates.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"
#include "design/RBSegmentedPicker.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One status, used both as a segment of the filter and as an entry of a row's combo box.
struct StatusChoice {
    // The text exchanged with the service and compared with an entry's status; it must not be
    // translated.
    const char *value;
    // The text key handed to L10n::t at the time of display.
    const char *label;
};

// The order here is the order on screen. Value and label may differ: "done" is shown as
// "Resolved".
constexpr StatusChoice kStatuses[] = {{"", "All"}, {"new", "New"}, {"seen", "Seen"}, {"done", "Resolved"}};

// Builds the row for one entry. The row never changes its own status; it only hands the chosen
// value to setStatus.
QWidget *feedbackRow(const AdminFeedback &entry, const QString &kind, std::function<void(QString)> setStatus)
{
    auto *row = new QWidget;
    row->setObjectName(u"feedback:"_s + entry.id);
    auto *line = RBBox::row(row, 12, {8, 2, 8, 2});
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    // The tone comes from the raw kind, as the text in the pill is already translated and would
    // not match.
    top->addWidget(new RBPill(kind, AdminFeedbackPane::kindTone(entry.kind)));
    QLabel *user = AdminUi::text(accountJoin({entry.userName, entry.userEmail}), Fs::caption(), true);
    user->setObjectName(u"user"_s);
    top->addWidget(user, 1);
    QLabel *time = AdminUi::text(AccountFmt::stamp(entry.createdAt), Fs::caption2(), true);
    time->setObjectName(u"time"_s);
    time->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    top->addWidget(time);
    column->addLayout(top);
    QLabel *message = AdminUi::text(entry.message, Fs::body(), false, true);
    message->setObjectName(u"message"_s);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(message);
    const QString context = accountJoin({entry.tourName, entry.page, entry.errorRef});
    if (!context.isEmpty()) {
        QLabel *label = AdminUi::text(context, Fs::caption(), true);
        label->setObjectName(u"context"_s);
        column->addWidget(label);
    }
    line->addLayout(column, 1);
    auto *status = new QComboBox;
    status->setObjectName(u"status"_s);
    status->setAccessibleName(L10n::t("Status"));
    for (const StatusChoice &choice : kStatuses) {
        // Tests the first character: a choice with an empty value can filter the list but is no
        // status to give an entry.
        if (*choice.value)
            status->addItem(L10n::t(choice.label), QString::fromLatin1(choice.value));
    }
    // A status none of the three shows no choice. The control keeps showing the stored status
    // until the reloaded list says otherwise.
    const int stored = status->findData(entry.status);
    status->setCurrentIndex(stored);
    // The signal activated fires only for the user's choice, so putting the index back does not
    // call this again. With "new" stored at index 0, picking "Resolved" at index 2 reads "done",
    // returns the box to 0 and passes "done" on. The box is put back before the callback, because
    // the reload that follows replaces this row.
    QObject::connect(status, &QComboBox::activated, status, [status, setStatus, stored](int index) {
        const QString chosen = status->itemData(index).toString();
        status->setCurrentIndex(stored);
        setStatus(chosen);
    });
    line->addWidget(status, 0, Qt::AlignTop);
    // Every entry has its status choice: readers hear whose entry of when it is.
    RBAccessible::nameAfter(row, accountJoin({entry.userName ? entry.userName : entry.userEmail,
                                              std::optional<QString>(AccountFmt::stamp(entry.createdAt))}));
    return row;
}

} // namespace

RBTone AdminFeedbackPane::kindTone(const QString &kind)
{
    if (kind == "bug"_L1)
        return RBTone::Danger;
    if (kind == "praise"_L1)
        return RBTone::Accent;
    return RBTone::Info;
}

AdminFeedbackPane::AdminFeedbackPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *column = RBBox::column(this, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 12);
    m_filter = new RBSegmentedPicker;
    m_filter->setObjectName(u"feedbackFilter"_s);
    m_filter->setAccessibleName(L10n::t("Status"));
    for (const StatusChoice &choice : kStatuses)
        m_filter->addSegment(L10n::t(choice.label), QString::fromLatin1(choice.value));
    // Starts from the model's filter, so a newly made pane shows the one chosen before.
    m_filter->setValue(AdminModel::shared().feedbackStatus());
    bar->addWidget(m_filter);
    bar->addStretch(1);
    column->addLayout(bar);
    column->addWidget(AdminUi::divider());

    // As scrollList sets m_rows, this must come before the refresh() at the end.
    m_states = new RBLoadStates(
        {new RBLoading(L10n::t("Loading feedback…")), new AdminLoadFailed([this] {
             [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadFeedback(*store); }(&m_store);
         }),
         new RBEmptyState(u"bubble.left"_s, L10n::t("No feedback.")), AdminUi::scrollList(m_rows, 4)},
        column);

    connect(m_filter, &RBSegmentedPicker::activated, this, [this](const QVariant &value) {
        // Choosing the current filter again loads nothing.
        if (value.toString() == AdminModel::shared().feedbackStatus())
            return;
        // loadFeedback is given no status, so the model must hold the new one before the load
        // starts.
        AdminModel::shared().setFeedbackStatus(value.toString());
        // The store is passed as a parameter because captures of this temporary lambda would not
        // outlive the first suspension.
        [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadFeedback(*store); }(&m_store);
    });
    connect(&AdminModel::shared(), &AdminModel::feedbackChanged, this, &AdminFeedbackPane::refresh);
    refresh();
}

QWidget *AdminFeedbackPane::state() const
{
    return m_states->currentWidget();
}

QWidget *AdminFeedbackPane::listPage() const
{
    return m_states->content();
}

void AdminFeedbackPane::refresh()
{
    const auto &feedback = AdminModel::shared().feedback();
    // Keeps the control in step when the model's filter was changed elsewhere.
    m_filter->setValue(AdminModel::shared().feedbackStatus());
    // No feedback at all means that none has been loaded: the failure page appears if a failure is
    // recorded, otherwise the loading page. A loaded but empty list is the separate case below.
    if (!feedback) {
        m_states->showFailedOr(AdminModel::shared().failure(u"feedback"_s), m_states->loading());
        return;
    }
    if (feedback->feedback.isEmpty()) {
        m_states->showEmpty();
        return;
    }
    AdminUi::clear(m_rows);
    for (const AdminFeedback &entry : feedback->feedback) {
        // A kind missing from the service's table falls back to its own key, so the pill still has
        // text.
        const QString kind = L10n::t(feedback->kinds.value(entry.kind, entry.kind));
        // The entry is captured by copy, since the model's list may be replaced while this row can
        // still be clicked.
        m_rows->addWidget(feedbackRow(entry, kind, [this, entry](QString status) { setStatus(entry, status); }));
        m_rows->addWidget(AdminUi::divider());
    }
    m_states->showContent();
}

// Both parameters are taken by value: the coroutine goes on after the caller has returned, and
// references could dangle by then.
QCoro::Task<> AdminFeedbackPane::setStatus(AdminFeedback entry, QString status)
{
    // Fetched before the first co_await, as the pane may be gone when the answer arrives. Nothing
    // below may touch a member; the store itself must outlive the request.
    AppStore *store = &m_store;
    // A refused change is not reported here: the reload shows the stored status again.
    const QString path = u"/api/v1/admin/feedback/"_s + API::segment(entry.id);
    const QString method = u"PUT"_s;
    const QJsonObject body{{u"status"_s, status}};
    co_await store->trySend(path, method, body);
    // Waits for the write to finish, as a load started earlier could bring back the old status. It
    // runs whether or not the write succeeded.
    co_await AdminModel::shared().loadFeedback(*store);
}
