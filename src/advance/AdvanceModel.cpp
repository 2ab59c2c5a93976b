#include "advance/AdvanceModel.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/OffScreen.h"
#include "core/Text.h"

#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

std::optional<AdvanceSheetData> decodeSheet(const QByteArray &bytes)
{
    try {
        return Json::decode<AdvanceSheetData>(bytes);
    } catch (const Json::DecodeError &) {
        return std::nullopt;
    }
}

QString cacheKey(const QString &tour)
{
    return QStringLiteral("advance-") + tour;
}

} // namespace

AdvanceModel &AdvanceModel::shared()
{
    static AdvanceModel *instance = OffScreen::lettingGo(SignOut::resetting(new AdvanceModel)); // lives for the whole run
    return *instance;
}

// --- Published values ----------------------------------------------------------------------

void AdvanceModel::setSelection(const std::optional<QString> &day)
{
    m_selection = day;
    emitChanged();
}

void AdvanceModel::setStatusFilter(const std::optional<QString> &status)
{
    m_statusFilter = status;
    emitChanged();
}

void AdvanceModel::setNewItem(const QString &text)
{
    if (text == m_newItem)
        return;
    m_newItem = text;
    emitChanged();
}

void AdvanceModel::setToast(const std::optional<QString> &text)
{
    if (text == m_toast)
        return;
    m_toast = text;
    emitChanged();
}

// --- Derived values ------------------------------------------------------------------------

QList<AdvanceRow> AdvanceModel::rows() const
{
    QList<AdvanceRow> out;
    if (!m_overview)
        return out;
    for (const AdvanceRow &row : m_overview->rows) {
        if (!m_statusFilter || row.effectiveStatus() == *m_statusFilter)
            out.append(row);
    }
    return out;
}

int AdvanceModel::count(const QString &status) const
{
    if (!m_overview)
        return 0;
    return int(std::count_if(m_overview->rows.cbegin(), m_overview->rows.cend(),
                             [&](const AdvanceRow &row) { return row.effectiveStatus() == status; }));
}

QString AdvanceModel::statusLabel(const QString &status) const
{
    const auto find = [&](const QList<AdvanceStatus> &statuses) -> std::optional<QString> {
        for (const AdvanceStatus &s : statuses) {
            if (s.key == status)
                return s.label;
        }
        return std::nullopt;
    };
    std::optional<QString> label;
    if (m_overview)
        label = find(m_overview->statuses);
    if (!label && m_sheet)
        label = find(m_sheet->statuses);
    return L10n::t(label.value_or(status));
}

QString AdvanceModel::hint(const QString &key) const
{
    if (!m_sheet)
        return QString();
    for (const AdvanceValue &value : m_sheet->values) {
        if (value.key == key)
            return value.hint.value_or(QString());
    }
    return QString();
}

std::optional<int> AdvanceModel::minutes(const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?[0-9]+$)"));
    if (!number.match(pieces.at(0)).hasMatch() || !number.match(pieces.at(1)).hasMatch())
        return std::nullopt;
    bool hourOk = false, minuteOk = false;
    const qint64 hour = pieces.at(0).toInt(&hourOk);
    const qint64 minute = pieces.at(1).toInt(&minuteOk);
    if (!hourOk || !minuteOk)
        return std::nullopt;
    const qint64 total = (hour < 5 ? hour + 24 : hour) * 60 + minute;
    if (total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(total);
}

QString AdvanceModel::showBegin() const
{
    std::optional<std::pair<int, QString>> earliest;
    for (const char *key : {"support", "support2", "show"}) {
        const QString text = m_draft.value(QString::fromLatin1(key));
        const auto m = minutes(text);
        if (m && (!earliest || *m < earliest->first))
            earliest = std::make_pair(*m, text);
    }
    if (earliest)
        return earliest->second;
    const QString own = m_draft.value(QStringLiteral("show_begin"));
    return own.isEmpty() ? hint(QStringLiteral("show_begin")) : own;
}

QList<AdvanceField> AdvanceModel::venueInputFields() const
{
    QList<AdvanceField> out;
    if (!m_sheet)
        return out;
    for (const AdvanceSection &section : m_sheet->sections) {
        for (const AdvanceField &field : section.fields) {
            if (field.isInput())
                out.append(field);
        }
    }
    return out;
}

QString AdvanceModel::base(const AppStore &store)
{
    if (!store.selectedTourID())
        return QString();
    return QStringLiteral("/api/v1/tours/") + API::segment(*store.selectedTourID()) + QStringLiteral("/advance");
}

std::optional<QString> AdvanceModel::defaultSelection(const QList<AdvanceRow> &rows, const QString &today)
{
    for (const AdvanceRow &row : rows) {
        if (row.date >= today)
            return row.date;
    }
    if (!rows.isEmpty())
        return rows.last().date;
    return std::nullopt;
}

// --- Draft editing -------------------------------------------------------------------------

QString AdvanceModel::fieldText(const QString &key) const
{
    return m_draft.value(key);
}

void AdvanceModel::setFieldText(const QString &key, const QString &text)
{
    if (text == fieldText(key))
        return;
    m_draft.insert(key, text);
    m_dirty = true;
    ++m_draftEdits;
    emitChanged();
}

bool AdvanceModel::addItem()
{
    const QString label = Text::trimBlanks(m_newItem);
    if (label.isEmpty())
        return false;
    m_checklist.append(AdvanceDraftCheck::make(label, false));
    m_newItem.clear();
    m_dirty = true;
    ++m_draftEdits;
    emitChanged();
    return true;
}

void AdvanceModel::setItemDone(const QUuid &id, bool done)
{
    for (AdvanceDraftCheck &item : m_checklist) {
        if (item.id == id) {
            item.done = done;
            m_dirty = true;
            ++m_draftEdits;
            emitChanged();
            return;
        }
    }
}

void AdvanceModel::removeItem(const QUuid &id)
{
    m_checklist.removeIf([&](const AdvanceDraftCheck &item) { return item.id == id; });
    m_dirty = true;
    ++m_draftEdits;
    emitChanged();
}

void AdvanceModel::setVenueField(const QString &key, bool on)
{
    setVenueFields({key}, on);
}

void AdvanceModel::setVenueFields(const QStringList &keys, bool on)
{
    for (const QString &key : keys) {
        if (on)
            m_venueHiddenDraft.remove(key);
        else
            m_venueHiddenDraft.insert(key);
    }
    m_venueDraftDirty = true;
    ++m_venueEdits;
    emitChanged();
}

void AdvanceModel::setAllVenueFields(bool on)
{
    QStringList keys;
    for (const AdvanceField &field : venueInputFields())
        keys.append(field.key);
    setVenueFields(keys, on);
}

void AdvanceModel::use(const AdvanceSheetData &sheet, bool keepDraft)
{
    const bool sameShow = m_sheet && m_sheet->date == sheet.date;
    m_sheet = sheet;
    m_sheetHeld.kept = false; // a write's answer, unless a read says it is its own
    m_sheetError.reset();
    if (!(sameShow && m_venueDraftDirty)) {
        const QStringList hidden = sheet.venueHidden.value_or(QStringList());
        m_venueHiddenDraft = QSet<QString>(hidden.cbegin(), hidden.cend());
        m_venueDraftDirty = false;
    }
    if (!keepDraft) {
        m_draft.clear();
        for (const AdvanceValue &value : sheet.values)
            m_draft.insert(value.key, value.value.value_or(QString()));
        // The same checklist again (a refresh) keeps its rows and their identities, so the
        // card draws nothing again.
        const bool sameChecklist = std::equal(
            m_checklist.cbegin(), m_checklist.cend(), sheet.checklist.cbegin(), sheet.checklist.cend(),
            [](const AdvanceDraftCheck &have, const AdvanceCheck &got) { return have.label == got.label && have.done == got.done; });
        if (!sameChecklist) {
            m_checklist.clear();
            for (const AdvanceCheck &check : sheet.checklist)
                m_checklist.append(AdvanceDraftCheck::make(check.label, check.done));
        }
        m_dirty = false;
    }
    emitChanged();
}

QJsonObject AdvanceModel::saveBody(bool apply) const
{
    // A field the sheet holds no value for goes only once something is typed into it: an empty
    // text would give the record a value it did not have.
    QSet<QString> absent;
    if (m_sheet) {
        for (const AdvanceValue &value : m_sheet->values) {
            if (!value.value)
                absent.insert(value.key);
        }
    }
    QJsonObject data;
    for (auto it = m_draft.cbegin(); it != m_draft.cend(); ++it) {
        if (it.key() != QLatin1String("show_begin") && !(it.value().isEmpty() && absent.contains(it.key())))
            data.insert(it.key(), it.value());
    }
    QJsonArray checklist;
    for (const AdvanceDraftCheck &item : m_checklist) {
        if (Text::trimBlanks(item.label).isEmpty())
            continue;
        checklist.append(QJsonObject{{QStringLiteral("label"), item.label}, {QStringLiteral("done"), item.done}});
    }
    QJsonObject body{{QStringLiteral("data"), data}, {QStringLiteral("checklist"), checklist}};
    if (apply)
        body.insert(QStringLiteral("then"), QStringLiteral("apply"));
    return body;
}

void AdvanceModel::letGo()
{
    if (!m_tourID || m_dirty || m_venueDraftDirty || m_busy || !m_newItem.isEmpty() || m_error)
        return;
    OffScreen::letGoOf(m_overview, m_overviewHeld, cacheKey(*m_tourID));
    // The draft is the sheet's values as they came: it comes back with the sheet.
    if (m_sheet && OffScreen::letGoOf(m_sheet, m_sheetHeld, cacheKey(*m_tourID) + QLatin1Char('-') + m_sheet->date)) {
        m_draft.clear();
        m_checklist.clear();
        m_venueHiddenDraft.clear();
    }
}

void AdvanceModel::reset()
{
    m_overview.reset();
    m_overviewHeld = {};
    m_sheetHeld = {};
    m_sheet.reset();
    m_selection.reset();
    m_loaded = false;
    m_statusFilter.reset();
    m_draft.clear();
    m_checklist.clear();
    m_newItem.clear();
    m_dirty = false;
    m_busy = false;
    m_error.reset();
    m_toast.reset();
    m_venueHiddenDraft.clear();
    m_venueDraftDirty = false;
    m_sheetError.reset();
    m_tourID.reset();
    m_loadGate.invalidate();
    m_overviewGate.invalidate();
    m_sheetGate.invalidate();
    emitChanged();
}

void AdvanceModel::attach(AppStore &store)
{
    if (m_store == &store)
        return;
    m_store = &store;
}

// --- Service -------------------------------------------------------------------------------

QCoro::Task<> AdvanceModel::load(AppStore &store)
{
    attach(store);
    QPointer<AppStore> alive = &store;
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        m_tourID.reset();
        m_overview.reset();
        m_overviewHeld = {};
        m_sheet.reset();
        m_sheetHeld = {};
        m_selection.reset();
        m_loaded = false;
        emitChanged();
        co_return;
    }
    if (m_tourID != tour) {
        // Unsaved edits of the previous tour's show are saved there before the model moves on.
        if (m_dirty && m_tourID && m_selection)
            keepDraftOf(store, *m_tourID, *m_selection);
        m_tourID = tour;
        m_overview.reset();
        m_overviewHeld = {};
        m_sheet.reset();
        m_sheetHeld = {};
        m_selection.reset();
        m_loaded = false;
        m_dirty = false;
        m_statusFilter.reset();
        m_error.reset();
        m_sheetError.reset();
        emitChanged();
    }
    // Let go of while no screen showed it: read back whatever the service's state, with the
    // selection it had. While the service is out of reach the read below ends with the kept
    // copy anyway: it shows at once, so that the list opens with its shows instead of the
    // loading figure.
    const bool back = m_overviewHeld.letGo;
    if (OffScreen::takeBack(store, m_overview, m_overviewHeld, cacheKey(*tour), [&] {
            return store.access() && store.can(QStringLiteral("advancing"))
                ? store.keptCopy<AdvanceOverview>(cacheKey(*tour))
                : std::nullopt;
        })) {
        if (!back)
            keepSelectionListed();
        emitChanged();
    }
    // The tour's rights decide whether to read. When the tour's own read of them has not
    // brought them, they are asked for here: without them the list ends in its error, never
    // in loading for good.
    const AnswerGate::Ticket ticket = m_loadGate.ask(store);
    if (!store.access()) {
        const std::optional<TourAccess> rights = co_await store.fetch<TourAccess>(
            QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/access"),
            QStringLiteral("access-") + *tour);
        if (!alive || !m_loadGate.isLatest(ticket) || m_tourID != tour)
            co_return;
        if (!rights) {
            m_loaded = true;
            emitChanged();
            co_return;
        }
        if (!store.access()) {
            store.setAccess(rights);
            if (!m_loadGate.isLatest(ticket))
                co_return; // the rights' arrival started a newer load, which reads on
        }
    }
    if (!store.can(QStringLiteral("advancing"))) {
        m_loaded = true;
        m_overview.reset();
        emitChanged();
        co_return;
    }
    const AnswerGate::Ticket read = m_overviewGate.ask(store);
    const std::optional<AdvanceOverview> answer = co_await store.fetch<AdvanceOverview>(base(store), cacheKey(*tour));
    if (!alive || !m_overviewGate.isCurrent(read) || m_tourID != tour)
        co_return;
    m_loaded = true;
    // The list shown already (the kept copy while the service is out of reach, or the same
    // answer again) changes nothing: no screen follows a change that is none.
    if (answer && m_overview == answer)
        co_return;
    // A newer read of the list (a refresh) overtook this one: an older answer must not put
    // older shows back.
    if (answer && m_overviewGate.isLatest(read))
        takeOverview(*answer);
    emitChanged();
}

void AdvanceModel::takeOverview(AdvanceOverview overview)
{
    m_overview = std::move(overview);
    m_overviewHeld.kept = true; // every list taken is a read's, as kept on disk
    keepSelectionListed();
}

void AdvanceModel::keepSelectionListed()
{
    const QList<AdvanceRow> &rows = m_overview->rows;
    const bool listed =
        m_selection && std::any_of(rows.cbegin(), rows.cend(), [&](const AdvanceRow &row) { return row.date == *m_selection; });
    if (m_selection && !listed)
        m_selection.reset();
    if (!m_selection)
        m_selection = defaultSelection(rows, DayFormat::todayISO());
}

QCoro::Task<> AdvanceModel::keepDraftOf(AppStore &store, QString tour, QString day)
{
    QPointer<AppStore> alive = &store;
    const quint64 session = store.session();
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(tour) + QStringLiteral("/advance/") + API::segment(day);
    const std::optional<QString> failure = co_await store.trySend(path, QStringLiteral("PUT"), saveBody(false));
    if (alive && alive->session() == session && failure)
        alive->setBanner(*failure);
}

QCoro::Task<> AdvanceModel::reloadOverview(AppStore &store)
{
    QPointer<AppStore> alive = &store;
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour)
        co_return;
    const AnswerGate::Ticket read = m_overviewGate.ask(store);
    const std::optional<AdvanceOverview> answer = co_await store.fetch<AdvanceOverview>(base(store), cacheKey(*tour));
    if (!alive || !m_overviewGate.isLatest(read) || m_tourID != tour || !answer)
        co_return;
    if (m_overview == answer)
        co_return; // the same shows again
    // It may have overtaken the list's first read, which then leaves the choice of a show to
    // it: the same rule picks it.
    takeOverview(*answer);
    emitChanged();
}

void AdvanceModel::select(const std::optional<QString> &day)
{
    if (day == m_selection)
        return;
    selectSaved(day);
}

QCoro::Task<bool> AdvanceModel::selectSaved(std::optional<QString> day)
{
    if (day == m_selection)
        co_return true;
    if (m_dirty && m_store && m_selection) {
        const bool saved = co_await save(*m_store, false, m_selection);
        if (!saved)
            co_return false; // the previous show stays selected with its draft and the error
        m_dirty = false;
    }
    m_selection = day;
    emitChanged();
    co_return true;
}

QCoro::Task<bool> AdvanceModel::openDay(AppStore &store, QString date)
{
    attach(store);
    QPointer<AppStore> alive = &store;
    if (m_tourID != store.selectedTourID() || !m_overview) {
        co_await load(store);
        if (!alive)
            co_return false;
    }
    const bool moved = co_await selectSaved(date);
    if (!alive)
        co_return false;
    // Also after a failed save: the advance section then shows the kept draft with its error.
    alive->setAppArea(std::nullopt);
    alive->setSection(TourSection::advance);
    co_return moved;
}

QCoro::Task<> AdvanceModel::loadSheet(AppStore &store)
{
    attach(store);
    QPointer<AppStore> alive = &store;
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour || !m_selection) {
        if (m_sheet) {
            m_sheet.reset();
            emitChanged();
        }
        co_return;
    }
    if (!m_sheet || m_sheet->date != *m_selection) {
        m_sheet.reset();
        m_dirty = false;
        m_error.reset();
    }
    if (m_dirty)
        co_return; // a refresh never reads over unsaved edits
    const QString day = *m_selection;
    const QString key = cacheKey(*tour) + QLatin1Char('-') + day;
    const bool failed = m_sheetError.has_value();
    m_sheetError.reset();
    // The kept copy shows at once while the service is out of reach, and always when the sheet
    // was let go while no screen showed it.
    if (!m_sheet) {
        std::optional<AdvanceSheetData> kept;
        OffScreen::takeBack(store, kept, m_sheetHeld, key, [&] { return store.keptCopy<AdvanceSheetData>(key); });
        if (kept && kept->date == day) {
            use(*kept, false); // announces
            m_sheetHeld.kept = true;
        } else {
            emitChanged();
        }
    } else {
        OffScreen::dateShown(store, m_sheetHeld, key);
        if (failed)
            emitChanged(); // the failure no longer shows
    }
    const AnswerGate::Ticket read = m_sheetGate.ask(store, day);
    const std::optional<AdvanceSheetData> answer =
        co_await store.fetch<AdvanceSheetData>(base(store) + QLatin1Char('/') + API::segment(day), key);
    // An older read of the sheet answered after a newer one must not put older values back.
    if (!alive || !m_sheetGate.isLatest(read, m_selection.value_or(QString())) || m_selection != day)
        co_return;
    if (!answer) {
        // With a sheet of this show on screen it stays; without one the pane offers a retry
        // instead of loading for ever.
        if (!m_sheet || m_sheet->date != day) {
            // Out of reach, a show never opened before has no copy kept to show.
            m_sheetError = alive->offlineSince()
                ? L10n::t("This show's advance sheet is not kept offline. It opens once the service can be reached.")
                : alive->banner().value_or(L10n::t("The advance sheet could not be loaded."));
            emitChanged();
        }
        co_return;
    }
    // The sheet shown already, with nothing typed or chosen since (the kept copy while the
    // service is out of reach, or the same answer again), changes nothing.
    if (!m_dirty && !m_venueDraftDirty && m_sheet == answer) {
        m_sheetHeld.kept = true;
        co_return;
    }
    // Edits typed while the sheet was on its way stay.
    use(*answer, m_dirty && m_sheet && m_sheet->date == day);
    m_sheetHeld.kept = true;
}

QCoro::Task<> AdvanceModel::setStatus(AppStore &store, QString date, QString status)
{
    QPointer<AppStore> alive = &store;
    if (!store.selectedTourID())
        co_return;
    const quint64 session = store.session();
    QJsonObject body;
    body.insert(QStringLiteral("status"), status);
    const std::optional<QString> failure =
        co_await store.trySend(base(store) + QLatin1Char('/') + API::segment(date) + QStringLiteral("/status"),
                               QStringLiteral("POST"), body);
    if (!alive || alive->session() != session)
        co_return;
    if (failure) {
        alive->setBanner(*failure);
        co_return;
    }
    if (m_selection == date && m_sheet && m_sheet->date == date) {
        m_sheet->status = status;
        m_sheetHeld.kept = false; // changed here: the copy on disk is the read's before it
        emitChanged();
    }
    co_await reloadOverview(*alive);
}

QCoro::Task<bool> AdvanceModel::action(AppStore &store, QString key, std::optional<QJsonObject> body,
                                       std::optional<QString> message)
{
    QPointer<AppStore> alive = &store;
    if (!store.selectedTourID() || !m_selection)
        co_return false;
    const QString day = *m_selection;
    const quint64 session = store.session();
    m_busy = true;
    emitChanged();
    QByteArray bytes;
    std::optional<QString> failure;
    // An action without a body sends none (the core gives such a write a length of 0).
    const std::optional<QJsonObject> sent = body;
    try {
        bytes = co_await store.send(base(store) + QLatin1Char('/') + API::segment(day) + QLatin1Char('/') + key,
                                    QStringLiteral("POST"), sent);
    } catch (const std::exception &e) {
        failure = describeError(e);
    }
    if (!alive || alive->session() != session)
        co_return false;
    if (failure) {
        alive->setBanner(*failure);
        m_busy = false;
        emitChanged();
        co_return false;
    }
    if (m_selection == day) {
        if (const auto sheet = decodeSheet(bytes))
            use(*sheet, m_dirty);
    }
    if (message)
        m_toast = message;
    emitChanged();
    co_await reloadOverview(*alive);
    if (alive && key == QLatin1String("apply"))
        co_await reloadDaySheet(*alive, day);
    m_busy = false;
    emitChanged();
    co_return true;
}

QCoro::Task<> AdvanceModel::reloadDaySheet(AppStore &store, QString day)
{
    // The day sheet on screen shows the applied times at once, not at the next refresh.
    if (store.selectedDate() == day)
        co_await store.loadDay();
}

QCoro::Task<> AdvanceModel::sendVenueFields(AppStore &store, QString key, const char *message)
{
    QStringList hidden(m_venueHiddenDraft.cbegin(), m_venueHiddenDraft.cend());
    hidden.sort();
    const quint64 edits = m_venueEdits;
    const std::optional<QString> day = m_selection;
    // The choices stay marked unsent until the service has taken them: a failed request keeps
    // them on screen and "Save selection" offered.
    QJsonObject body;
    body.insert(QStringLiteral("hidden"), QJsonArray::fromStringList(hidden));
    const bool sent = co_await action(store, key, body, L10n::t(message));
    if (sent && edits == m_venueEdits && m_selection == day) {
        m_venueDraftDirty = false;
        emitChanged();
    }
}

QCoro::Task<> AdvanceModel::saveVenueFields(AppStore &store)
{
    co_await sendVenueFields(store, QStringLiteral("venue-fields"), "Saved. The venue now only sees the switched-on fields.");
}

QCoro::Task<> AdvanceModel::createLink(AppStore &store)
{
    co_await sendVenueFields(store, QStringLiteral("link"),
                             "Link created. Send it to the venue, they can fill it in without an account.");
}

QCoro::Task<bool> AdvanceModel::save(AppStore &store, bool apply, std::optional<QString> date)
{
    QPointer<AppStore> alive = &store;
    if (!store.selectedTourID())
        co_return false;
    const std::optional<QString> day = date ? date : m_selection;
    if (!day)
        co_return false;
    const quint64 session = store.session();
    const quint64 edits = m_draftEdits;
    m_busy = true;
    m_error.reset();
    emitChanged();
    QByteArray bytes;
    std::optional<QString> failure;
    try {
        bytes = co_await store.send(base(store) + QLatin1Char('/') + API::segment(*day), QStringLiteral("PUT"),
                                    saveBody(apply));
    } catch (const std::exception &e) {
        failure = describeError(e);
    }
    if (!alive || alive->session() != session)
        co_return false;
    if (failure) {
        m_error = failure;
        m_busy = false;
        emitChanged();
        co_return false;
    }
    bool reread = false;
    if (m_selection == *day) {
        // Edits typed while the save was under way are not in it: they stay, still unsaved.
        const bool typedSince = edits != m_draftEdits;
        if (const auto sheet = decodeSheet(bytes)) {
            use(*sheet, typedSince);
        } else if (!typedSince) {
            // The save has happened even though its answer is unreadable: the draft is what
            // the service holds now, so it is not offered for sending again.
            m_dirty = false;
            reread = true;
        }
    }
    m_toast = L10n::t(apply ? "Saved and applied to the day sheet." : "Saved");
    emitChanged();
    if (reread)
        co_await loadSheet(*alive);
    if (alive)
        co_await reloadOverview(*alive);
    if (alive && apply)
        co_await reloadDaySheet(*alive, *day);
    m_busy = false;
    emitChanged();
    co_return true;
}
