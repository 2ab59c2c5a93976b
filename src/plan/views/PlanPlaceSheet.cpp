/*
 * Builds the sheet for the place of one tour day, loads what is stored and sends the edited fields
 * back. The constructor only sets up the form; load() runs when the sheet is first shown and hands
 * its result to take(). refresh() derives the status line, the retry button and the enabled fields
 * from the current state, and runs again whenever the query or the search state changes. save()
 * closes the sheet only when the send reports no error.
 */
#include "plan/views/PlanPlaceSheet.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/DayEditPaths.h"
#include "design/PlaceEditor.h"
#include "core/PlaceSearch.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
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
    : PlaceSheet(store, L10n::t("Place & day type") + QStringLiteral(" · ") + DayFormat::shortText(date), parent), m_scope(store),
      m_date(date)
{
    setObjectName(QStringLiteral("placeSheet"));
    // The sheet belongs to the tour it was opened on, so leaving that tour rejects it.
    m_scope.onLeave(this, [this] { reject(); });
    m_search->setDay(date);
    m_type = QStringLiteral("TBD");

    m_statusRow = new QWidget;
    auto *status = RBBox::row(m_statusRow, 6);
    m_spinner = new RBProgressSpinner(RBControlSize::Small);
    status->addWidget(m_spinner);
    m_status = RBWidgets::textLabel(QString(), true);
    m_status->setFont(Fs::callout());
    RBWidgets::setForeground(m_status, RB::secondaryLabel());
    status->addWidget(m_status, 1);
    buildForm(m_statusRow, Fs::callout(), L10n::t("Use this place"));
    m_tzLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(m_query, &QLineEdit::textChanged, this, &PlanPlaceSheet::refresh);
    connect(m_search, &PlaceSearch::searchingChanged, this, &PlanPlaceSheet::refresh);
    m_retry = SheetFrame::formButton(L10n::t("Try again"));
    m_retry->hide();
    SheetFrame::addWide(m_frame->form(), m_retry);
    connect(m_retry, &QPushButton::clicked, this, [this] { load(); });

    m_frame->setOnSave([this] { save(); });
    refresh();
}

QCoro::Task<> PlanPlaceSheet::load()
{
    AppStore &store = m_store;
    if (!m_scope.isCurrent())
        co_return;
    // The sheet can be deleted while the fetch is awaited; self turns null then, and no member may
    // be touched after that.
    QPointer<PlanPlaceSheet> self = this;
    m_loadFailed = false;
    m_frame->setError(std::nullopt);
    refresh();
    std::optional<PlaceData> place =
        co_await store.fetch<PlaceData>(m_scope.path(PlanRoutingWrites::dayPath(m_date, QStringLiteral("place"))));
    if (!self)
        co_return;
    // Without an overview the list of day types is empty.
    const auto &overview = PlanModel::shared().overview();
    take(place, overview ? overview->dayTypes : QStringList());
}

void PlanPlaceSheet::refresh()
{
    const bool searching = m_search->searching();
    // Counted without surrounding blanks, so a query that is empty or too short never brings up
    // the "no places" message.
    const bool longQuery = PlaceSearch::trimmed(m_query->text()).size() >= PlaceSearch::minimumLength;
    m_spinner->setVisible(searching);
    if (searching)
        m_status->setText(L10n::t("Searching…"));
    else if (m_search->results().isEmpty() && longQuery)
        m_status->setText(L10n::t("No places found. Enter the place below."));
    else
        m_status->clear();
    // The cleared text hides the whole row, spinner included.
    m_statusRow->setVisible(!m_status->text().isEmpty());

    // The replacement works on a copy: "America/New_York" shows as "America/New York" while m_tz
    // keeps the underscore.
    showTimeZone(QString(m_tz).replace(QLatin1Char('_'), QLatin1Char(' ')));
    m_retry->setVisible(m_loadFailed);
    m_frame->setCanSave(m_loaded);
    for (QWidget *field : {static_cast<QWidget *>(m_typePicker), static_cast<QWidget *>(m_query), static_cast<QWidget *>(m_venue),
                           static_cast<QWidget *>(m_city), static_cast<QWidget *>(m_address)})
        field->setEnabled(m_loaded);
}

QCoro::Task<> PlanPlaceSheet::save()
{
    // The busy check keeps a second save from starting while the first is still being sent.
    if (!m_loaded || m_frame->isBusy() || !m_scope.isBound())
        co_return;
    QPointer<PlanPlaceSheet> self = this;
    m_frame->setBusy(true);
    const std::optional<QString> error = co_await PlanRoutingWrites::send(
        m_scope, PlanRoutingWrites::dayPath(m_date, QStringLiteral("place")), payload());
    if (!self)
        co_return;
    m_frame->setBusy(false);
    if (error) {
        m_frame->setError(error);
        // After an error the sheet stays open and is no longer busy, so the user can save again.
        co_return;
    }
    m_frame->dismiss();
}
