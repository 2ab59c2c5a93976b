/*
 * Shows the tour's calendar links as one card with a row per calendar, and lets the user copy,
 * subscribe to, create, replace or turn off each link. The list comes from CrewModel's options;
 * the pane itself keeps just which row is busy, which was copied and the last error. Any change to
 * these is followed by rebuild(), which throws the widgets away and draws them again. A first link
 * goes straight from its button to set(), while replacing or turning off passes through ask()
 * first; set() then waits for the model's write and redraws with the outcome.
 */
#include "crew/views/CrewCalendarsPane.h"

#include "design/Ask.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "crew/CrewModel.h"
#include "crew/CrewStatus.h"
#include "crew/views/CrewPaneKit.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBMenuButton.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbol.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace CrewPaneKit;

CrewCalendarsPane::CrewCalendarsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("crewCalendarsPane"));
    m_pane = paneIn(this);
    followCrew(this, m_drawn, [this] { rebuild(); });
}

// Kind and last fetch in one line. A tag is whatever is neither "all" nor "group". For a group
// last fetched at "2030-05-04T10:00:00Z", the first ten characters, "2030-05-04", go to the short
// date format; a value that DayFormat::iso does not accept is shown as it came.
QString CrewCalendarsPane::subtitle(const CrewCalendar &cal)
{
    QString text = cal.kind == QLatin1String("all")     ? L10n::t("Everything that is for everyone")
                   : cal.kind == QLatin1String("group") ? L10n::t("Group")
                                                        : L10n::t("Tag");
    if (cal.lastFetched)
        text += QStringLiteral(" · ") + L10n::t("last fetched") + QLatin1Char(' ')
              + (DayFormat::iso(*cal.lastFetched) ? DayFormat::shortText(cal.lastFetched->left(10)) : *cal.lastFetched);
    return text;
}

std::optional<QUrl> CrewCalendarsPane::subscribeUrl(const std::optional<QString> &webcal)
{
    if (!webcal)
        return std::nullopt;
    const QUrl url(*webcal, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("webcal") && scheme != QLatin1String("webcals") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

void CrewCalendarsPane::rebuild()
{
    m_drawn = CrewModel::shared().revision();
    DayUi::clear(m_pane->column());
    m_pane->add(crewPageHeader(L10n::t("Calendar links"),
                               L10n::t("A secret link for Apple, Google or Outlook calendar. Whoever has it sees exactly what this group or tag sees in the app, without an account. Good for drivers, the label or a shared crew calendar.")));
    if (m_error)
        m_pane->add(new RBInlineMessage(*m_error, RBTone::Danger));
    const auto &options = CrewModel::shared().options();
    // Options can be there without calendars, so both are checked before the list is read. Whether
    // this is a failure with a retry or still loading is the model's call.
    if (!options || !options->calendars) {
        if (CrewModel::shared().optionsFailed())
            m_pane->add(crewLoadFailed(m_store, [this] { CrewModel::shared().load(m_store); }));
        else
            m_pane->add(new RBLoading(L10n::t("Loading calendar links…")));
        return;
    }
    QList<QWidget *> rows;
    const QList<CrewCalendar> &list = *options->calendars;
    for (const CrewCalendar &cal : list) {
        rows.append(row(cal));
        // Rows are told apart by target, as with m_busy and m_copied: targets a, b, c get dividers
        // after a and b. An empty list never enters the loop, so last() is not called on it.
        if (cal.target != list.last().target)
            rows.append(divider());
    }
    m_pane->add(new RBCard(std::nullopt, QString(), 16, vbox(rows)));
    m_pane->column()->addStretch(1);
}

QWidget *CrewCalendarsPane::row(const CrewCalendar &cal)
{
    auto *info = new QWidget;
    auto *infoLine = RBBox::row(info, 8);
    infoLine->addWidget(crewDot(cal.kind == QLatin1String("all") ? QColor(RB::secondaryLabel()) : CrewHex::color(cal.color), 8),
                        0, Qt::AlignTop);
    infoLine->addWidget(vbox({DayUi::label(cal.kind == QLatin1String("all") ? L10n::t(cal.name) : cal.name,
                                           Fs::weighted(Fs::body(), QFont::Medium)),
                              DayUi::label(subtitle(cal), Fs::caption(), DayUi::Tone::Secondary)},
                             2));
    auto *actions = new QWidget;
    auto *line = RBBox::row(actions, 12);
    auto *row = new CrewFitRow(info, actions, 12, 8, true);
    row->setObjectName(QStringLiteral("calendar:") + cal.target);
    row->setContentsMargins(0, 4, 0, 4);
    // The spinner takes the place of the buttons, so no second action can start from this row
    // while its write is out.
    if (m_busy == cal.target) {
        line->addWidget(new RBProgressSpinner(RBControlSize::Small));
        return row;
    }
    // An https address means the link exists; without one the row offers nothing but creating it.
    if (cal.https) {
        const bool copied = m_copied == cal.target;
        QPushButton *copy = DayUi::textButton(copied ? L10n::t("Copied") : L10n::t("Copy link"),
                                              copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
        copy->setObjectName(QStringLiteral("copyLink"));
        // The calendar is captured by value, since a reload can replace the model's list while
        // this button is still on screen. One target is remembered, so copying another row's link
        // turns this label back to "Copy link".
        connect(copy, &QPushButton::clicked, this, [this, cal] {
            RBHoverRowModifier::copyToClipboard(*cal.https);
            m_copied = cal.target;
            rebuild();
        });
        line->addWidget(copy);
        if (const std::optional<QUrl> url = subscribeUrl(cal.webcal)) {
            QPushButton *subscribe = DayUi::textButton(L10n::t("Subscribe"), QStringLiteral("calendar.badge.plus"));
            subscribe->setObjectName(QStringLiteral("subscribe"));
            subscribe->setToolTip(L10n::t("Opens the link in the Calendar app"));
            connect(subscribe, &QPushButton::clicked, this, [this, u = *url] {
                // The desktop knows no handler for "webcals": the same feed over https goes to
                // whatever handles web addresses, never over plain webcal.
                QUrl open = u;
                if (open.scheme().compare(QLatin1String("webcals"), Qt::CaseInsensitive) == 0)
                    open.setScheme(QStringLiteral("https"));
                // Without a calendar program nothing would happen: the status bar says so.
                if (!Desktop::openUrl(open, Desktop::Scheme::Web | Desktop::Scheme::Calendar))
                    m_store.setBanner(L10n::t("No application on this computer opens this link."));
            });
            line->addWidget(subscribe);
        }
        auto *more = new QToolButton;
        more->setIcon(RBSymbol::icon(QStringLiteral("ellipsis.circle")));
        more->setAutoRaise(true);
        more->setToolTip(L10n::t("More"));
        more->setAccessibleName(L10n::t("More"));
        RBMenuButton::setUp(more);
        auto *menu = new QMenu(more);
        // Sends the same "create" as the first link does; the difference is the question asked
        // before, because here a link is already in use.
        menu->addAction(L10n::t("New link"), this, [this, cal] { ask(cal, QStringLiteral("create")); });
        menu->addAction(L10n::t("Turn off"), this, [this, cal] { ask(cal, QStringLiteral("off")); });
        more->setMenu(menu);
        line->addWidget(more);
    } else {
        QPushButton *create = secondary(L10n::t("Create link"), QStringLiteral("plus"));
        create->setObjectName(QStringLiteral("createLink"));
        connect(create, &QPushButton::clicked, this, [this, cal] { set(cal, QStringLiteral("create")); });
        line->addWidget(create);
    }
    // Every calendar has the same actions: readers hear which calendar each is for.
    RBAccessible::nameAfter(actions, cal.kind == QLatin1String("all") ? L10n::t(cal.name) : cal.name);
    return row;
}

void CrewCalendarsPane::ask(const CrewCalendar &cal, const QString &action)
{
    const bool off = action == QLatin1String("off");
    Ask::destructive(this,
                     off ? L10n::t("Turn off this calendar link?") : L10n::t("Create a new link? The old one stops working."),
                     QString(), off ? L10n::t("Turn off") : L10n::t("New link"), this,
                     [this, cal, action] { set(cal, action); });
}

// Both parameters are taken by value: the rebuild() below discards the button or menu whose
// handler holds the originals, and the coroutine still needs them after that.
QCoro::Task<> CrewCalendarsPane::set(CrewCalendar cal, QString action)
{
    QPointer<CrewCalendarsPane> self = this;
    m_busy = cal.target;
    m_error.reset();
    rebuild();
    // Not inside ?: : GCC 12 destroys a temporary of a co_await there twice.
    std::optional<QString> error;
    // With no tour selected nothing is sent and the error stays empty, so the row simply gets its
    // buttons back.
    if (m_store.selectedTourID())
        error = co_await CrewModel::shared().setCalendar(m_store, CrewModel::shared().tourID(), cal.target, action);
    // The pane may have been closed during the wait; no member may be touched before this check.
    if (!self)
        co_return;
    m_error = error;
    m_busy.reset();
    // Needed even when the model announces nothing, as after a refused write: the busy mark and
    // the error belong to the pane, and the spinner would otherwise stay.
    rebuild();
}
