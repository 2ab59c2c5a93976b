/*
 * Lists the errors held by the shared AdminModel, on a stack that shows loading, empty, failed or
 * the rows. Each errorsChanged leads to refresh(), which picks the page and builds the rows from
 * the model. Opening the pane starts no load from here; only the action handed to the failed page
 * does, and its result comes back through the same signal.
 */
#include "admin/views/AdminErrorsPane.h"

#include "account/AccountFmt.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminUi.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One error: its label line, and the trace shown while disclosed.
QWidget *errorRow(const AdminError &error)
{
    auto *row = new QWidget;
    row->setObjectName(u"error:"_s + QString::number(error.id));
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    auto *disclose = new QToolButton;
    disclose->setObjectName(u"disclose"_s);
    disclose->setAutoRaise(true);
    disclose->setArrowType(Qt::RightArrow);
    disclose->setCheckable(true);
    // Readers hear which error it opens, and whether it is open.
    disclose->setAccessibleName(error.ref);
    line->addWidget(disclose);
    QLabel *ref = AdminUi::text(error.ref, AdminUi::small(true, QFont::Bold));
    // The reference keeps its full width, and the message takes what is left of the line.
    ref->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->addWidget(ref);
    const QString message = error.message.value_or(QString());
    QLabel *text = AdminUi::text(message, Fs::callout());
    text->setObjectName(u"message"_s);
    // A long message may not fit on its line, so the whole of it is in the tooltip as well.
    RBWidgets::setPlainToolTip(text, message);
    line->addWidget(text, 1);
    // A count of 1, or none, gets no pill; a count of 3 reads "3 times".
    if (error.nSame && *error.nSame >= 2)
        line->addWidget(new RBPill(QString::number(*error.nSame) + u' ' + L10n::t("times"), RBTone::Danger));
    column->addLayout(line);
    // The address is used only when no name is set at all.
    const QString who = error.userName ? *error.userName : error.userEmail.value_or(QString());
    QLabel *context = AdminUi::text(accountJoin({error.method, error.path, who, AccountFmt::stamp(error.createdAt)}),
                                    Fs::caption(), true);
    context->setObjectName(u"context"_s);
    column->addWidget(context);
    QLabel *trace = AdminUi::text(error.trace.value_or(QString()), AdminUi::small(true), false, true);
    trace->setObjectName(u"trace"_s);
    trace->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The trace is filled in from the start and merely hidden, so opening it needs no request.
    trace->setVisible(false);
    column->addWidget(trace);
    // Listens to the checked state and not to clicks, so arrow and trace also follow a change made
    // by code. The trace is the context object, which ends the connection when it is deleted.
    QObject::connect(disclose, &QToolButton::toggled, trace, [disclose, trace](bool open) {
        disclose->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        trace->setVisible(open);
    });
    return row;
}

} // namespace

AdminErrorsPane::AdminErrorsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    m_stack = new QStackedLayout(this);
    m_loading = new RBLoading(L10n::t("Loading errors…"));
    m_empty = new RBEmptyState(u"checkmark.seal"_s, L10n::t("No errors"), L10n::t("Nothing went wrong recently."));
    // This call also sets m_rows, the layout inside the page that refresh() fills, so it has to
    // come before the first refresh().
    m_listPage = AdminUi::scrollList(m_rows, 0);
    m_failed = new AdminLoadFailed([this] {
        [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadErrors(*store); }(&m_store);
    });
    for (QWidget *w : {m_loading, m_empty, m_listPage, static_cast<QWidget *>(m_failed)})
        m_stack->addWidget(w);
    connect(&AdminModel::shared(), &AdminModel::errorsChanged, this, &AdminErrorsPane::refresh);
    // The model may hold errors from an earlier visit, and connecting alone would not show them.
    refresh();
}

QWidget *AdminErrorsPane::state() const
{
    return m_stack->currentWidget();
}

void AdminErrorsPane::refresh()
{
    const auto &model = AdminModel::shared();
    // Asked before the list itself: an empty list means something only after a load has ended.
    if (!model.errorsLoaded()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (model.errors().isEmpty()) {
        // "No errors" only when the service said so.
        m_failed->showIn(m_stack, u"errors"_s, m_empty);
        return;
    }
    // All rows are made anew, so a trace the user had opened is closed again after a reload.
    AdminUi::clear(m_rows);
    for (const AdminError &error : model.errors()) {
        m_rows->addWidget(errorRow(error));
        m_rows->addWidget(AdminUi::divider());
    }
    m_stack->setCurrentWidget(m_listPage);
}
