/*
 * Builds the place sheet and, in PlaceEditor, loads and saves the selected day's place through it.
 * start() fetches the place and hands it to take(); from then on the fields, m_type and m_picked
 * hold what payload() turns into the body for save(), while m_tz is the zone on show. A chosen hit
 * enters by use() and leaves by dropPicked(). A subclass has to call buildForm() before anything
 * that touches the fields, since the base constructor makes only the frame and the search.
 */
#include "design/PlaceEditor.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/DayEditPaths.h"
#include "core/PlaceSearch.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSearchField.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>


QPushButton *PlaceSheet::resultRow(const PlaceResult &hit, const QFont &secondFont)
{
    auto *row = new QPushButton;
    row->setFlat(true);
    // Push buttons in a dialog are auto-default, so Return could otherwise press a hit.
    row->setAutoDefault(false);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 2px 0; }"));
    auto *column = RBBox::column(row, 0, {0, 2, 0, 2});
    QLabel *title = RBWidgets::textLabel(hit.label.value_or(hit.name.value_or(QString())), false, row);
    title->setFont(Fs::weighted(Fs::body(), QFont::Medium));
    // The label lies over the button and would otherwise take the clicks meant for it.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);
    if (hit.sub || hit.address) {
        QLabel *second = RBWidgets::textLabel(hit.sub.value_or(hit.address.value_or(QString())), false, row);
        second->setFont(secondFont);
        RBWidgets::setForeground(second, RB::secondaryLabel());
        second->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(second);
    }
    // A button's own size hint covers its text and icon, not a layout placed inside it, so the
    // height comes from the column.
    row->setMinimumHeight(column->sizeHint().height());
    // Read as it shows: the place, then its second line (two hits of one name differ there).
    const QString first = hit.label.value_or(hit.name.value_or(QString()));
    const QString second = hit.sub.value_or(hit.address.value_or(QString()));
    row->setAccessibleName(second.isEmpty() ? first : first + QStringLiteral(", ") + second);
    return row;
}

QString PlaceSheet::venueOf(const PlaceResult &hit)
{
    // Picking a city empties the venue field. For other hits the name goes before the label, the
    // reverse of the order in the row's title.
    return hit.kind == QLatin1String("city") ? QString() : hit.name.value_or(hit.label.value_or(QString()));
}

QJsonObject PlaceSheet::payload(const QString &type, const QString &venue, const QString &city, const QString &address,
                                 const std::optional<PlaceResult> &picked)
{
    QJsonObject body{
        {QStringLiteral("type"), type == QLatin1String("TBD") ? QString() : type},
        {QStringLiteral("venue"), venue},
        {QStringLiteral("city"), city},
        {QStringLiteral("address"), address},
    };
    // Only a picked hit adds these keys, and only those it has a value for. A place typed by hand
    // gives a body of just the four texts, which are there even when empty.
    if (picked) {
        if (auto lat = picked->lat ? picked->lat->text() : std::nullopt)
            body.insert(QStringLiteral("lat"), *lat);
        if (auto lng = picked->lng ? picked->lng->text() : std::nullopt)
            body.insert(QStringLiteral("lng"), *lng);
        if (picked->cc)
            body.insert(QStringLiteral("cc"), *picked->cc);
        if (picked->tz)
            body.insert(QStringLiteral("tz"), *picked->tz);
    }
    return body;
}

PlaceSheet::PlaceSheet(AppStore &store, const QString &title, QWidget *parent)
    : RBFirstShow<QDialog>(parent), m_store(store)
{
    m_frame = new SheetFrame(this, title, L10n::t("Save"));
    m_search = new PlaceSearch(store, this);
}

void PlaceSheet::buildForm(QWidget *underQuery, const QFont &secondFont, const QString &toolTip)
{
    m_secondFont = secondFont;
    m_hitToolTip = toolTip;
    m_typePicker = new QComboBox;
    m_typePicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_typePicker->setMinimumContentsLength(12);
    m_frame->form()->addRow(L10n::t("Day type"), m_typePicker);

    QFormLayout *searchForm = m_frame->addSection(L10n::t("Search place"));
    m_query = new QLineEdit;
    m_query->setPlaceholderText(L10n::t("Venue, hotel or city"));
    m_query->setAccessibleName(L10n::t("Venue, hotel or city"));
    RBSearchField::searchOnly(m_query); // Return searches; it never saves the place
    searchForm->addRow(m_query);
    if (underQuery)
        searchForm->addRow(underQuery);
    m_results = new QWidget;
    m_resultRows = RBBox::column(m_results, 2);
    searchForm->addRow(m_results);

    QFormLayout *place = m_frame->addSection(L10n::t("Place"));
    place->addRow(L10n::t("Venue"), m_venue = new QLineEdit);
    place->addRow(L10n::t("City"), m_city = new QLineEdit);
    place->addRow(L10n::t("Address"), m_address = new QLineEdit);
    m_tzLine = RBWidgets::textLabel(QString(), false);
    place->addRow(L10n::t("Time zone"), m_tzLine);
    place->addRow(SheetFrame::hint(L10n::t("Empty fields remove the place.")));

    // activated comes only from the user's choice, so refilling the picker leaves m_type alone;
    // currentIndexChanged would overwrite it during clear() and addItem().
    connect(m_typePicker, &QComboBox::activated, this, [this](int index) { m_type = m_typePicker->itemData(index).toString(); });
    connect(m_query, &QLineEdit::textChanged, m_search, &PlaceSearch::setQuery);
    connect(m_search, &PlaceSearch::resultsChanged, this, [this] {
        showHits();
        refresh();
    });
    fillTypes();
    showHits();
}

void PlaceSheet::showHits()
{
    // takeAt() only detaches the item, so the row and its layout item each have to be deleted.
    while (QLayoutItem *item = m_resultRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<PlaceResult> hits = m_search->results();
    for (const PlaceResult &hit : hits) {
        QPushButton *row = resultRow(hit, m_secondFont);
        if (!m_hitToolTip.isEmpty())
            row->setToolTip(m_hitToolTip);
        connect(row, &QPushButton::clicked, this, [this, hit] { use(hit); });
        m_resultRows->addWidget(row);
    }
    m_results->setVisible(!hits.isEmpty());
}

void PlaceSheet::take(const std::optional<PlaceData> &place, const QStringList &typesWhenNone)
{
    if (place) {
        m_type = place->type.value_or(QStringLiteral("TBD"));
        m_types = place->dayTypes.value_or(typesWhenNone);
        m_venue->setText(place->venue.value_or(QString()));
        m_city->setText(place->city.value_or(QString()));
        m_address->setText(place->address.value_or(QString()));
        // m_loadedTz keeps the day's own zone, so that dropPicked() can go back to it after a hit
        // has replaced m_tz.
        m_tz = m_loadedTz = place->tz.value_or(QString());
        m_loaded = true;
    } else {
        // m_loaded stays false and the fields stay untouched, which keeps PlaceEditor's Save off.
        m_loadFailed = true;
        m_frame->setError(DayEditPaths::loadFailure(m_store));
    }
    fillTypes();
    refresh();
    emit loaded();
}

void PlaceSheet::showTimeZone(const QString &shown) const
{
    m_tzLine->setText(shown);
    // The label sits in one of the frame's several form layouts, so each is asked for it. Hiding
    // the whole row also hides its caption, which hiding m_tzLine alone would leave standing.
    for (QFormLayout *form : m_frame->findChildren<QFormLayout *>()) {
        if (form->indexOf(m_tzLine) >= 0)
            form->setRowVisible(m_tzLine, !shown.isEmpty());
    }
}

void PlaceSheet::fillTypes()
{
    fillTypePicker(m_typePicker, m_types, m_type);
}

void PlaceSheet::fillTypePicker(QComboBox *picker, const QStringList &types, const QString &current)
{
    picker->clear();
    picker->addItem(L10n::t("TBD"), QStringLiteral("TBD"));
    for (const QString &type : types) {
        // "TBD" already stands first, so a list that names it too does not show it twice.
        if (type != QLatin1String("TBD"))
            picker->addItem(L10n::t(type), type);
    }
    // With types "A" and "B" and the current type "C", the picker lists TBD, A, B, C and chooses
    // index 3.
    if (picker->findData(current) < 0)
        picker->addItem(L10n::t(current), current);
    picker->setCurrentIndex(picker->findData(current));
}

QList<QPushButton *> PlaceSheet::resultRows() const
{
    QList<QPushButton *> rows;
    for (int i = 0; i < m_resultRows->count(); ++i)
        rows.append(qobject_cast<QPushButton *>(m_resultRows->itemAt(i)->widget()));
    return rows;
}

void PlaceSheet::use(const PlaceResult &hit)
{
    m_picked = hit;
    // setText() does not emit textEdited, so filling the fields here does not set off the
    // dropPicked() that PlaceEditor ties to typing.
    m_venue->setText(venueOf(hit));
    m_city->setText(hit.city.value_or(QString()));
    m_address->setText(hit.address.value_or(QString()));
    if (hit.tz)
        m_tz = *hit.tz;
    m_query->clear();
    m_search->clear();
    refresh();
}

void PlaceSheet::dropPicked()
{
    // PlaceEditor calls this on every edit of the three fields; only the first edit after a pick
    // finds something to drop. The texts stay as they are.
    if (!m_picked)
        return;
    m_picked.reset();
    m_tz = m_loadedTz;
    refresh();
}

QJsonObject PlaceSheet::payload() const
{
    return payload(m_type, m_venue->text(), m_city->text(), m_address->text(), m_picked);
}

PlaceEditor::PlaceEditor(AppStore &store, QWidget *parent) : PlaceSheet(store, L10n::t("Place & day type"), parent)
{
    buildForm(nullptr, Fs::caption(), QString());
    // A hit's coordinates belong to the hit's place; a place typed over it is another one.
    for (QLineEdit *field : {m_venue, m_city, m_address})
        connect(field, &QLineEdit::textEdited, this, &PlaceEditor::dropPicked);
    m_frame->setOnSave([this] { save(); });
    // refresh() is pure virtual in PlaceSheet, so the first call has to wait for this constructor.
    // m_loaded is still false, so the sheet starts with its form and Save disabled until take()
    // runs.
    refresh();
}

QCoro::Task<> PlaceEditor::start()
{
    AppStore &store = m_store;
    // Without a tour and a day there is no path to load from, which counts as a failed load.
    if (!store.selectedTourID() || !store.selectedDate()) {
        m_loadFailed = true;
        refresh();
        co_return;
    }
    // The sheet can be deleted while the fetch is pending, so no member may be touched after
    // co_await until self has been checked.
    QPointer<PlaceEditor> self = this;
    const QString path = DayEditPaths::day(*store.selectedTourID(), *store.selectedDate(), QStringLiteral("/place"));
    std::optional<PlaceData> place = co_await store.fetch<PlaceData>(path);
    if (!self)
        co_return;
    // With no fallback types, a day that names none offers only "TBD" and its current type.
    take(place, QStringList());
}

void PlaceEditor::refresh()
{
    showTimeZone(m_tz);
    // Nothing can be saved over a place that was never loaded.
    m_frame->setCanSave(m_loaded && !m_loadFailed);
    m_frame->setFormEnabled(m_loaded && !m_loadFailed);
    // Removing the handler as well leaves the frame with no way to call save() after a failed
    // load.
    if (m_loadFailed)
        m_frame->setOnSave(nullptr);
}

QCoro::Task<> PlaceEditor::save()
{
    AppStore &store = m_store;
    // save() is public and can run without the button, so it repeats the conditions of refresh().
    // isBusy() drops a second save while the first is still being written.
    if (!store.selectedTourID() || !store.selectedDate() || !m_loaded || m_loadFailed || m_frame->isBusy())
        co_return;
    const QString path = DayEditPaths::day(*store.selectedTourID(), *store.selectedDate(), QStringLiteral("/place"));
    // payload() is read before the write starts, so later edits do not reach this request. Nothing
    // uses the sheet after the await, so no QPointer check is needed here.
    co_await m_frame->write(store, path, QStringLiteral("POST"), payload(), SheetFrame::Reload::dayAndDays);
}
