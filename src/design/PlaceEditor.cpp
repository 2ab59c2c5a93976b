#include "design/PlaceEditor.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/DayEditPaths.h"
#include "core/PlaceSearch.h"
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


QPushButton *PlaceEditor::resultRow(const PlaceResult &hit, const QFont &secondFont)
{
    auto *row = new QPushButton;
    row->setFlat(true);
    row->setAutoDefault(false);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 2px 0; }"));
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(0);
    QLabel *title = RBWidgets::textLabel(hit.label.value_or(hit.name.value_or(QString())), false, row);
    title->setFont(Fs::weighted(Fs::body(), QFont::Medium));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);
    if (hit.sub || hit.address) {
        QLabel *second = RBWidgets::textLabel(hit.sub.value_or(hit.address.value_or(QString())), false, row);
        second->setFont(secondFont);
        RBWidgets::setForeground(second, RB::secondaryLabel());
        second->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(second);
    }
    row->setMinimumHeight(column->sizeHint().height());
    // Read as it shows: the place, then its second line (two hits of one name differ there).
    const QString first = hit.label.value_or(hit.name.value_or(QString()));
    const QString second = hit.sub.value_or(hit.address.value_or(QString()));
    row->setAccessibleName(second.isEmpty() ? first : first + QStringLiteral(", ") + second);
    return row;
}

QString PlaceEditor::venueOf(const PlaceResult &hit)
{
    return hit.kind == QLatin1String("city") ? QString() : hit.name.value_or(hit.label.value_or(QString()));
}

QJsonObject PlaceEditor::payload(const QString &type, const QString &venue, const QString &city, const QString &address,
                                 const std::optional<PlaceResult> &picked)
{
    QJsonObject body{
        {QStringLiteral("type"), type == QLatin1String("TBD") ? QString() : type},
        {QStringLiteral("venue"), venue},
        {QStringLiteral("city"), city},
        {QStringLiteral("address"), address},
    };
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

PlaceForm PlaceForm::build(SheetFrame *frame, QWidget *underQuery)
{
    PlaceForm form;
    form.typePicker = new QComboBox;
    form.typePicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    form.typePicker->setMinimumContentsLength(12);
    frame->form()->addRow(L10n::t("Day type"), form.typePicker);

    QFormLayout *searchForm = frame->addSection(L10n::t("Search place"));
    form.query = new QLineEdit;
    form.query->setPlaceholderText(L10n::t("Venue, hotel or city"));
    form.query->setAccessibleName(L10n::t("Venue, hotel or city"));
    RBSearchField::searchOnly(form.query); // Return searches; it never saves the place
    searchForm->addRow(form.query);
    if (underQuery)
        searchForm->addRow(underQuery);
    form.results = new QWidget;
    form.resultRows = new QVBoxLayout(form.results);
    form.resultRows->setContentsMargins(0, 0, 0, 0);
    form.resultRows->setSpacing(2);
    searchForm->addRow(form.results);

    QFormLayout *place = frame->addSection(L10n::t("Place"));
    place->addRow(L10n::t("Venue"), form.venue = new QLineEdit);
    place->addRow(L10n::t("City"), form.city = new QLineEdit);
    place->addRow(L10n::t("Address"), form.address = new QLineEdit);
    form.tzLine = RBWidgets::textLabel(QString(), false);
    place->addRow(L10n::t("Time zone"), form.tzLine);
    place->addRow(SheetFrame::hint(L10n::t("Empty fields remove the place.")));
    return form;
}

void PlaceForm::showHits(const QList<PlaceResult> &hits, const QFont &secondFont, const QString &toolTip,
                         const std::function<void(const PlaceResult &)> &use) const
{
    while (QLayoutItem *item = resultRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const PlaceResult &hit : hits) {
        QPushButton *row = PlaceEditor::resultRow(hit, secondFont);
        if (!toolTip.isEmpty())
            row->setToolTip(toolTip);
        QObject::connect(row, &QPushButton::clicked, row, [use, hit] { use(hit); });
        resultRows->addWidget(row);
    }
    results->setVisible(!hits.isEmpty());
}

void PlaceForm::show(const PlaceData &place) const
{
    venue->setText(place.venue.value_or(QString()));
    city->setText(place.city.value_or(QString()));
    address->setText(place.address.value_or(QString()));
}

void PlaceForm::fill(const PlaceResult &hit, QString &tz) const
{
    venue->setText(PlaceEditor::venueOf(hit));
    city->setText(hit.city.value_or(QString()));
    address->setText(hit.address.value_or(QString()));
    if (hit.tz)
        tz = *hit.tz;
}

void PlaceForm::showTimeZone(SheetFrame *frame, const QString &shown) const
{
    tzLine->setText(shown);
    for (QFormLayout *form : frame->findChildren<QFormLayout *>()) {
        if (form->indexOf(tzLine) >= 0)
            form->setRowVisible(tzLine, !shown.isEmpty());
    }
}

PlaceEditor::PlaceEditor(AppStore &store, QWidget *parent) : RBFirstShow<QDialog>(parent), m_store(store)
{
    m_frame = new SheetFrame(this, L10n::t("Place & day type"), L10n::t("Save"));
    m_search = new PlaceSearch(store, this);
    m_form = PlaceForm::build(m_frame);
    connect(m_form.typePicker, &QComboBox::activated, this,
            [this](int index) { m_type = m_form.typePicker->itemData(index).toString(); });
    connect(m_form.query, &QLineEdit::textChanged, m_search, &PlaceSearch::setQuery);
    connect(m_search, &PlaceSearch::resultsChanged, this, &PlaceEditor::showResults);
    // A hit's coordinates belong to the hit's place; a place typed over it is another one.
    for (QLineEdit *field : {m_form.venue, m_form.city, m_form.address})
        connect(field, &QLineEdit::textEdited, this, &PlaceEditor::dropPicked);

    m_frame->setOnSave([this] { save(); });
    fillTypes();
    showResults();
    refresh();
}

QCoro::Task<> PlaceEditor::start()
{
    AppStore &store = m_store;
    if (!store.selectedTourID() || !store.selectedDate()) {
        m_loadFailed = true;
        refresh();
        co_return;
    }
    QPointer<PlaceEditor> self = this;
    const QString path = DayEditPaths::day(*store.selectedTourID(), *store.selectedDate(), QStringLiteral("/place"));
    std::optional<PlaceData> place = co_await store.fetch<PlaceData>(path);
    if (!self)
        co_return;
    if (place) {
        m_type = place->type.value_or(QStringLiteral("TBD"));
        m_types = place->dayTypes.value_or(QStringList());
        m_form.show(*place);
        m_tz = m_loadedTz = place->tz.value_or(QString());
        m_loaded = true;
    } else {
        m_loadFailed = true;
        m_frame->setError(DayEditPaths::loadFailure(store));
    }
    fillTypes();
    refresh();
    emit loaded();
}

void PlaceEditor::fillTypes()
{
    fillTypePicker(m_form.typePicker, m_types, m_type);
}

void PlaceEditor::fillTypePicker(QComboBox *picker, const QStringList &types, const QString &current)
{
    picker->clear();
    picker->addItem(L10n::t("TBD"), QStringLiteral("TBD"));
    for (const QString &type : types) {
        if (type != QLatin1String("TBD"))
            picker->addItem(L10n::t(type), type);
    }
    if (picker->findData(current) < 0)
        picker->addItem(L10n::t(current), current);
    picker->setCurrentIndex(picker->findData(current));
}

void PlaceEditor::showResults()
{
    m_form.showHits(m_search->results(), Fs::caption(), QString(), [this](const PlaceResult &hit) { use(hit); });
}

QList<QWidget *> PlaceEditor::resultRows() const
{
    QList<QWidget *> rows;
    for (int i = 0; i < m_form.resultRows->count(); ++i)
        rows.append(m_form.resultRows->itemAt(i)->widget());
    return rows;
}

void PlaceEditor::use(const PlaceResult &hit)
{
    m_picked = hit;
    m_form.fill(hit, m_tz);
    m_form.query->clear();
    m_search->clear();
    refresh();
}

void PlaceEditor::dropPicked()
{
    if (!m_picked)
        return;
    m_picked.reset();
    m_tz = m_loadedTz;
    refresh();
}

QJsonObject PlaceEditor::payload() const
{
    return payload(m_type, m_form.venue->text(), m_form.city->text(), m_form.address->text(), m_picked);
}

void PlaceEditor::refresh()
{
    m_form.showTimeZone(m_frame, m_tz);
    // Nothing can be saved over a place that was never loaded.
    m_frame->setCanSave(m_loaded && !m_loadFailed);
    m_frame->setFormEnabled(m_loaded && !m_loadFailed);
    if (m_loadFailed)
        m_frame->setOnSave(nullptr);
}

QCoro::Task<> PlaceEditor::save()
{
    AppStore &store = m_store;
    if (!store.selectedTourID() || !store.selectedDate() || !m_loaded || m_loadFailed || m_frame->isBusy())
        co_return;
    const QString path = DayEditPaths::day(*store.selectedTourID(), *store.selectedDate(), QStringLiteral("/place"));
    co_await m_frame->write(store, path, QStringLiteral("POST"), payload(), SheetFrame::Reload::dayAndDays);
}
