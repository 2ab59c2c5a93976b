#include "plan/views/PlanPlaceSheet.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "days/DayEditPaths.h"
#include "days/PlaceEditor.h"
#include "days/PlaceSearch.h"
#include "days/SheetFrame.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBProgressSpinner.h"
#include "design/RBWidgets.h"
#include "plan/PlanModel.h"
#include "plan/PlanRoutingWrites.h"
#include "plan/views/PlanPieces.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>


PlanPlaceSheet::PlanPlaceSheet(AppStore &store, const QString &date, QWidget *parent)
    : QDialog(parent), m_store(store), m_date(date)
{
    setObjectName(QStringLiteral("placeSheet"));
    m_frame = new SheetFrame(this, L10n::t("Place & day type") + QStringLiteral(" · ") + DayFormat::shortText(date),
                             L10n::t("Save"));
    m_search = new PlaceSearch(store, this);
    m_search->setDay(date);

    m_typePicker = new QComboBox;
    m_typePicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_typePicker->setMinimumContentsLength(12);
    m_frame->form()->addRow(L10n::t("Day type"), m_typePicker);
    connect(m_typePicker, &QComboBox::activated, this,
            [this](int index) { m_type = m_typePicker->itemData(index).toString(); });

    QFormLayout *searchForm = m_frame->addSection(L10n::t("Search place"));
    m_query = new QLineEdit;
    m_query->setPlaceholderText(L10n::t("Venue, hotel or city"));
    m_query->setAccessibleName(L10n::t("Venue, hotel or city"));
    searchForm->addRow(m_query);
    m_statusRow = new QWidget;
    auto *status = new QHBoxLayout(m_statusRow);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(6);
    m_spinner = new RBProgressSpinner(RBControlSize::Small);
    status->addWidget(m_spinner);
    m_status = RBWidgets::textLabel(QString(), true);
    m_status->setFont(Fs::callout());
    RBWidgets::setForeground(m_status, RB::secondaryLabel());
    status->addWidget(m_status, 1);
    searchForm->addRow(m_statusRow);
    m_results = new QWidget;
    m_resultRows = new QVBoxLayout(m_results);
    m_resultRows->setContentsMargins(0, 0, 0, 0);
    m_resultRows->setSpacing(2);
    searchForm->addRow(m_results);
    connect(m_query, &QLineEdit::textChanged, m_search, &PlaceSearch::setQuery);
    connect(m_query, &QLineEdit::textChanged, this, &PlanPlaceSheet::refresh);
    connect(m_search, &PlaceSearch::resultsChanged, this, &PlanPlaceSheet::showResults);
    connect(m_search, &PlaceSearch::searchingChanged, this, &PlanPlaceSheet::refresh);

    QFormLayout *place = m_frame->addSection(L10n::t("Place"));
    place->addRow(L10n::t("Venue"), m_venue = new QLineEdit);
    place->addRow(L10n::t("City"), m_city = new QLineEdit);
    place->addRow(L10n::t("Address"), m_address = new QLineEdit);
    m_tzLine = RBWidgets::textLabel(QString(), false);
    m_tzLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    place->addRow(L10n::t("Time zone"), m_tzLine);
    place->addRow(SheetFrame::hint(L10n::t("Empty fields remove the place.")));
    m_retry = SheetFrame::formButton(L10n::t("Try again"));
    m_retry->hide();
    SheetFrame::addWide(m_frame->form(), m_retry);
    connect(m_retry, &QPushButton::clicked, this, [this] { load(); });

    m_frame->setOnSave([this] { save(); });
    fillTypes();
    showResults();
    refresh();
}

void PlanPlaceSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        load();
    }
}

QCoro::Task<> PlanPlaceSheet::load()
{
    AppStore &store = m_store;
    const std::optional<QString> base = PlanModel::base(store);
    if (!base)
        co_return;
    QPointer<PlanPlaceSheet> self = this;
    m_loadFailed = false;
    m_frame->setError(std::nullopt);
    refresh();
    std::optional<PlaceData> place =
        co_await store.fetch<PlaceData>(*base + PlanRoutingWrites::dayPath(m_date, QStringLiteral("place")));
    if (!self)
        co_return;
    if (place) {
        m_type = place->type.value_or(QStringLiteral("TBD"));
        if (place->dayTypes)
            m_types = *place->dayTypes;
        else if (const auto &overview = PlanModel::shared().overview())
            m_types = overview->dayTypes;
        else
            m_types.clear();
        m_venue->setText(place->venue.value_or(QString()));
        m_city->setText(place->city.value_or(QString()));
        m_address->setText(place->address.value_or(QString()));
        m_tz = place->tz.value_or(QString());
        m_loaded = true;
    } else {
        m_loadFailed = true;
        m_frame->setError(DayEditPaths::loadFailure(store));
    }
    fillTypes();
    refresh();
    emit loaded();
}

void PlanPlaceSheet::fillTypes()
{
    PlaceEditor::fillTypePicker(m_typePicker, m_types, m_type);
}

void PlanPlaceSheet::showResults()
{
    while (QLayoutItem *item = m_resultRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const PlanPlaceHit &hit : m_search->results()) {
        QPushButton *row = PlaceEditor::resultRow(hit, Fs::callout());
        row->setToolTip(L10n::t("Use this place"));
        connect(row, &QPushButton::clicked, this, [this, hit] { use(hit); });
        m_resultRows->addWidget(row);
    }
    m_results->setVisible(!m_search->results().isEmpty());
    refresh();
}

QList<QPushButton *> PlanPlaceSheet::resultRows() const
{
    QList<QPushButton *> rows;
    for (int i = 0; i < m_resultRows->count(); ++i)
        rows << qobject_cast<QPushButton *>(m_resultRows->itemAt(i)->widget());
    return rows;
}

void PlanPlaceSheet::use(const PlanPlaceHit &hit)
{
    m_picked = hit;
    m_venue->setText(PlaceEditor::venueOf(hit));
    m_city->setText(hit.city.value_or(QString()));
    m_address->setText(hit.address.value_or(QString()));
    if (hit.tz)
        m_tz = *hit.tz;
    m_query->clear();
    m_search->clear();
    refresh();
}

QJsonObject PlanPlaceSheet::payload() const
{
    return PlaceEditor::payload(m_type, m_venue->text(), m_city->text(), m_address->text(), m_picked);
}

void PlanPlaceSheet::refresh()
{
    const bool searching = m_search->searching();
    const bool longQuery = PlaceSearch::trimmed(m_query->text()).size() >= PlaceSearch::minimumLength;
    m_spinner->setVisible(searching);
    if (searching)
        m_status->setText(L10n::t("Searching…"));
    else if (m_search->results().isEmpty() && longQuery)
        m_status->setText(L10n::t("No places found. Enter the place below."));
    else
        m_status->clear();
    m_statusRow->setVisible(!m_status->text().isEmpty());

    m_tzLine->setText(QString(m_tz).replace(QLatin1Char('_'), QLatin1Char(' ')));
    for (QFormLayout *form : m_frame->findChildren<QFormLayout *>()) {
        if (form->indexOf(m_tzLine) >= 0)
            form->setRowVisible(m_tzLine, !m_tz.isEmpty());
    }
    m_retry->setVisible(m_loadFailed);
    m_frame->setCanSave(m_loaded);
    for (QWidget *field : {static_cast<QWidget *>(m_typePicker), static_cast<QWidget *>(m_query),
                           static_cast<QWidget *>(m_venue), static_cast<QWidget *>(m_city), static_cast<QWidget *>(m_address)})
        field->setEnabled(m_loaded);
}

QCoro::Task<> PlanPlaceSheet::save()
{
    if (!m_loaded || m_frame->isBusy() || !PlanModel::base(m_store))
        co_return;
    AppStore &store = m_store;
    QPointer<PlanPlaceSheet> self = this;
    m_frame->setBusy(true);
    const std::optional<QString> error = co_await PlanRoutingWrites::send(
        store, PlanRoutingWrites::dayPath(m_date, QStringLiteral("place")), payload());
    if (!self)
        co_return;
    m_frame->setBusy(false);
    if (error) {
        m_frame->setError(error);
        co_return;
    }
    m_frame->dismiss();
}
