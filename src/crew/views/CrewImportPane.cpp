/*
 * Lets the user tick people of an earlier tour and add them to the current one. load() fetches a
 * source tour's people, run() sends the ticked ones and then loads the same source again, so the
 * newly added show as already there. Both are coroutines that may resume after the pane is gone or
 * after another request has started. State lives in the members, not in the widgets: a change to
 * the ticks, the source or a request's progress ends in rebuild(), which draws the whole page from
 * them.
 */
#include "crew/views/CrewImportPane.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/CrewModel.h"
#include "crew/CrewName.h"
#include "crew/CrewStatus.h"
#include "crew/views/CrewPaneKit.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

using namespace CrewPaneKit;

// The target tour is taken from the store once, here; a later change of the selected tour does not
// move this pane to it.
CrewImportPane::CrewImportPane(AppStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_tour(store.selectedTourID())
{
    setObjectName(QStringLiteral("crewImportPane"));
    m_pane = paneIn(this);
    rebuild();
    // No source is named at first: the answer's sourceId then fills m_source and so decides what
    // the picker shows.
    load(std::nullopt);
}

// An artist "Nova" with the tour "Summer" and 12 people gives "Nova – Summer (12)"; without an
// artist it is "Summer (12)".
QString CrewImportPane::tourTitle(const CrewImportResponse::SourceTour &tour)
{
    QString text = tour.artist ? *tour.artist + QStringLiteral(" – ") + tour.name : tour.name;
    return text + QStringLiteral(" (") + QString::number(tour.nPeople) + QLatin1Char(')');
}

// People who can still be added; empty before the first answer, and also when everybody is on the
// current tour already.
QList<CrewImportResponse::Person> CrewImportPane::available() const
{
    QList<CrewImportResponse::Person> out;
    if (m_data) {
        for (const auto &p : m_data->people) {
            if (!p.already)
                out.append(p);
        }
    }
    return out;
}

QCoro::Task<> CrewImportPane::load(std::optional<QString> from)
{
    QPointer<CrewImportPane> self = this;
    // Numbers the request so that a late answer can be told apart: if request 1 is answered after
    // request 2 has started, 1 no longer equals m_request and the answer is dropped.
    const quint64 request = ++m_request;
    const std::optional<CrewImportResponse> answer = co_await CrewModel::shared().loadImport(m_store, m_tour, from);
    // Only the list of the source picked last is shown.
    if (!self || request != m_request)
        co_return;
    // Waiting ends on failure too. A failed load keeps the previous m_data and the ticks; an
    // answer replaces the list and clears the ticks, since they belong to the old one.
    m_waiting = false;
    m_failed = !answer;
    if (answer) {
        m_data = answer;
        m_picked.clear();
        if (answer->sourceId && *answer->sourceId != m_source)
            m_source = *answer->sourceId;
    }
    rebuild();
    // Comes after rebuild(), so that listeners asking for addButton() or tourPicker() get the new
    // widgets. It is sent for a failed load as well.
    emit listChanged();
}

void CrewImportPane::chooseSource(const QString &id)
{
    // Picking the current source again must not cost the user the ticks.
    if (id.isEmpty() || id == m_source)
        return;
    m_source = id;
    // The ticked people belong to the tour that was shown: they go at once, and nothing can
    // be added until the new tour's people have arrived.
    m_picked.clear();
    m_waiting = true;
    rebuild();
    if (!m_data || m_data->sourceId != id)
        load(id);
}

void CrewImportPane::setPicked(const QString &id, bool on)
{
    // The redraw is needed because the count on the add button and whether it is enabled come from
    // m_picked.
    crewToggle(m_picked, id, on);
    rebuild();
}

void CrewImportPane::selectAll()
{
    for (const auto &p : available())
        m_picked.insert(p.id);
    rebuild();
}

void CrewImportPane::selectNone()
{
    m_picked.clear();
    rebuild();
}

QCoro::Task<> CrewImportPane::run()
{
    // Repeats the add button's conditions, as run() is public and can be called without it.
    if (m_busy || m_waiting || m_picked.isEmpty())
        co_return;
    QPointer<CrewImportPane> self = this;
    // Stays set until the list has been loaded again, so a second import cannot start in between.
    // The old messages go now, before the new outcome is known.
    m_busy = true;
    m_error.reset();
    m_done.reset();
    rebuild();
    const QString from = m_source;
    const CrewModel::ImportOutcome outcome =
        co_await CrewModel::shared().runImport(m_store, m_tour, from, QStringList(m_picked.begin(), m_picked.end()), m_invite);
    if (!self)
        co_return;
    // On an error the ticks are kept, so the same people can be sent again.
    if (outcome.error) {
        m_error = outcome.error;
        m_busy = false;
        rebuild();
        co_return;
    }
    m_done = outcome.done;
    co_await load(from);
    if (!self)
        co_return;
    // load() has already redrawn the page, but with m_busy still set; this second drawing takes
    // the spinner away.
    m_busy = false;
    rebuild();
}

void CrewImportPane::rebuild()
{
    DayUi::clear(m_pane->column());
    // These point into the widgets just cleared, and the early returns below make no new ones.
    // Null tells callers that the page has no such control at the moment.
    m_add = nullptr;
    m_picker = nullptr;
    m_pane->add(crewPageHeader(L10n::t("From earlier tour"),
                               L10n::t("People with an account are on the new tour right away and get a notification. The others can be invited by email.")));
    if (m_done)
        m_pane->add(new RBInlineMessage(*m_done, RBTone::Accent));
    if (m_error)
        m_pane->add(new RBInlineMessage(*m_error, RBTone::Danger));
    // m_data is never emptied once filled, so the loading and failure views appear only before the
    // first answer.
    if (!m_data) {
        if (m_failed)
            m_pane->add(crewLoadFailed(m_store, [this] {
                // Reset before the redraw, or the failure would stay on screen instead of the
                // loading view. An empty m_source means no source is known yet, and the request
                // names none.
                m_failed = false;
                rebuild();
                load(m_source.isEmpty() ? std::nullopt : std::optional(m_source));
            }));
        else
            m_pane->add(new RBLoading(L10n::t("Loading earlier tours…")));
        return;
    }
    if (m_data->tours.isEmpty()) {
        m_pane->add(new RBEmptyState(QStringLiteral("music.mic"), L10n::t("No earlier tour yet."), std::nullopt,
                                     std::nullopt, QString(), true));
        return;
    }
    m_picker = new QComboBox;
    m_picker->setAccessibleName(L10n::t("Tour"));
    for (const auto &t : m_data->tours)
        m_picker->addItem(tourTitle(t), t.id);
    // Gives -1, an empty choice, when the source is not among the tours.
    m_picker->setCurrentIndex(m_picker->findData(m_source));
    // activated comes from the user's choice alone, so setting the index above does not start a
    // load.
    connect(m_picker, &QComboBox::activated, this, [this](int i) { chooseSource(m_picker->itemData(i).toString()); });
    m_pane->add(new RBCard(L10n::t("Tour"), QStringLiteral("music.mic"), 16, m_picker));

    const QList<CrewImportResponse::Person> free = available();
    QList<QWidget *> rows;
    if (free.isEmpty())
        rows.append(DayUi::label(L10n::t("Everyone from this tour is already on the current one."), Fs::body(),
                                 DayUi::Tone::Secondary, true));
    for (const auto &p : m_data->people) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("person:") + p.id);
        auto *line = RBBox::row(row, 8);
        auto *box = new QCheckBox;
        box->setAccessibleName(p.name);
        // Set before the signal is connected: otherwise restoring a tick would call setPicked(),
        // which rebuilds the page in the middle of building it.
        box->setChecked(m_picked.contains(p.id));
        box->setEnabled(!p.already);
        connect(box, &QCheckBox::toggled, this, [this, id = p.id](bool on) { setPicked(id, on); });
        line->addWidget(box, 0, Qt::AlignTop);
        auto *nameLine = new QWidget;
        auto *nl = RBBox::row(nameLine, 6);
        nl->addWidget(crewDot(CrewHex::color(p.groupColor), 7));
        nl->addWidget(DayUi::label(CrewName::display(p.name), Fs::weighted(Fs::body(), QFont::Medium)));
        nl->addStretch(1);
        QStringList detail;
        // Role and group are both optional; a missing or empty one leaves no stray separator.
        for (const std::optional<QString> &part : {p.role, p.groupName}) {
            if (part && !part->isEmpty())
                detail.append(*part);
        }
        QList<QWidget *> texts{nameLine};
        if (!detail.isEmpty())
            texts.append(DayUi::label(detail.join(QStringLiteral(" · ")), Fs::caption(), DayUi::Tone::Secondary));
        line->addWidget(vbox(texts, 2), 1);
        // Being on the tour already outweighs having an account, so a person gets one pill at
        // most.
        if (p.already)
            line->addWidget(new RBPill(L10n::t("Already on this tour"), RBTone::Neutral));
        else if (p.connected)
            line->addWidget(new RBPill(L10n::t("Has an account"), RBTone::Accent));
        if (p.already)
            RBWidgets::setOpacity(row, 0.6);
        rows.append(row);
    }
    // Stays null when nobody can be added: the card then has no "Select all", and the invite box
    // and the buttons are left out too.
    QPushButton *all = nullptr;
    if (!free.isEmpty()) {
        rows.append(divider());
        auto *invite = new QCheckBox(RBText::literal(L10n::t("Invite the others by email")));
        invite->setChecked(m_invite);
        // Needs no redraw, since nothing else on the page depends on it. The member keeps the
        // choice when the box is made anew.
        connect(invite, &QCheckBox::toggled, this, [this](bool on) { m_invite = on; });
        rows.append(invite);
        auto *buttons = new QWidget;
        auto *line = RBBox::row(buttons, 8);
        QPushButton *none = secondary(L10n::t("Select none"), QString());
        none->setEnabled(!m_picked.isEmpty());
        connect(none, &QPushButton::clicked, this, &CrewImportPane::selectNone);
        line->addWidget(none);
        line->addStretch(1);
        if (m_busy)
            line->addWidget(new RBProgressSpinner(RBControlSize::Small));
        m_add = new QPushButton(L10n::t("Add to this tour") + QStringLiteral(" (") + QString::number(m_picked.size())
                                + QLatin1Char(')'));
        RBPrimaryButtonStyle::shared()->apply(m_add);
        m_add->setEnabled(!m_busy && !m_waiting && !m_picked.isEmpty());
        connect(m_add, &QPushButton::clicked, this, [this] { run(); });
        line->addWidget(m_add);
        rows.append(buttons);
        all = plainButton(L10n::t("Select all"));
        connect(all, &QPushButton::clicked, this, &CrewImportPane::selectAll);
    }
    m_pane->add(new RBCard(L10n::t("People"), QStringLiteral("person.3"), 16, vbox(rows), all));
    m_pane->column()->addStretch(1);
}
