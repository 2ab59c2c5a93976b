#include "days/DayDetailView.h"
#include "app/ShellHooks.h"
#include "app/Shortcuts.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/TourScope.h"
#include "days/DayActions.h"
#include "days/DayEditors.h"
#include "days/DayHeader.h"
#include "days/DayInfoCards.h"
#include "days/DayStayCards.h"
#include "design/DayUi.h"
#include "design/Placeholder.h"
#include "days/ScheduleCard.h"
#include "days/ShowCard.h"
#include "days/TodayHeader.h"
#include "files/FilesModel.h"
#include "design/PlanUpload.h"
#include "design/RBBox.h"
#include "design/RBWidgets.h"
#include "design/SheetPlacement.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBTabOrder.h"
#include "travel/TravelModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>

DayDetailView::DayDetailView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    rbCanvas(this);
    auto *column = RBBox::column(this, 0);

    auto *toolbar = new QHBoxLayout;
    // Room below for the primary button's shadow: where it reached into the sheet, every
    // repaint of the sheet drew the button again through its shadow effect.
    toolbar->setContentsMargins(24, 8, 24, 8);
    toolbar->setSpacing(8);
    toolbar->addStretch();
    m_newEntry = new QPushButton(RBSymbol::icon(QStringLiteral("plus")), L10n::t("New entry"));
    RBPrimaryButtonStyle::shared()->apply(m_newEntry);
    m_newEntry->setToolTip(Shortcuts::help(L10n::t("Add a trip, schedule item, hotel, note, contact or file to this day"), QKeySequence(Qt::CTRL | Qt::Key_N)));
    m_newEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(m_newEntry, &QPushButton::clicked, this, [this] { open(DaySheet::newEntry()); });
    toolbar->addWidget(m_newEntry);

    m_pdf = new QToolButton;
    m_pdf->setText(L10n::t("Day sheet PDF"));
    m_pdf->setIcon(RBSymbol::icon(QStringLiteral("doc.richtext")));
    m_pdf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pdf->setPopupMode(QToolButton::MenuButtonPopup);
    m_pdf->setToolTip(Shortcuts::help(L10n::t("Day sheet PDF"), Shortcuts::daySheetPdf()));
    auto *pdfMenu = new QMenu(m_pdf);
    pdfMenu->addAction(RBSymbol::icon(QStringLiteral("doc.richtext")), L10n::t("Open preview"), this,
                       [this] { m_store.openDaySheet(); });
    pdfMenu->addAction(RBSymbol::icon(QStringLiteral("arrow.down.circle")), L10n::t("Download to Downloads folder"), this,
                       [this] { DayActions::downloadDaySheet(m_store); });
    m_pdf->setMenu(pdfMenu);
    connect(m_pdf, &QToolButton::clicked, this, [this] { m_store.openDaySheet(); });
    toolbar->addWidget(m_pdf);

    m_more = new QToolButton;
    m_more->setIcon(RBSymbol::icon(QStringLiteral("ellipsis.circle")));
    m_more->setText(L10n::t("More"));
    m_more->setAccessibleName(L10n::t("More"));
    m_more->setToolTip(L10n::t("More actions for this day"));
    m_more->setPopupMode(QToolButton::InstantPopup);
    auto *moreMenu = new QMenu(m_more);
    connect(moreMenu, &QMenu::aboutToShow, this, [this, moreMenu] { fillMoreMenu(moreMenu); });
    m_more->setMenu(moreMenu);
    toolbar->addWidget(m_more);
    column->addLayout(toolbar);

    auto *pages = new QWidget;
    m_pages = new QStackedLayout(pages);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rbCanvas(m_scroll->viewport());
    m_scrollPage = m_scroll;
    m_pages->addWidget(m_scrollPage);
    column->addWidget(pages, 1);

    connect(&store, &AppStore::dayChanged, this, &DayDetailView::refresh);
    connect(&store, &AppStore::dayErrorChanged, this, &DayDetailView::refresh);
    connect(&store, &AppStore::selectedDateChanged, this, [this] {
        // The sheet on screen belongs to the previous date and its day is let go at once (the
        // day kept on disk or the loading state follows): building its cards once more, or
        // flashing the loading state before a kept day, would only lay out the window again.
        if (m_store.selectedDate() && m_store.day() && m_store.day()->date != *m_store.selectedDate())
            return;
        refresh();
    });
    connect(&store, &AppStore::accessChanged, this, [this] {
        m_contentDate.clear(); // rights decide what the cards offer: build them again
        refresh();
    });
    connect(&store, &AppStore::selectedTourIDChanged, this, &DayDetailView::refreshToolbar);
    refresh();
}

void DayDetailView::refreshToolbar()
{
    // Both act on the day on screen: nothing to act on while it loads or failed.
    const bool dayShown = m_store.selectedDate().has_value() && m_store.day().has_value();
    m_newEntry->setVisible(NewEntrySheet::anyRight(m_store));
    m_newEntry->setEnabled(dayShown);
    m_pdf->setVisible(!m_store.access() || m_store.access()->pdf);
    m_pdf->setEnabled(dayShown);
}

void DayDetailView::fillMoreMenu(QMenu *menu)
{
    menu->clear();
    const std::optional<QString> date = m_store.selectedDate();
    const bool mayPdf = !m_store.access() || m_store.access()->pdf;
    if (date) {
        if (mayPdf) {
            menu->addAction(RBSymbol::icon(QStringLiteral("arrow.down.circle")), L10n::t("Download day sheet PDF"), this,
                            [this] { DayActions::downloadDaySheet(m_store); });
            menu->addSeparator();
        }
        if (m_store.can(QStringLiteral("schedule")))
            menu->addAction(RBSymbol::icon(QStringLiteral("mappin.and.ellipse")), L10n::t("Edit place…"), this,
                            [this] { open(DaySheet::place()); });
        if (m_store.can(QStringLiteral("advancing")) && !(m_store.day() && m_store.day()->show))
            menu->addAction(RBSymbol::icon(QStringLiteral("music.mic")), L10n::t("Add show details…"), this,
                            [this] { open(DaySheet::show()); });
        if (m_store.can(QStringLiteral("schedule"))) {
            bool hidden = false;
            for (const DaySummary &day : m_store.days()) {
                if (day.date == *date) {
                    hidden = isTrue(day.hidden);
                    break;
                }
            }
            const QString day = *date;
            menu->addAction(RBSymbol::icon(hidden ? QStringLiteral("eye") : QStringLiteral("eye.slash")),
                            hidden ? L10n::t("Show in day list") : L10n::t("Hide from day list"), this,
                            [this, day, hidden] { DayActions::setDayVisible(m_store, day, hidden); });
        }
    }
    menu->addSeparator();
    QAction *offDays = menu->addAction(L10n::t("Show off days"));
    offDays->setCheckable(true);
    offDays->setChecked(m_store.showOffDays());
    offDays->setEnabled(m_store.hideOffDays() && m_store.selectedTourID());
    connect(offDays, &QAction::toggled, this, [this](bool on) { m_store.setShowOffDays(on); });
    menu->addSeparator();
    QAction *browser = menu->addAction(RBSymbol::icon(QStringLiteral("safari")), L10n::t("Open in browser"), this,
                                       [this] { m_store.openInBrowser(); });
    browser->setToolTip(Shortcuts::help(L10n::t("Open in browser"), Shortcuts::openInBrowser()));
}

void DayDetailView::open(const std::optional<DaySheet> &sheet)
{
    if (sheet && m_sheet && sheet->id() == m_sheet->id() && m_dialog)
        return;
    m_sheet = sheet;
    if (m_dialog) {
        QDialog *old = m_dialog;
        m_dialog = nullptr;
        old->close();
        old->deleteLater();
    }
    if (!sheet)
        return;
    QDialog *dialog = nullptr;
    if (sheet->kind() == DaySheet::Kind::NewEntry)
        dialog = new NewEntrySheet(m_store, m_store.selectedDate().value_or(QString()),
                                   [this](const NewEntryChoice &choice) { choose(choice); }, this);
    else
        dialog = DayEditors::create(*sheet, m_store, this);
    if (!dialog) {
        m_sheet.reset(); // nothing to show for it (yet)
        return;
    }
    m_dialog = dialog;
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    SheetPlacement::install(dialog);
    // The day's editors write to the tour they were opened on: when another tour is selected
    // meanwhile (a notification, the tour switcher), the editor closes rather than save there.
    TourScope(m_store).onLeave(dialog, [dialog] { dialog->reject(); });
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (m_dialog == dialog) {
            m_dialog = nullptr;
            m_sheet.reset();
        }
    });
    dialog->open();
}

void DayDetailView::choose(const NewEntryChoice &choice)
{
    open(std::nullopt);
    const QString date = m_store.selectedDate().value_or(QString());
    QPointer<DayDetailView> self = this;
    QTimer::singleShot(chooseDelayMs, this, [self, choice, date] {
        if (!self)
            return;
        using K = NewEntryChoice::Kind;
        switch (choice.kind) {
        case K::Event:
            self->open(choice.payload.isEmpty() ? DaySheet::newEvent(QString()) : DaySheet::newEventNamed(choice.payload));
            break;
        case K::Note:
            self->open(DaySheet::newNote());
            break;
        case K::Contact:
            self->open(DaySheet::newContact());
            break;
        case K::Travel: {
            // The travel editors open over the day; a new trip starts on this day.
            const QString &mode = choice.payload;
            TravelModel::shared().add(mode == QLatin1String("flight")  ? TravelKind::flights
                                      : mode == QLatin1String("train") ? TravelKind::trains
                                      : mode == QLatin1String("drive") ? TravelKind::drives
                                                                       : TravelKind::transfers,
                                      std::nullopt);
            ShellHooks::run(ShellHooks::Hook::travelEditor, self->m_store, self);
            break;
        }
        case K::Hotel:
            TravelModel::shared().add(TravelKind::hotels, date.isEmpty() ? std::nullopt : std::optional<QString>(date));
            ShellHooks::run(ShellHooks::Hook::travelEditor, self->m_store, self);
            break;
        case K::File:
            self->uploadFiles(date);
            break;
        }
    });
}

// Files chosen for the open day go to the upload sheet, filed under that day. The files model
// needs the tour's listing first (the sheet's type and status choices come from it).
QCoro::Task<> DayDetailView::uploadFiles(QString date)
{
    QPointer<DayDetailView> self = this;
    const QStringList chosen = co_await PlanUpload::pickAwait(true, this);
    if (chosen.isEmpty() || !self)
        co_return;
    AppStore &store = m_store;
    FilesModel &files = FilesModel::shared();
    if (files.tourID().value_or(QString()) != store.selectedTourID().value_or(QString()) || !files.listing())
        co_await files.load(store);
    if (!self)
        co_return;
    files.setUploadDay(date);
    files.setPending(chosen);
    ShellHooks::run(ShellHooks::Hook::uploadSheet, store, window(), date);
}

template <class Page, class Make>
void DayDetailView::showPage(Page *&page, Make make)
{
    m_pages->setCurrentWidget(RBWidgets::pageOnce(m_pages, page, make));
}

void DayDetailView::refresh()
{
    refreshToolbar();
    if (!m_store.selectedDate()) {
        showPage(m_placeholder, [] { return new Placeholder(QStringLiteral("calendar"), L10n::t("Select a day")); });
        return;
    }
    if (!m_store.day()) {
        if (const std::optional<QString> &error = m_store.dayError()) {
            showPage(m_failed, [this] {
                auto *failed = new RBEmptyState(QStringLiteral("exclamationmark.triangle"), L10n::t("This could not be loaded."),
                                                QString(), L10n::t("Try again"), QStringLiteral("arrow.clockwise"), false,
                                                [this] { m_store.loadDay(); });
                failed->setObjectName(QStringLiteral("dayLoadFailed"));
                return failed;
            });
            m_failed->messageLabel()->setText(*error);
            m_failed->messageLabel()->setVisible(!error->isEmpty());
        } else {
            showPage(m_loading, [] { return new RBLoading(L10n::t("Loading day…")); });
        }
        return;
    }
    // The cards are built once and follow the days; only a change of rights builds them anew.
    if (!m_content || m_contentDate.isEmpty())
        buildContent();
    else if (m_contentDate != m_store.day()->date)
        moveToDay();
    updateContent();
    m_pages->setCurrentWidget(m_scrollPage);
    // A change deep in the sheet reaches the scroll area a level per turn of the event loop,
    // and the window painted the sheet at the first level with the old layout, then again:
    // the sheet is laid out here, level by level, and painted once.
    if (isVisible()) {
        for (int level = 0; level < 8; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

void DayDetailView::buildContent()
{
    auto *inner = new QWidget;
    m_cards = RBBox::column(inner, 16, {24, 24, 24, 24});
    auto openSheet = [this](const DaySheet &sheet) { open(sheet); };
    m_header = new DayHeader(m_store, openSheet);
    m_show = new ShowCard(m_store, openSheet);
    m_schedule = new ScheduleCard(m_store, openSheet);
    m_cards->addWidget(m_header);
    m_cards->addWidget(m_show);
    m_cards->addWidget(m_schedule);
    m_cards->addStretch(1);
    m_today = nullptr;
    m_todayKey.clear();
    m_todayDay.reset();
    m_stay = nullptr; // they belong to the sheet let go below
    m_info = nullptr;
    auto *column = new RBReadableColumn(inner);
    QWidget *old = m_scroll->takeWidget();
    m_scroll->setWidget(column);
    RBWidgets::retire(old);
    m_content = column;
    m_contentDate = m_store.day()->date;
    m_shown.reset();
}

void DayDetailView::moveToDay()
{
    m_schedule->startOver();
    m_scroll->verticalScrollBar()->setValue(0);
    m_contentDate = m_store.day()->date;
}

void DayDetailView::updateContent()
{
    const DayDetail &day = *m_store.day();
    auto openSheet = [this](const DaySheet &sheet) { open(sheet); };
    m_header->setDay(day);

    // Today's card stays while the day keeps its kind, so the off-day card does not ask the
    // other sections again at every reload; the show card follows the day, and a reload that
    // brings the same day leaves it as it is (it moves on with the clock by itself).
    const bool isToday = day.date == DayFormat::todayISO();
    const bool showDay = TodayHeader::isShowDay(day);
    const QString todayKey = isToday ? day.date + (showDay ? QStringLiteral("|show") : QStringLiteral("|off")) : QString();
    if (todayKey != m_todayKey || (showDay && isToday && m_todayDay != day)) {
        if (m_today) {
            m_cards->removeWidget(m_today);
            RBWidgets::retire(m_today);
        }
        m_today = nullptr;
        m_todayKey = todayKey;
        m_todayDay = day;
        if (isToday) {
            m_today = new TodayHeader(m_store, day);
            m_cards->insertWidget(1, m_today);
            DayUi::showNow(m_today);
        }
    }

    // A day without a show builds no show card it would not show.
    const bool withShow = ShowCard::isShown(m_store, day);
    if (withShow)
        m_show->setDay(day);
    m_show->setVisible(withShow);

    // A reload of the same day mostly brings the same data: only the cards whose data changed
    // take it (rights changing build the whole sheet anew, see accessChanged).
    const std::optional<Tour> tour = m_store.selectedTour();
    const std::optional<QString> artist = tour ? tour->artist : std::nullopt;
    if (!m_shown || m_shown->events != day.events || m_shownArtist != artist)
        m_schedule->setDay(day);
    const bool stayChanged = !m_shown || m_shown->date != day.date || m_shown->lodging != day.lodging
        || m_shown->checkout != day.checkout;
    const bool infoChanged = !m_shown || m_shown->contacts != day.contacts || m_shown->notes != day.notes
        || m_shown->documents != day.documents;
    m_shown = day;
    m_shownArtist = artist;

    // The stay and info cards follow the days in place; they are made with the sheet's first
    // day (inside the sheet: a card made without a parent and shown would be a window of its
    // own for a moment).
    if (!m_stay) {
        m_stay = new DayStayCards(day, m_cards->parentWidget());
        m_cards->insertWidget(m_cards->indexOf(m_schedule) + 1, m_stay);
        DayUi::showNow(m_stay);
    } else if (stayChanged) {
        m_stay->setDay(day);
    }
    if (!m_info) {
        m_info = new DayInfoCards(m_store, day, openSheet, m_cards->parentWidget());
        m_cards->insertWidget(m_cards->indexOf(m_stay) + 1, m_info);
        DayUi::showNow(m_info);
    } else if (infoChanged) {
        m_info->setDay(day);
    }
    // Cards and lines made after the sheet was built join the end of the window's Tab order:
    // Tab goes through the cards as they show instead.
    RBTabOrder::chain({m_header, m_today, m_show, m_schedule, m_stay, m_info});
}
