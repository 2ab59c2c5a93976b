/*
 * Holds the state behind the day-sheet designer: the chosen day, the sheet as the service last
 * sent it, and the form fields the user types into. follow() and setDate() choose the day and
 * start load(); changes go through send() to post(), and both kinds of answer end in take(), which
 * stores the sheet and decides which form groups to refill. Groups marked by markEdited() keep
 * their typed text there unless they are the ones being written. Requests remember tour, day and
 * session, and stillFor() checks these after the wait, so that a late answer cannot land on
 * another day's form.
 */
#include "plan/PlanDesignerState.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "plan/PlanModel.h"
#include "plan/PlanTourDays.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTimer>

namespace {

// In milliseconds, and shared by all designer states of the process.
int g_savedDelay = 2500;

} // namespace

PlanDesignerState::PlanDesignerState(AppStore &store, QObject *parent)
    : QObject(parent), m_store(&store), m_savedTimer(new QTimer(this))
{
    // Single shot, as one confirmation has to be cleared once; showSaved() starts the timer anew
    // for the next.
    m_savedTimer->setSingleShot(true);
    connect(m_savedTimer, &QTimer::timeout, this, [this] {
        saved.reset();
        emit statusChanged();
    });
}

PlanDesignerState::~PlanDesignerState() = default;

void PlanDesignerState::setSavedDelayForTesting(int ms)
{
    g_savedDelay = ms;
}

int PlanDesignerState::savedDelay()
{
    return g_savedDelay;
}

bool PlanDesignerState::savedTimerActive() const
{
    return m_savedTimer->isActive();
}

// Emits nothing itself, so the caller has to send statusChanged(). Without a text the timer is
// stopped too, as there is nothing left for it to clear.
void PlanDesignerState::showSaved(const std::optional<QString> &text)
{
    saved = text;
    // The wait belongs to the confirmation: every new one starts a full wait again.
    if (saved)
        m_savedTimer->start(g_savedDelay);
    else
        m_savedTimer->stop();
}

// The mark lasts until fillGroup() overwrites the group or take() learns that the tour text has
// been stored.
void PlanDesignerState::markEdited(Group group)
{
    m_edited.insert(group);
}

// A day already inside the tour is kept. Otherwise the store's selected day is tried, then today,
// then the first day: for a tour from the 3rd to the 9th with the 12th selected and today the 5th,
// the 5th is taken. Without an overview the date stays as it is.
void PlanDesignerState::pickDay()
{
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    if (!overview)
        return;
    const QString &first = overview->tour.startDate;
    const QString &last = overview->tour.endDate;
    if (!date.isEmpty() && planDayWithin(date, first, last))
        return;
    const std::optional<QString> &selected = m_store ? m_store->selectedDate() : std::nullopt;
    const QString today = DayFormat::todayISO();
    if (selected && planDayWithin(*selected, first, last))
        date = *selected;
    else if (planDayWithin(today, first, last))
        date = today;
    else
        date = first;
}

// A missing overview counts as a change to no tour: the sheet is dropped and m_tourFor becomes
// empty. When the overview returns, the tour differs from that empty value, so the sheet is loaded
// again even though the date may be the same.
void PlanDesignerState::follow()
{
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    const QString tour = overview ? overview->tour.id : QString();
    const QString before = date;
    const bool otherTour = tour != m_tourFor;
    if (otherTour && !m_tourFor.isEmpty()) {
        // Another tour's designer state must never be shown or sent for this one.
        sheet.reset();
        loaded = false;
        emit sheetChanged();
    }
    m_tourFor = tour;
    pickDay();
    // Two tours can share a date, so comparing the date alone would miss the change of tour.
    if (date != before || (otherTour && !tour.isEmpty())) {
        emit statusChanged();
        load();
    }
}

void PlanDesignerState::setDate(const QString &day)
{
    if (day == date)
        return;
    date = day;
    emit statusChanged();
    load();
}

// A snapshot of the three values that stillFor() compares, for a caller that has to wait before it
// acts; the tour is empty when none is selected.
PlanDesignerState::Bound PlanDesignerState::bound() const
{
    if (!m_store)
        return {};
    return Bound{m_store->selectedTourID().value_or(QString()), date, m_store->session()};
}

// All three must match: picking another day or tour, or signing in again while a request runs,
// makes its answer stale.
bool PlanDesignerState::stillFor(const QString &tour, const QString &day, quint64 session) const
{
    return m_store && m_store->session() == session && m_store->selectedTourID() == tour && date == day;
}

QCoro::Task<> PlanDesignerState::load()
{
    if (date.isEmpty() || !m_store)
        co_return;
    const std::optional<QString> base = PlanModel::base(*m_store);
    if (!base)
        co_return;
    // The designer can be closed while the answer is awaited; the pointer then turns null and no
    // member may be touched.
    QPointer<PlanDesignerState> self = this;
    // Relies on PlanModel::base() giving a value only while a tour is selected.
    const QString tour = *m_store->selectedTourID();
    const QString day = date;
    const quint64 session = m_store->session();
    loaded = false;
    emit statusChanged();
    std::optional<PlanSheet> answer =
        co_await m_store->fetchShown<PlanSheet>(*base + QStringLiteral("/sheet/") + API::segment(day),
                                                QStringLiteral("plan-sheet-") + tour + u'-' + day);
    // `loaded` is left as it is, since it describes the newer day or tour by now.
    if (!self || !stillFor(tour, day, session))
        co_return;
    if (answer) {
        // A new day: its own fields are filled from the service; the tour-wide text keeps
        // what the user typed.
        take(*answer, true, Group::Day);
        // take() passes over groups marked as edited. These two belong to the day, so they are
        // filled regardless of the mark.
        fillGroup(Group::Wifi, *answer);
        fillGroup(Group::Doors, *answer);
        // take() has already sent this signal, but before the two fills above, so the form has to
        // be told again.
        emit formChanged();
    }
    // Set even without an answer, so that the wait ends; `sheet` then tells whether there is
    // anything to show.
    loaded = true;
    emit statusChanged();
}

// Sections without form fields of their own, such as "design" and "layout", give nothing, and
// take() then favours no group.
std::optional<PlanDesignerState::Group> PlanDesignerState::groupOf(const QString &section)
{
    if (section == QLatin1String("day"))
        return Group::Day;
    if (section == QLatin1String("wifi"))
        return Group::Wifi;
    if (section == QLatin1String("doors"))
        return Group::Doors;
    return std::nullopt;
}

// Sends one section of the sheet and works the answer into the state. `perDay` says that the
// section's form fields are to be refilled from the answer; without it the sheet is replaced but
// the typed fields stay, except after "preset", which can change them all.
QCoro::Task<> PlanDesignerState::post(QString section, QJsonObject body, std::optional<QString> message, bool perDay)
{
    if (!m_store)
        co_return;
    const std::optional<QString> base = PlanModel::base(*m_store);
    if (!base || date.isEmpty())
        co_return;
    QPointer<PlanDesignerState> self = this;
    AppStore *store = m_store;
    const QString tour = *store->selectedTourID();
    const QString day = date;
    const quint64 session = store->session();
    busy = true;
    error.reset();
    showSaved(std::nullopt);
    emit statusChanged();

    QByteArray bytes;
    std::optional<QString> failure;
    try {
        bytes = co_await store->send(*base + QStringLiteral("/sheet/") + API::segment(day) + QLatin1Char('/') + section,
                                     QStringLiteral("POST"), body);
    } catch (const APIError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    // The outcome is shown only for the day it was sent for; an error of a day left meanwhile
    // would mislead.
    const bool current = stillFor(tour, day, session);
    if (failure) {
        if (current)
            error = failure;
    } else if (current) {
        std::optional<PlanSheet> answer;
        try {
            answer = Json::decode<PlanSheet>(bytes);
        } catch (const Json::DecodeError &) {
        }
        if (answer) {
            const bool fields = perDay || section == QLatin1String("preset");
            // The tour card's values are kept as typed: they are what the service now holds.
            const bool tourValues = section == QLatin1String("settings") && body.contains(QLatin1String("sheet_text"));
            // Saving "wifi" with perDay refills the Wi-Fi group although it is marked as edited,
            // while unsaved door codes stay. Saving "settings" with a sheet_text and without
            // perDay refills nothing and just removes the tour group's mark.
            take(*answer, fields, tourValues ? std::optional(Group::Tour) : groupOf(section));
        } else {
            // The change has happened all the same; show what the service holds now instead
            // of inviting the user to send it again.
            co_await load();
            if (!self)
                co_return;
        }
        showSaved(message.value_or(L10n::t("Saved")));
    }
    if (section == QLatin1String("settings") && current) {
        // Sent before the overview is read again, so that the confirmation appears at once; `busy`
        // stays set until that read has ended.
        emit statusChanged();
        co_await PlanModel::shared().load(*store);
        if (!self)
            co_return;
    }
    busy = false;
    emit statusChanged();
}

// The task is not awaited: post() runs on by itself and reports through busy, error, saved and the
// signals.
void PlanDesignerState::send(const QString &section, const QJsonObject &body, const std::optional<QString> &message,
                             bool perDay)
{
    post(section, body, message, perDay);
}

// Overwrites the group's fields and removes its edited mark, so that they count as unchanged from
// the service's values. Absent values get defaults, for instance "wpa" as the Wi-Fi security and
// "EUR" as the home currency.
void PlanDesignerState::fillGroup(Group group, const PlanSheet &answer)
{
    const PlanSheetDay &day = answer.day;
    switch (group) {
    case Group::Day:
        freeText = day.freeText.value_or(QString());
        dayCurrency = day.currency.value_or(QString());
        break;
    case Group::Wifi:
        ssid = day.wifi && day.wifi->ssid ? *day.wifi->ssid : QString();
        wifiPass = day.wifi && day.wifi->password ? *day.wifi->password : QString();
        wifiSec = day.wifi && day.wifi->security ? *day.wifi->security : QStringLiteral("wpa");
        wifiHidden = day.wifi && day.wifi->hidden.value_or(false);
        break;
    case Group::Doors:
        doors.clear();
        if (day.doors && !day.doors->isEmpty()) {
            for (const PlanDoor &door : *day.doors)
                doors << PlanDoorDraft{QUuid::createUuid(), door.label.value_or(QString()), door.code.value_or(QString())};
        } else {
            // An empty row, so that the form has a line to type into even when the day has no
            // doors.
            doors << PlanDoorDraft{};
        }
        break;
    case Group::Tour:
        fx = answer.fxEnabled.value_or(false);
        homeCurrency = answer.homeCurrency.value_or(QStringLiteral("EUR"));
        tourText = answer.sheetText.value_or(QString());
        break;
    }
    m_edited.remove(group);
}

// `writer` is the group whose save or load brought this answer. It is refilled even when marked as
// edited, because the answer already reflects it.
void PlanDesignerState::take(const PlanSheet &answer, bool fields, std::optional<Group> writer)
{
    sheet = answer;
    hex = answer.style && answer.style->accentHex ? *answer.style->accentHex : QString();
    if (fields) {
        for (const Group group : {Group::Day, Group::Wifi, Group::Doors, Group::Tour}) {
            // What the user typed into another card and has not saved yet stays.
            if (group == writer || !m_edited.contains(group))
                fillGroup(group, answer);
        }
        emit formChanged();
    } else if (writer == Group::Tour) {
        m_edited.remove(Group::Tour);
    }
    emit sheetChanged();
}

// An empty path means that there is nothing to preview, and preview() then stops.
QString PlanDesignerState::previewPath() const
{
    if (!m_store || !m_store->selectedTourID() || date.isEmpty())
        return {};
    QString path = QStringLiteral("/t/") + API::segment(*m_store->selectedTourID()) + QStringLiteral("/day/")
        + API::segment(date) + QStringLiteral("/sheet.pdf");
    if (!printFor.isEmpty())
        path += QLatin1Char('?') + planQuery({{QStringLiteral("as"), printFor}});
    return path;
}

QString PlanDesignerState::previewName() const
{
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    return QStringLiteral("Day Sheet ") + (overview ? overview->tour.name : QString()) + QLatin1Char(' ') + date
        + (printFor.isEmpty() ? QString() : QStringLiteral(" (1)")) + QStringLiteral(".pdf");
}

QCoro::Task<> PlanDesignerState::preview()
{
    const QString path = previewPath();
    if (path.isEmpty() || !m_store)
        co_return;
    co_await m_store->downloadAndOpen(path, previewName());
}

// The body carries the complete style, not just the changed value, so a sheet without a style
// cannot be sent. Changes are laid over it last: a change holding only "size" replaces that key
// and leaves the other ten as the sheet has them.
std::optional<QJsonObject> PlanDesignerState::designBody(const PlanSheet &sheet, const QJsonObject &change)
{
    if (!sheet.style)
        return std::nullopt;
    const PlanSheetStyle &s = *sheet.style;
    QJsonObject body{{QStringLiteral("sheet_mode"), sheet.mode.value_or(QStringLiteral("bw"))},
                     {QStringLiteral("accent"), s.accent},
                     {QStringLiteral("accent_hex"), s.accentHex.value_or(QString())},
                     {QStringLiteral("size"), s.size},
                     {QStringLiteral("lines"), s.lines},
                     {QStringLiteral("spacing"), s.spacing},
                     {QStringLiteral("margin"), s.margin},
                     {QStringLiteral("city"), s.city},
                     {QStringLiteral("org_logo"), s.orgLogo},
                     {QStringLiteral("footer_page"), s.footerPage},
                     {QStringLiteral("footer_tour"), s.footerTour}};
    for (auto it = change.constBegin(); it != change.constEnd(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

void PlanDesignerState::design(const QJsonObject &change)
{
    if (!sheet)
        return;
    if (const std::optional<QJsonObject> body = designBody(*sheet, change))
        send(QStringLiteral("design"), *body, std::nullopt, false);
}

// Builds the complete layout from the current widgets plus one change. Order and visibility travel
// separately: "order" names hidden widgets too, so they keep their place for when they are
// switched on again.
std::optional<QJsonObject> PlanDesignerState::layoutBody(const QList<PlanWidget> &widgets, const LayoutChange &change,
                                                         bool scopeOrg)
{
    QList<PlanWidget> list = widgets;
    if (change.move) {
        const auto [position, step] = *change.move;
        // For three widgets a, b, c, moving position 2 by -1 gives a, c, b. Moving position 0 by
        // -1 leads outside the list, and nothing is sent.
        const int target = position + step;
        if (position < 0 || position >= list.size() || target < 0 || target >= list.size())
            return std::nullopt;
        list.swapItemsAt(position, target);
    }
    QStringList shown;
    for (const PlanWidget &w : std::as_const(list))
        if (w.on)
            shown << w.id;
    if (change.toggle) {
        const auto &[id, on] = *change.toggle;
        // Removing first keeps the id from appearing twice when it is already on. A widget
        // switched on goes to the end of this list; its position on the sheet comes from "order".
        shown.removeAll(id);
        if (on)
            shown << id;
    }
    QJsonObject kinds;
    for (const PlanWidget &w : std::as_const(list))
        if (w.flex)
            kinds.insert(w.id, w.kind);
    // Applied after the stored kinds, so that the new choice replaces the old one of the same
    // widget.
    if (change.kind)
        kinds.insert(change.kind->first, change.kind->second);
    QJsonArray order;
    for (const PlanWidget &w : std::as_const(list))
        order.append(w.id);
    return QJsonObject{{QStringLiteral("order"), order},
                       {QStringLiteral("on"), QJsonArray::fromStringList(shown)},
                       {QStringLiteral("kinds"), kinds},
                       {QStringLiteral("scope"), scopeOrg ? QStringLiteral("org") : QStringLiteral("tour")}};
}

void PlanDesignerState::layout(const LayoutChange &change)
{
    if (!sheet)
        return;
    if (const std::optional<QJsonObject> body = layoutBody(sheet->widgets.value_or(QList<PlanWidget>{}), change, scopeOrg))
        send(QStringLiteral("layout"), *body, std::nullopt, false);
}

// Reads a six-digit colour with or without "#": " #FF8000" is trimmed to "FF8000" and gives red
// 255, green 128, blue 0. Short forms such as "#F80" are refused.
std::optional<QColor> planHex(const QString &text)
{
    QString t = text;
    while (!t.isEmpty() && (t.front() == QLatin1Char(' ') || t.front() == QLatin1Char('\t')))
        t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == QLatin1Char(' ') || t.back() == QLatin1Char('\t')))
        t.chop(1);
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    if (t.size() != 6)
        return std::nullopt;
    // A leading plus counts towards the six characters but not as a digit: "+12345" is read as
    // 0x12345, which gives 1, 35, 69.
    const QString digits = t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        const bool hexDigit = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hexDigit)
            return std::nullopt;
    }
    // Needs no check for failure, as the loop has let only hexadecimal digits through and six of
    // them fit into 24 bits.
    const uint value = digits.toUInt(nullptr, 16);
    return QColor::fromRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}
