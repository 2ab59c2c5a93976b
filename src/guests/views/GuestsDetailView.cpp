/*
 * Keeps the detail side of the guest list in step with the shared guests model. Signals from the
 * model and the store lead to slots that each handle one concern: keyChanged and loadDetail start
 * loading, refresh picks the page and its content, syncSheet and syncAlert open or close dialogs.
 * Most buttons just write to the model, and the screen follows from its signals. The constructor
 * runs the slots once after connecting them, so state set before the view existed is shown too.
 * Content is rebuilt only when its key changes; otherwise an open pane just receives new data.
 */
#include "guests/views/GuestsDetailView.h"

#include "design/RBBox.h"
#include "design/RBToast.h"
#include "design/Ask.h"
#include "app/Shortcuts.h"
#include "core/AppStore.h"
#include "core/TourScope.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/Fs.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "guests/GuestsDrafts.h"
#include "guests/GuestsModel.h"
#include "guests/views/GuestsCheckInView.h"
#include "guests/views/GuestsDayPane.h"
#include "guests/views/GuestsLimitsPane.h"
#include "guests/views/GuestsRequestEditor.h"
#include "guests/views/GuestsSettingsSheet.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>

namespace {

GuestsModel &model()
{
    return GuestsModel::shared();
}

// The button is made without a parent; it gets one when the constructor adds it to the toolbar's
// layout.
QToolButton *toolButton(const QString &title, const QString &symbol, const QString &help)
{
    auto *button = new QToolButton;
    button->setText(title);
    button->setIcon(RBSymbol::icon(symbol));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setToolTip(help);
    button->setAutoRaise(true);
    return button;
}

} // namespace

GuestsDetailView::GuestsDetailView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("guestsDetail"));
    rbCanvas(this);
    auto *column = RBBox::column(this, 0);

    m_toolbar = new QWidget;
    auto *bar = RBBox::row(m_toolbar, 8, {24, 8, 24, 0});
    // The stretch comes first and takes the spare width, which pushes the buttons to the trailing
    // end.
    bar->addStretch();
    m_settings = toolButton(L10n::t("Guest list settings"), QStringLiteral("gearshape"), L10n::t("Guest list settings"));
    connect(m_settings, &QToolButton::clicked, this, [] { model().setSheet(GuestsSheet::settings()); });
    m_doorList = toolButton(L10n::t("Door list"), QStringLiteral("printer"), L10n::t("Door list for the box office"));
    m_doorList->setPopupMode(QToolButton::InstantPopup);
    auto *doorMenu = new QMenu(m_doorList);
    doorMenu->addAction(L10n::t("Door list (PDF)"), this, [this] { downloadDoorList(QStringLiteral("pdf")); });
    doorMenu->addAction(L10n::t("Door list (CSV)"), this, [this] { downloadDoorList(QStringLiteral("csv")); });
    m_doorList->setMenu(doorMenu);
    const QKeySequence checkInKey(Qt::CTRL | Qt::Key_K);
    m_checkIn = toolButton(L10n::t("Check-in"), QStringLiteral("person.badge.shield.checkmark"),
                           Shortcuts::help(L10n::t("Check-in mode for the door"), checkInKey));
    m_checkIn->setCheckable(true);
    m_checkIn->setShortcut(checkInKey);
    // toggled also fires when code changes the checked state, which is why refreshToolbar blocks
    // signals while it copies the mode from the model.
    connect(m_checkIn, &QToolButton::toggled, this, [](bool on) { model().setCheckInMode(on); });
    m_add = new QPushButton(RBSymbol::icon(QStringLiteral("person.badge.plus")), L10n::t("Add guest"));
    RBPrimaryButtonStyle::shared()->apply(m_add);
    m_add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(m_add, &QPushButton::clicked, this, [] { model().setSheet(GuestsSheet::add()); });
    for (QWidget *item : {static_cast<QWidget *>(m_settings), static_cast<QWidget *>(m_doorList),
                          static_cast<QWidget *>(m_checkIn), static_cast<QWidget *>(m_add)})
        bar->addWidget(item);
    column->addWidget(m_toolbar);

    auto *pages = new QWidget;
    m_pages = new QStackedLayout(pages);
    m_blank = new QWidget;
    // The other states' pages (no show chosen, loading, failed) are made when they first come.
    m_host = new QWidget;
    RBBox::column(m_host);
    // The blank page goes in first, and a stacked layout makes its first page current, so nothing
    // else shows until refresh has decided.
    for (QWidget *page : {m_blank, m_host})
        m_pages->addWidget(page);
    column->addWidget(pages, 1);

    m_toast = new RBToast(&model(), &GuestsModel::toastChanged, [] { return GuestsModel::shared().toast(); },
                          [] { GuestsModel::shared().setToast(std::nullopt); }, this);

    // Qt calls slots in the order they were connected. On a new selection keyChanged therefore
    // asks for the data before refresh, connected further down, picks a page.
    connect(&model(), &GuestsModel::selectionChanged, this, &GuestsDetailView::keyChanged);
    // Two tours can have a show on the same date, so a change of tour has to be checked even when
    // the selection stays the same.
    connect(&store, &AppStore::selectedTourIDChanged, this, &GuestsDetailView::keyChanged);
    // Goes straight to loadDetail and past the key check, because here the same show is to be
    // fetched again.
    connect(&store, &AppStore::lastUpdateChanged, this, &GuestsDetailView::loadDetail);
    for (auto signal : {&GuestsModel::detailChanged, &GuestsModel::daysChanged, &GuestsModel::checkInChanged,
                        &GuestsModel::selectionChanged})
        connect(&model(), signal, this, &GuestsDetailView::refresh);
    connect(&model(), &GuestsModel::sheetChanged, this, &GuestsDetailView::syncSheet);
    connect(&model(), &GuestsModel::futureAskChanged, this, &GuestsDetailView::syncAlert);
    // The same order as for the signals: the load is requested first, then the page is chosen.
    keyChanged();
    refresh();
    syncSheet();
    syncAlert();
}

void GuestsDetailView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToolbar();
}

// Shows the tool buttons with their text if everything fits in one row, and otherwise reduces all
// of them to icons together. The add button keeps its text in both cases.
void GuestsDetailView::fitToolbar()
{
    // The text style is restored before measuring. Size hints taken from icon-only buttons would
    // be too small and make the full row seem to fit.
    const QList<QToolButton *> buttons{m_settings, m_doorList, m_checkIn};
    for (QToolButton *button : buttons)
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Starts with the bar's side margins, 24 + 24, and the add button; each shown tool button adds
    // its width and a gap of 8. With an add button of 120 and tools of 150, 110 and 100 this gives
    // 48 + 120 + 158 + 118 + 108 = 552.
    int needed = 48 + m_add->sizeHint().width();
    for (QToolButton *button : buttons) {
        // isHidden is true only for a button hidden on its own account. isVisible would be false
        // for all of them until the window is shown, and the sum would come out too small.
        if (!button->isHidden())
            needed += button->sizeHint().width() + 8;
    }
    if (needed <= width())
        return;
    for (QToolButton *button : buttons)
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// Names what should be loaded, as tour and selection: "t1|limits" for the limits of tour t1, "t1|"
// with nothing selected, and just "|" without a tour as well.
QString GuestsDetailView::taskKey() const
{
    const std::optional<GuestsSelection> &selection = model().selection();
    QString part;
    if (selection)
        part = selection->isDay() ? selection->date : QStringLiteral("limits");
    return m_store.selectedTourID().value_or(QString()) + QLatin1Char('|') + part;
}

// Returns the model's detail only if it belongs to the selected day. Right after a switch the
// model can still hold the previous show, which must not appear under the new selection.
std::optional<GuestsDayData> GuestsDetailView::current() const
{
    const std::optional<GuestsSelection> &selection = model().selection();
    const std::optional<GuestsDayData> &detail = model().detail();
    if (selection && selection->isDay() && detail && detail->date == selection->date)
        return detail;
    return std::nullopt;
}

// Starts a load when the tour or the selection has really changed. If one switch raises both
// signals, the second finds the same key and does not load again.
void GuestsDetailView::keyChanged()
{
    const QString key = taskKey();
    if (key == m_key)
        return;
    m_key = key;
    // The limits and an empty selection have no day to load, but their key is stored all the same,
    // so coming back to a day counts as a change.
    const std::optional<GuestsSelection> &selection = model().selection();
    if (selection && selection->isDay())
        loadDetail();
}

// Does not look at m_key, so the retry button and the store's updates can fetch the show that is
// already selected.
void GuestsDetailView::loadDetail()
{
    model().loadDetail(m_store); // runs on; the model drops an answer for another show
}

// Made on first use and then kept. Adding a page to a stack that already has one does not switch
// to it; refresh does that.
QWidget *GuestsDetailView::selectPage()
{
    if (!m_select) {
        m_select = new Placeholder(QStringLiteral("ticket"), L10n::t("Select a show"));
        m_pages->addWidget(m_select);
    }
    return m_select;
}

QWidget *GuestsDetailView::loadingPage()
{
    if (!m_loading) {
        m_loading = new RBLoading(L10n::t("Loading guests…"));
        m_pages->addWidget(m_loading);
    }
    return m_loading;
}

// A show whose list cannot be had says so and offers to try again, rather than loading for
// good.
QWidget *GuestsDetailView::failedPage()
{
    if (!m_failed) {
        m_failed = new QWidget;
        auto *failed = RBBox::column(m_failed, 12, {24, 24, 24, 24});
        failed->addWidget(new RBInlineMessage(L10n::t("The guest list of this show could not be loaded."), RBTone::Warning));
        auto *retry = new QPushButton(L10n::t("Try again"));
        retry->setObjectName(QStringLiteral("retry"));
        RBSecondaryButtonStyle::shared()->apply(retry);
        // Retrying only starts the load; the page changes when the model's signals reach refresh.
        connect(retry, &QPushButton::clicked, this, &GuestsDetailView::loadDetail);
        failed->addWidget(retry, 0, Qt::AlignLeft);
        failed->addStretch();
        m_pages->addWidget(m_failed);
    }
    return m_failed;
}

QString GuestsDetailView::page() const
{
    QWidget *currentPage = m_pages->currentWidget();
    if (currentPage == m_blank)
        return QStringLiteral("blank");
    if (currentPage == m_select)
        return QStringLiteral("select");
    if (currentPage == m_loading)
        return QStringLiteral("loading");
    if (currentPage == m_failed)
        return QStringLiteral("failed");
    // The remaining page is the host, named by the part of the content key before the colon:
    // "pane:" with a date gives "pane", and "limits" has no colon and is returned whole.
    return m_contentKey.section(QLatin1Char(':'), 0, 0);
}

// Works out a page and a content key from the model's state, then changes only what differs. The
// key stays empty for pages without content of their own, which also removes the content shown
// before.
void GuestsDetailView::refresh()
{
    const std::optional<GuestsSelection> &selection = model().selection();
    const std::optional<GuestsDayData> now = current();
    QString key;
    QWidget *page = m_host;
    if (!selection) {
        // Asking to select a show makes sense only when there are shows; while the day list is
        // missing or empty the page stays blank.
        const bool shows = model().days() && !model().days()->days.isEmpty();
        page = shows ? selectPage() : m_blank;
    } else if (!selection->isDay()) {
        key = QStringLiteral("limits");
    } else if (!now) {
        page = model().detailFailed() ? failedPage() : loadingPage();
    } else if (now->manager && model().checkInMode()) {
        // The date is part of the key, so another show gets a view of its own, and switching
        // check-in mode swaps the view for the same show.
        key = QStringLiteral("checkin:") + now->date;
    } else {
        key = QStringLiteral("pane:") + now->date;
    }
    // While the column is still hidden (its first build), the page first and then what it
    // holds: a page made current is laid out at once, and a filled pane laid out there, before
    // the window places the column, was only laid out again at its real width. On screen the
    // page shows once it holds its content.
    if (!isVisible())
        m_pages->setCurrentWidget(page);
    // With an unchanged key the widget stays, and with it its scroll position and whatever has
    // focus.
    if (key != m_contentKey) {
        if (m_content) {
            // Deleted once what replaces it has painted, not before.
            RBWidgets::retire(m_content);
            m_content = nullptr;
        }
        m_contentKey = key;
        if (key == QLatin1String("limits"))
            m_content = new GuestsLimitsPane(m_store);
        else if (key.startsWith(QLatin1String("checkin:")))
            m_content = new GuestsCheckInView(m_store);
        else if (key.startsWith(QLatin1String("pane:")))
            m_content = new GuestsDayPane(m_store);
        if (m_content)
            m_host->layout()->addWidget(m_content);
    }
    // A pane made just above is still empty and gets its first data here; an existing one gets the
    // newer data and compares it itself. The other views are not given data from here.
    if (auto *pane = qobject_cast<GuestsDayPane *>(m_content.data()); pane && now)
        pane->setData(*now);
    m_pages->setCurrentWidget(page);
    // The limits pane's save bar stands under the toast.
    m_toast->setBottomPadding(key == QLatin1String("limits") ? 14 + qRound(48 * (Fs::textScale() > 0 ? Fs::textScale() : 1.15)) : 14);
    m_toast->raise();
    refreshToolbar(now);
}

// The toolbar is there only for a day whose data has arrived. Which buttons it shows follows from
// the rights and exports in that data.
void GuestsDetailView::refreshToolbar(const std::optional<GuestsDayData> &now)
{
    m_toolbar->setVisible(now.has_value());
    if (!now)
        return;
    m_settings->setVisible(now->manager);
    m_doorList->setVisible(now->exports.has_value());
    m_checkIn->setVisible(now->manager);
    m_checkIn->setEnabled(now->manager);
    {
        // Without the blocker setChecked would emit toggled, and the mode just read would be
        // written back to the model in the middle of a refresh.
        const QSignalBlocker block(m_checkIn);
        m_checkIn->setChecked(model().checkInMode());
    }
    const QString addTitle = now->manager ? L10n::t("Add guest") : L10n::t("Request guests");
    m_add->setText(addTitle);
    m_add->setToolTip(Shortcuts::help(addTitle, QKeySequence(Qt::CTRL | Qt::Key_N)));
    m_add->setVisible(now->canRequest);
    m_add->setEnabled(now->canRequest);
    // Comes last, because the texts and the hidden buttons set above decide how much width is
    // needed.
    fitToolbar();
}

void GuestsDetailView::downloadDoorList(const QString &kind)
{
    // Looked up at the moment of the click, since the selection or its data can have changed since
    // the menu was set up.
    const std::optional<GuestsDayData> now = current();
    if (!now || !now->exports)
        return;
    const std::optional<Tour> tour = m_store.selectedTour();
    // Every kind other than "pdf" takes the CSV path; the menu passes just these two.
    const QString path = kind == QLatin1String("pdf") ? now->exports->pdf : now->exports->csv;
    // The service's own document, saved unchanged; the token goes only to the service's own
    // address (the request road decides by the resolved address).
    m_store.downloadAndOpen(path, guestsDoorListName(tour ? std::optional(tour->name) : std::nullopt, now->date, kind));
}

// Makes the open dialog match the model's sheet: it closes one that no longer fits and opens the
// one asked for.
void GuestsDetailView::syncSheet()
{
    const std::optional<GuestsSheet> &sheet = model().sheet();
    const QString id = sheet ? sheet->id() : QString();
    // The right dialog is already open and is left alone, so a repeated signal does not discard
    // what has been typed into it.
    if (m_dialog && id == m_dialogID)
        return;
    if (m_dialog) {
        QDialog *old = m_dialog;
        // Cleared before closing, because close() leads to the finished handler below. That
        // handler then sees that the dialog is no longer the current one and leaves m_dialog
        // alone.
        m_dialog = nullptr;
        old->close();
    }
    m_dialogID = id;
    if (!sheet)
        return;
    QDialog *dialog = nullptr;
    switch (sheet->kind) {
    // Editing and adding share one editor; it gets the existing row in the first case and no row
    // in the second.
    case GuestsSheet::Kind::edit: dialog = new GuestsRequestEditor(m_store, sheet->row, window()); break;
    case GuestsSheet::Kind::add: dialog = new GuestsRequestEditor(m_store, std::nullopt, window()); break;
    case GuestsSheet::Kind::settings: dialog = new GuestsSettingsSheet(m_store, window()); break;
    }
    m_dialog = dialog;
    // A sheet writes to the tour it was opened on: when another tour is selected meanwhile, it
    // closes rather than save into that one.
    TourScope(m_store).onLeave(dialog, [dialog] { dialog->reject(); });
    // The id is captured by value and stays that of this dialog, while m_dialogID moves on. If
    // sheet A is replaced by B, closing A finds B's id in the model and leaves it there.
    connect(dialog, &QDialog::finished, this, [this, dialog, id] {
        if (m_dialog == dialog)
            m_dialog = nullptr;
        // Closing the sheet clears the model's sheet, unless another one took its place.
        if (model().sheet() && model().sheet()->id() == id)
            model().setSheet(std::nullopt);
    });
    // open() returns at once and does not wait for an answer, so everything that reacts to the
    // result is connected before it.
    dialog->open();
}

// Shows the question while the model holds a guest to ask about, and withdraws it when the model
// no longer does.
void GuestsDetailView::syncAlert()
{
    const std::optional<GuestsRow> &ask = model().futureAsk();
    if (!ask) {
        if (m_alert) {
            QMessageBox *alert = m_alert;
            // Cleared first for the same reason as in syncSheet: done() runs the finished handler,
            // which should find that this alert is no longer the current one.
            m_alert = nullptr;
            alert->done(QMessageBox::Cancel);
        }
        return;
    }
    // A question already on screen stays as it is; its answer reads the guest from the model only
    // when it is given.
    if (m_alert)
        return;
    // The answer goes to the model: the guest it names is held there, not in this view.
    QMessageBox *alert = Ask::question(
        this, L10n::t("The show is in the future. Check in anyway?"), QString(), L10n::t("Check in"), &model(),
        [] {
            // A copy, not a reference: the next line empties the model's value, and the guest is
            // still needed for the check-in after that.
            const std::optional<GuestsRow> held = model().futureAsk();
            model().setFutureAsk(std::nullopt);
            if (held)
                model().toggleCheckIn(*held, true); // runs on by itself
        },
        [] { model().setFutureAsk(std::nullopt); });
    alert->setObjectName(QStringLiteral("futureAlert"));
    m_alert = alert;
    // Compares before clearing, so that a late signal from an old alert cannot drop the pointer to
    // a newer one.
    connect(alert, &QMessageBox::finished, this, [this, alert] {
        if (m_alert == alert)
            m_alert = nullptr;
    });
}
