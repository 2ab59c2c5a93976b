/*
 * Draws the errors held by the shared AdminModel as a column of rows, each with a trace that can
 * be unfolded. The constructor builds the pages and calls refresh(), which runs again at every
 * errorsChanged. Nothing is loaded on creation: the pane draws what the model has, and only the
 * callback given to the failure page starts a load from here.
 */
#include "admin/views/AdminErrorsPane.h"

#include "account/AccountFmt.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminUi.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "design/RBLoadStates.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One error: its label line, and the trace shown while disclosed.
QWidget *errorRow(const AdminError &error)
{
    auto *row = new QWidget;
    row->setObjectName(u"error:"_s + QString::number(error.id));
    auto *column = RBBox::column(row, 2, {4, 4, 4, 4});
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
    // The reference keeps its natural width, so a long message, which takes the stretch, cannot
    // squeeze it.
    ref->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->addWidget(ref);
    const QString message = error.message.value_or(QString());
    QLabel *text = AdminUi::text(message, Fs::callout());
    text->setObjectName(u"message"_s);
    RBWidgets::setPlainToolTip(text, message);
    line->addWidget(text, 1);
    // A missing count or a count of 1 gets no pill; a count of 3 reads "3 times".
    if (error.nSame && *error.nSame >= 2)
        line->addWidget(new RBPill(QString::number(*error.nSame) + u' ' + L10n::t("times"), RBTone::Danger));
    column->addLayout(line);
    // The email stands in only when there is no name at all; with neither, the text is empty.
    const QString who = error.userName ? *error.userName : error.userEmail.value_or(QString());
    QLabel *context = AdminUi::text(accountJoin({error.method, error.path, who, AccountFmt::stamp(error.createdAt)}),
                                    Fs::caption(), true);
    context->setObjectName(u"context"_s);
    column->addWidget(context);
    QLabel *trace = AdminUi::text(error.trace.value_or(QString()), AdminUi::small(true), false, true);
    trace->setObjectName(u"trace"_s);
    trace->setTextInteractionFlags(Qt::TextSelectableByMouse);
    trace->setVisible(false);
    column->addWidget(trace);
    // Uses toggled rather than clicked, so arrow and trace also follow when code changes the
    // checked state. The unchecked button, right arrow and hidden trace set above are the matching
    // start.
    QObject::connect(disclose, &QToolButton::toggled, trace, [disclose, trace](bool open) {
        disclose->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        trace->setVisible(open);
    });
    return row;
}

} // namespace

AdminErrorsPane::AdminErrorsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    // scrollList sets m_rows, so the pages must exist before refresh() fills it.
    m_states = new RBLoadStates(
        {new RBLoading(L10n::t("Loading errors…")), new AdminLoadFailed([this] {
             // The coroutine lambda captures nothing and takes the store as a parameter.
             // Parameters are kept in the coroutine's frame, while captures would be gone with the
             // temporary lambda at the first suspension.
             [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadErrors(*store); }(&m_store);
         }),
         new RBEmptyState(u"checkmark.seal"_s, L10n::t("No errors"), L10n::t("Nothing went wrong recently.")),
         AdminUi::scrollList(m_rows, 0)},
        this);
    connect(&AdminModel::shared(), &AdminModel::errorsChanged, this, &AdminErrorsPane::refresh);
    refresh();
}

QWidget *AdminErrorsPane::state() const
{
    return m_states->currentWidget();
}

QWidget *AdminErrorsPane::listPage() const
{
    return m_states->content();
}

void AdminErrorsPane::refresh()
{
    const auto &model = AdminModel::shared();
    // A false result means there are no rows to draw, and those built earlier are left as they
    // are.
    if (!m_states->showUnlessFound(model.errorsLoaded(), !model.errors().isEmpty(), model.failure(u"errors"_s)))
        return;
    // Rows are made anew on every change, so a trace that was open is folded again after a reload.
    AdminUi::clear(m_rows);
    for (const AdminError &error : model.errors()) {
        m_rows->addWidget(errorRow(error));
        m_rows->addWidget(AdminUi::divider());
    }
    m_states->showContent();
}
