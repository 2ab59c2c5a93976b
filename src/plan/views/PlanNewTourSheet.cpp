/*
 * Runs a form that creates a tour from an artist, a name, two days and a time zone. The days and
 * the zone are kept in members, the two names in their fields, and an edit ends in refresh(),
 * which writes that state to the widgets and decides whether the form can be sent. The form stays
 * busy until loadOptions() has its answer. create() sends it, reloads the tour list, opens the new
 * tour and clears the store's flag. Both coroutines can outlast the sheet, so they test a guarded
 * pointer after waiting.
 */
#include "plan/views/PlanNewTourSheet.h"

#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/RBInlineMessage.h"
#include "design/RBSearchField.h"
#include "design/RBWidgets.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanPieces.h"

#include <QtCore/QTimeZone>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

NewTourSheet::NewTourSheet(AppStore &store, QWidget *parent)
    : RBFirstShow<QWidget>(parent), m_store(store), m_start(DayFormat::todayISO()), m_end(m_start),
      m_tz(QString::fromLatin1(QTimeZone::systemTimeZoneId()))
{
    setObjectName(QStringLiteral("newTour"));
    auto *column = RBBox::column(this);
    m_frame = new SheetFrame(nullptr, L10n::t("New tour"), L10n::t("Create tour"), this);
    column->addWidget(m_frame);
    // The shell's sheet closes when the flag clears.
    connect(m_frame->cancelButton(), &QPushButton::clicked, this, [this] { m_store.setShowNewTour(false); });

    // Every group has its heading: the sheet's first, untitled group stays empty.
    m_frame->form()->parentWidget()->hide();
    QFormLayout *artist = m_frame->addSection(L10n::t("Artist"));
    m_artist = new QLineEdit;
    m_artist->setAccessibleName(L10n::t("Artist"));
    artist->addRow(L10n::t("Artist"), m_artist);
    m_artistHits = new PlanSuggestions;
    SheetFrame::addWide(artist, m_artistHits);
    connect(m_artist, &QLineEdit::textChanged, this, &NewTourSheet::refresh);
    connect(m_artistHits, &PlanSuggestions::picked, this, [this](const QString &name) { m_artist->setText(name); });

    QFormLayout *tour = m_frame->addSection(L10n::t("Tour"));
    m_name = new QLineEdit;
    m_name->setPlaceholderText(L10n::t("e.g. Europe 2027"));
    m_name->setAccessibleName(L10n::t("Tour name"));
    tour->addRow(L10n::t("Tour name"), m_name);
    connect(m_name, &QLineEdit::textChanged, this, &NewTourSheet::refresh);
    m_startField = new PlanDateField;
    m_startField->setAccessibleName(L10n::t("First day"));
    tour->addRow(L10n::t("First day"), m_startField);
    connect(m_startField, &PlanDateField::isoChanged, this, &NewTourSheet::setStart);
    connect(m_startField, &PlanDateField::refusedChanged, this, &NewTourSheet::refresh);
    m_endField = new PlanDateField;
    m_endField->setAccessibleName(L10n::t("Last day"));
    tour->addRow(L10n::t("Last day"), m_endField);
    connect(m_endField, &PlanDateField::isoChanged, this, &NewTourSheet::setEnd);
    connect(m_endField, &PlanDateField::refusedChanged, this, &NewTourSheet::refresh);
    m_count = SheetFrame::hint(QString());
    SheetFrame::addWide(tour, m_count);
    m_warning = new RBInlineMessage(QString(), RBTone::Warning);
    SheetFrame::addWide(tour, m_warning);
    // Why "Create tour" cannot be used: said where the days are.
    m_order = new RBInlineMessage(L10n::t("The last day can't be before the first day."), RBTone::Warning);
    m_order->setObjectName(QStringLiteral("dayOrder"));
    SheetFrame::addWide(tour, m_order);

    QFormLayout *zone = m_frame->addSection(L10n::t("Time zone"));
    m_tzValue = RBWidgets::textLabel(QString(), false);
    zone->addRow(L10n::t("Time zone of the tour"), m_tzValue);
    m_tzQuery = new QLineEdit;
    m_tzQuery->setPlaceholderText(L10n::t("Search time zone, e.g. Berlin"));
    m_tzQuery->setAccessibleName(L10n::t("Search time zone, e.g. Berlin"));
    RBSearchField::searchOnly(m_tzQuery); // Return searches; it never creates the tour
    SheetFrame::addWide(zone, m_tzQuery);
    m_tzHits = new PlanSuggestions;
    SheetFrame::addWide(zone, m_tzHits);
    connect(m_tzQuery, &QLineEdit::textChanged, this, &NewTourSheet::refresh);
    // The zone is taken first: clearing the query runs refresh(), which replaces the suggestions
    // this one came from.
    connect(m_tzHits, &PlanSuggestions::picked, this, [this](const QString &zone) {
        setTimeZone(zone);
        m_tzQuery->clear();
    });
    SheetFrame::addWide(zone, SheetFrame::hint(L10n::t("Each day uses the time zone of its place. This one is used where a day has no place yet.")));
    QFormLayout *after = m_frame->addSection(QString());
    SheetFrame::addWide(after, SheetFrame::hint(L10n::t("After creating the tour you can enter the routing: day types and places for every day.")));

    m_frame->setOnSave([this] { create(); });
    // The shell's sheet starts small; the form asks for a sheet's width and room for its rows.
    setMinimumSize(SheetFrame::sheetWidth(), 560);
    // Needs the widgets made above, and gives the messages created with empty texts their first
    // text and visibility.
    refresh();
}

void NewTourSheet::setStart(const QString &day)
{
    m_start = day;
    // Days are ISO text, which sorts in date order. Moving the start from 2027-05-01 to 2027-05-10
    // with an end of 2027-05-03 pulls the end along to 2027-05-10.
    if (m_end < m_start)
        m_end = m_start;
    refresh();
}

void NewTourSheet::setEnd(const QString &day)
{
    // An end before the start is kept as entered; refresh() then shows the message about the order
    // of the days.
    m_end = day;
    refresh();
}

void NewTourSheet::setTimeZone(const QString &tz)
{
    // Zone ids have underscores where the sheet shows spaces: "America/New York" is stored as
    // "America/New_York".
    m_tz = QString(tz).replace(QLatin1Char(' '), QLatin1Char('_'));
    refresh();
}

void NewTourSheet::refresh()
{
    // Decided only once loading has ended. Options that did not arrive count the same as options
    // without canCreate.
    const bool refused = m_loaded && (!m_options || !m_options->canCreate);
    if (refused && !m_refusal) {
        m_refusal = new RBInlineMessage(L10n::t("You can't create tours in this company. Ask an admin of your company."),
                                        RBTone::Info);
        m_frame->setPlaceholder(m_refusal);
    }
    if (refused)
        m_frame->setOnSave(nullptr);
    // Busy from the start until the options are in, and again while create() waits for its answer.
    m_frame->setBusy(m_busy || !m_loaded);
    m_frame->setCanSave(PlanNewTour::canSave(m_options, m_artist->text(), m_name->text(), m_start, m_end) &&
                        !m_startField->isRefused() && !m_endField->isRefused());

    m_artistHits->setItems(PlanNewTour::artistHits(m_artist->text(), m_options));
    // Written back because the state can move without the field: setStart() may change the end as
    // well.
    m_startField->setIso(m_start);
    m_endField->setIso(m_end);
    const int days = PlanNewTour::days(m_start, m_end);
    m_count->setText(days == 1 ? L10n::t("1 day") : L10n::t("%d days").replace(QStringLiteral("%d"), QString::number(days)));
    m_count->setVisible(days >= 1);
    m_warning->setText(L10n::t("That is %d days. Is the year of the last day right?").replace(QStringLiteral("%d"), QString::number(days)));
    // A tour of 120 days shows no warning, one of 121 does.
    m_warning->setVisible(days >= 121);
    m_order->setVisible(m_end < m_start);
    m_tzValue->setText(QString(m_tz).replace(QLatin1Char('_'), QLatin1Char(' ')));
    m_tzHits->setItems(PlanNewTour::tzHits(m_tzQuery->text()),
                       [](const QString &zone) { return QString(zone).replace(QLatin1Char('_'), QLatin1Char(' ')); });
}

QCoro::Task<> NewTourSheet::loadOptions()
{
    AppStore &store = m_store;
    // The sheet may be gone after the wait; none of its members may be touched before this pointer
    // is tested.
    QPointer<NewTourSheet> self = this;
    std::optional<PlanNewTourOptions> options = co_await store.fetch<PlanNewTourOptions>(QStringLiteral("/api/v1/tours/new"));
    if (!self)
        co_return;
    m_options = options;
    // Fills in the selected tour's artist, but does not overwrite text that is already there and
    // takes no name the options do not list.
    if (const std::optional<Tour> tour = store.selectedTour(); tour && tour->artist && m_artist->text().isEmpty() &&
                                                                m_options && m_options->artistNames &&
                                                                m_options->artistNames->contains(*tour->artist))
        m_artist->setText(*tour->artist);
    // Set after setText(), whose own refresh() still finds the form loading; the refresh below
    // frees it.
    m_loaded = true;
    refresh();
    emit optionsLoaded();
}

QCoro::Task<> NewTourSheet::create()
{
    // The same tests as in refresh(), plus m_busy: a second call while the first is waiting must
    // not send the tour twice.
    if (m_busy || !PlanNewTour::canSave(m_options, m_artist->text(), m_name->text(), m_start, m_end) ||
        m_startField->isRefused() || m_endField->isRefused())
        co_return;
    AppStore &store = m_store;
    // m_store is reached through the sheet, so the coroutine keeps its own reference and two
    // guards: once the tour is sent, the work on the store goes on without the sheet, but not
    // without the store.
    QPointer<AppStore> guard = &store;
    QPointer<NewTourSheet> self = this;
    m_busy = true;
    m_frame->setError(std::nullopt);
    refresh();
    const QJsonObject body = PlanNewTour::body(m_artist->text(), m_name->text(), m_start, m_end, m_tz);
    QByteArray answer;
    try {
        answer = co_await store.send(QStringLiteral("/api/v1/tours/new"), QStringLiteral("POST"), body);
    } catch (const APIError &e) {
        // On a failure the store's tours and selection are left as they are, and a sheet that is
        // still there can be used again with its fields kept.
        if (self) {
            m_busy = false;
            m_frame->setError(e.message());
            refresh();
        }
        co_return;
    } catch (const std::exception &e) {
        if (self) {
            m_busy = false;
            m_frame->setError(QString::fromLocal8Bit(e.what()));
            refresh();
        }
        co_return;
    }
    if (!guard)
        co_return;
    // Stays empty if the answer cannot be read; that leads to the banner below instead of an error
    // in a form that is still open.
    std::optional<PlanCreated> created;
    try {
        created = Json::decode<PlanCreated>(answer);
    } catch (const std::exception &) {
        // The tour exists all the same: sending the form again would make a second one.
    }
    // The list is loaded before the new id is selected, so that the selected tour can be found in
    // it.
    co_await store.loadTours();
    if (!guard)
        co_return;
    if (created) {
        store.setAppArea(std::nullopt);
        store.setSelectedTourID(created->id);
        store.setSection(TourSection::plan);
        PlanModel::shared().setPage(PlanPage::routing);
    } else {
        store.setBanner(L10n::t("The tour was created. Choose it in the tour list."));
    }
    // Clearing the flag can take the sheet away, so self is tested again before its members are
    // used.
    store.setShowNewTour(false);
    if (self) {
        m_busy = false;
        refresh();
    }
}
