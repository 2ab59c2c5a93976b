/*
 * Loads a tour's guest ticket limits into editable rows and sends the edits back. The constructor
 * builds three stacked pages and starts load(); its answer goes through use(), which fills the
 * draft first and then the default field and show rows from it. Typing writes into m_draft and
 * calls refreshBar(), so the save bar follows the draft. save() posts the draft's body, passes the
 * reply through use() again and reloads the shared guests model. A tour change runs clear() and
 * then loadWhenManaged(), and the m_generation counter keeps answers begun before it out of the
 * new draft.
 */
#include "guests/views/GuestsLimitsPane.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBInlineMessage.h"
#include "design/RBLabel.h"
#include "design/RBLoading.h"
#include "design/RBPageHeader.h"
#include "design/RBReadableColumn.h"
#include "design/RBSaveBar.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBWidgets.h"
#include "guests/GuestsModel.h"
#include "guests/GuestsText.h"
#include "design/RBDivider.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>

namespace {

QLineEdit *numberField(const QString &placeholder)
{
    auto *field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setAlignment(Qt::AlignRight);
    QFont font = Fs::body();
    field->setFont(font);
    // The width follows the text scale so that all limit fields line up at the right edge: where
    // scaled(13) gives 13, the product is 84.5 before rounding.
    field->setFixedWidth(Fs::round(Fs::scaled(13) * 6.5));
    return field;
}

} // namespace

GuestsLimitsPane::GuestsLimitsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("guestsLimits"));
    rbCanvas(this);
    m_pages = new QStackedLayout(this);
    m_loading = new RBLoading(L10n::t("Loading limits…"));
    m_failedPage = new QWidget;
    {
        auto *failed = RBBox::column(m_failedPage, 12, {24, 24, 24, 24});
        failed->addWidget(new RBInlineMessage(L10n::t("The ticket limits could not be loaded."), RBTone::Warning));
        auto *retry = new QPushButton(L10n::t("Try again"));
        retry->setObjectName(QStringLiteral("retry"));
        RBSecondaryButtonStyle::shared()->apply(retry);
        connect(retry, &QPushButton::clicked, this, [this] { load(); });
        failed->addWidget(retry, 0, Qt::AlignLeft);
        failed->addStretch();
    }

    m_content = new QWidget;
    auto *outer = RBBox::column(m_content, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rbCanvas(scroll->viewport());
    auto *column = new QWidget;
    auto *col = RBBox::column(column, 16, {24, 24, 24, 24});

    auto *header = new QWidget;
    auto *head = RBBox::column(header, 8, {0, 0, 0, 4});
    m_header = head;
    refreshHeader();
    head->addWidget(DayUi::label(L10n::t("Ticket limit for each show. Empty or 0 means no limit."), Fs::callout(),
                                 DayUi::Tone::Secondary, true));
    col->addWidget(header);

    auto *defaultRow = new QWidget;
    auto *line = RBBox::row(defaultRow, 12);
    line->addWidget(DayUi::label(L10n::t("Default for shows without their own limit"), Fs::body(), DayUi::Tone::Primary, true), 1);
    m_default = numberField(L10n::t("no limit"));
    m_default->setAccessibleName(L10n::t("Default for shows without their own limit"));
    // textEdited fires for the user's typing but not for setText() or clear(), so filling the
    // field from code never writes back into the draft. The new default becomes the placeholder of
    // every show field: after typing 4, shows with an empty field display 4, while those with a
    // number of their own keep showing it.
    connect(m_default, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.def = text;
        for (QLineEdit *field : std::as_const(m_fields))
            field->setPlaceholderText(text.isEmpty() ? L10n::t("no limit") : text);
        refreshBar();
    });
    line->addWidget(m_default);
    col->addWidget(new RBCard(L10n::t("All shows"), QStringLiteral("square.stack"), 16, defaultRow));

    auto *shows = new QWidget;
    m_showRows = RBBox::column(shows, 0);
    col->addWidget(new RBCard(L10n::t("Shows"), QStringLiteral("calendar"), 16, shows));
    col->addStretch(1);
    scroll->setWidget(new RBReadableColumn(column));
    outer->addWidget(scroll, 1);
    m_saveBar = new RBSaveBar(L10n::t("Save"), [this] { save(); });
    // The button keeps its own width at the trailing side while no status line shows.
    if (auto *row = qobject_cast<QHBoxLayout *>(m_saveBar->layout()))
        row->insertStretch(0, 0);
    outer->addWidget(m_saveBar);

    // A stacked layout shows the first page added to it, so the pane opens on the loading page and
    // stays there when load() finds no selected tour.
    for (QWidget *page : {m_loading, m_failedPage, m_content})
        m_pages->addWidget(page);
    connect(&store, &AppStore::selectedTourIDChanged, this, [this] {
        clear(); // never show, nor save, one tour's limits under another
        // A tour the user doesn't manage has no limits to read: its shows come first and say
        // so, and the list then leaves the limits.
        m_waitsForShows = true;
        loadWhenManaged();
    });
    connect(&GuestsModel::shared(), &GuestsModel::loadedChanged, this, &GuestsLimitsPane::loadWhenManaged);
    refreshBar();
    load();
}

QString GuestsLimitsPane::page() const
{
    return RBWidgets::shownPage(m_pages, {{m_loading, "loading"}, {m_failedPage, "failed"}}, "limits");
}

// The title lives in slot 0 of m_header, with the explanatory label below it. On the first call
// the layout is still empty, so nothing is taken out; later calls swap slot 0 and leave the label
// alone. takeAt() hands over the layout item but not its widget, hence the two separate deletions.
void GuestsLimitsPane::refreshHeader()
{
    if (QLayoutItem *old = m_header->takeAt(0)) {
        if (old->widget())
            old->widget()->deleteLater();
        delete old;
    }
    const std::optional<Tour> tour = m_store.selectedTour();
    m_header->insertWidget(0, new RBPageHeader(L10n::t("Limits per show"), tour ? std::optional(tour->name) : std::nullopt));
}

// Raising m_generation makes an answer still under way fail its check in load() or save(). The
// maps are emptied together with the rows, so limitField() and row() return null instead of
// pointers to removed widgets. With draft.data gone, the next load() shows its loading or failed
// page again.
void GuestsLimitsPane::clear()
{
    refreshHeader();
    ++m_generation;
    m_draft = GuestsLimitsDraft();
    m_default->clear();
    m_fields.clear();
    m_rows.clear();
    DayUi::clear(m_showRows);
    m_error.reset();
    m_failed = false;
    m_pages->setCurrentWidget(m_loading);
    refreshBar();
}

// Runs at the tour change and at each loadedChanged, and goes on only when the model has finished
// loading this very tour; until then m_waitsForShows stays set for the next signal. Dropping the
// flag before load() gives one read per tour change, however often the model reloads later. When
// the shows say the user is no manager, nothing is read and the loading page stays.
void GuestsLimitsPane::loadWhenManaged()
{
    const GuestsModel &model = GuestsModel::shared();
    const auto &days = model.days();
    if (!m_waitsForShows || model.tourID() != m_store.selectedTourID() || model.loading() || !model.loaded())
        return;
    m_waitsForShows = false;
    if (!days || days->manager)
        load(); // without the shows the read says itself whether it failed
}

QCoro::Task<> GuestsLimitsPane::load()
{
    if (!m_store.selectedTourID())
        co_return;
    // The pane can be destroyed while the request runs, so after the wait the guarded pointer is
    // tested before any member is touched. The tour is copied for the same reason: it is compared
    // with the selection as it stands then.
    QPointer<GuestsLimitsPane> self = this;
    const quint64 generation = ++m_generation;
    const QString tour = *m_store.selectedTourID();
    m_failed = false;
    // Limits already on screen stay there during a repeated read, and also when that read fails;
    // the loading and failed pages are for a pane that has no data yet.
    if (!m_draft.data)
        m_pages->setCurrentWidget(m_loading);
    const std::optional<GuestsLimits> limits = co_await m_store.fetch<GuestsLimits>(
        *GuestsModel::base(m_store) + QStringLiteral("/guest-limits"), QStringLiteral("guest-limits-") + tour);
    // A newer load() or a clear() has raised the counter by now, so of two overlapping reads only
    // the later one gets through. A dropped answer doesn't emit loaded(), whereas a failed one
    // does.
    if (!self || generation != m_generation || m_store.selectedTourID() != tour)
        co_return;
    if (limits) {
        use(*limits);
    } else if (!m_draft.data) {
        m_failed = true;
        m_pages->setCurrentWidget(m_failedPage);
    }
    emit loaded();
}

// The draft must be filled first: the default field and the rows, including their placeholders,
// are read from it.
void GuestsLimitsPane::use(const GuestsLimits &limits)
{
    m_draft.use(limits);
    m_default->setText(m_draft.def);
    rebuildRows();
    m_pages->setCurrentWidget(m_content);
    refreshBar();
}

void GuestsLimitsPane::rebuildRows()
{
    DayUi::clear(m_showRows);
    m_fields.clear();
    m_rows.clear();
    const QList<GuestsLimitDay> days = m_draft.data ? m_draft.data->days : QList<GuestsLimitDay>();
    for (qsizetype i = 0; i < days.size(); ++i) {
        const GuestsLimitDay &day = days.at(i);
        if (i > 0)
            m_showRows->addWidget(new RBDivider);
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("limitRow"));
        auto *line = RBBox::row(row, 12, {0, 8, 0, 8});
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        QFont dateFont = Fs::weighted(Fs::body(), QFont::Medium);
        QLabel *date = DayUi::label(GuestsText::shortDay(day.date), dateFont);
        if (day.date == DayFormat::todayISO())
            RBWidgets::setForeground(date, RB::accent());
        text->addWidget(date);
        const QString place = GuestsLimitsDraft::placeLine(day);
        if (!place.isEmpty()) {
            // Wraps in a narrow window rather than losing the capacity at its end.
            QLabel *placeLabel = DayUi::label(place, Fs::callout(), DayUi::Tone::Secondary, true);
            placeLabel->setToolTip(place);
            text->addWidget(placeLabel);
        }
        line->addLayout(text, 1);
        line->addSpacing(8);
        auto *tickets = new RBLabel(GuestsLimitsDraft::ticketText(day), QStringLiteral("ticket"));
        tickets->setFont(Fs::callout());
        tickets->setToolTip(L10n::t("Tickets approved") + QStringLiteral(" (") + L10n::t("waiting") + QLatin1Char(')'));
        RBWidgets::setForeground(tickets, RB::secondaryLabel());
        line->addWidget(tickets);
        QLineEdit *field = numberField(m_draft.def.isEmpty() ? L10n::t("no limit") : m_draft.def);
        // A show without an entry in the draft gives an empty string, which lets the placeholder
        // with the default show through.
        field->setText(m_draft.values.value(day.date));
        // Readers hear which show the limit is for.
        field->setAccessibleName(place.isEmpty() ? GuestsText::shortDay(day.date)
                                                 : GuestsText::shortDay(day.date) + QStringLiteral(" · ") + place);
        // The handler outlives this function and its local list of days, so it keeps its own copy
        // of the date instead of the reference.
        const QString key = day.date;
        connect(field, &QLineEdit::textEdited, this, [this, key](const QString &value) {
            m_draft.values.insert(key, value);
            refreshBar();
        });
        line->addWidget(field);
        if (day.status == QLatin1String("cancelled"))
            RBWidgets::setOpacity(row, 0.55);
        m_showRows->addWidget(row);
        m_fields.insert(day.date, field);
        m_rows.insert(day.date, row);
    }
}

void GuestsLimitsPane::refreshBar()
{
    m_saveBar->setBusy(m_busy);
    m_saveBar->setError(m_error);
    m_saveBar->setCanSave(m_draft.dirty());
}

// m_busy turns away a second save from the moment of sending until the model's reload is over, not
// just until the reply arrives.
QCoro::Task<> GuestsLimitsPane::save()
{
    if (!m_store.selectedTourID() || !m_draft.data || m_busy)
        co_return;
    QPointer<GuestsLimitsPane> self = this;
    // Taken out of the pane beforehand, because the reload further down runs even when the pane
    // has gone during the write.
    AppStore &store = m_store;
    const quint64 generation = m_generation;
    m_busy = true;
    m_error.reset();
    refreshBar();
    const AppStore::Written<QByteArray> sent =
        co_await store.write<QByteArray>(*GuestsModel::base(store) + QStringLiteral("/guest-limits"), QStringLiteral("POST"), m_draft.body());
    if (sent.error) {
        if (self) {
            m_busy = false;
            m_error = sent.error;
            refreshBar();
        }
        co_return;
    }
    // A coroutine may not wait inside a catch block, so the handler only sets this flag and load()
    // follows at the end. The reply is used only if no load() or clear() has come in between;
    // otherwise it could overwrite newer limits or land under another tour.
    bool readBack = false;
    if (self && generation == m_generation) {
        try {
            use(Json::decode<GuestsLimits>(*sent.value));
        } catch (const Json::DecodeError &) {
            // Saved all the same: read the limits again rather than offer to send them twice.
            readBack = true;
        }
    }
    GuestsModel::shared().setToast(L10n::t("Saved"));
    co_await GuestsModel::shared().reload(store);
    // The reload is a second wait in which the pane can disappear, so the pointer is tested again
    // before the members are used.
    if (!self)
        co_return;
    m_busy = false;
    refreshBar();
    if (readBack)
        co_await load();
}
