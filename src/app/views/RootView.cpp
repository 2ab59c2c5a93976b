#include "app/views/RootView.h"

#include "app/NavPosition.h"
#include "app/RetiredScreens.h"
#include "app/ShellInbox.h"
#include "app/ShellNavigation.h"
#include "app/ShellScreens.h"
#include "app/Updater.h"
#include "app/views/LoginView.h"
#include "app/views/MainToolbar.h"
#include "app/views/StatusBar.h"
#include "app/views/SubTabBar.h"
#include "app/views/TopTabBar.h"
#include "app/views/ToursHomeView.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/ShellListeners.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBSurface.h"
#include "design/RBTabOrder.h"
#include "design/SheetPlacement.h"
#include "design/UnsavedWork.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// The dialogs open over the window: its own and those shown apart from it.
QList<QDialog *> openDialogs(QWidget *window)
{
    QList<QDialog *> dialogs = window->findChildren<QDialog *>();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(top);
        if (!dialog || dialogs.contains(dialog))
            continue;
        dialogs.append(dialog);
        for (QDialog *inside : dialog->findChildren<QDialog *>()) {
            if (!dialogs.contains(inside))
                dialogs.append(inside);
        }
    }
    return dialogs;
}

// The words a field goes by: its label in the sheet's form, else its name or placeholder.
QString fieldName(QWidget *field, QWidget *sheet)
{
    for (QWidget *w = field; w && w != sheet; w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        if (!parent)
            break;
        for (QFormLayout *form : parent->findChildren<QFormLayout *>()) {
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(w)); label && !label->text().isEmpty())
                return label->text();
        }
    }
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->placeholderText();
    if (auto *text = qobject_cast<QPlainTextEdit *>(field))
        return text->placeholderText();
    return {};
}

// What the user typed into an open sheet, field by field under the sheet's title; empty when
// nothing was typed. Only text the user changed counts, never a password.
QString typedInto(QDialog *sheet)
{
    QStringList fields;
    const auto add = [&](QWidget *field, const QString &text) {
        if (field->window() != sheet || text.trimmed().isEmpty())
            return;
        const QString name = fieldName(field, sheet);
        fields.append(name.isEmpty() ? text : name + QLatin1Char('\n') + text);
    };
    for (QLineEdit *line : sheet->findChildren<QLineEdit *>()) {
        if (!line->isReadOnly() && line->echoMode() == QLineEdit::Normal && line->isModified())
            add(line, line->text());
    }
    for (QPlainTextEdit *text : sheet->findChildren<QPlainTextEdit *>()) {
        if (!text->isReadOnly() && text->document()->isModified())
            add(text, text->toPlainText());
    }
    for (QTextEdit *text : sheet->findChildren<QTextEdit *>()) {
        if (!text->isReadOnly() && text->document()->isModified())
            add(text, text->toPlainText());
    }
    if (fields.isEmpty())
        return {};
    const QString title = sheet->windowTitle().isEmpty() ? sheet->accessibleName() : sheet->windowTitle();
    return (title.isEmpty() ? QString() : title + QStringLiteral("\n\n")) + fields.join(QStringLiteral("\n\n"));
}

} // namespace

RootView::PaneWidths RootView::paneWidths()
{
    return PaneWidths{Fs::scaled(240), Fs::scaled(290), Fs::scaled(440), Fs::scaled(420)};
}

RootView::RootView(AppStore &store, QWidget *parent) : QStackedWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("rootView"));
    UnsavedWork::watchTyping();
    connect(&store, &AppStore::userChanged, this, &RootView::userChanged);
    connect(&store, &AppStore::restoringChanged, this, &RootView::userChanged);
    connect(&store, &AppStore::daysLoadedChanged, this, &RootView::daysLoadedChanged);
    connect(&store, &AppStore::showNewTourChanged, this, &RootView::syncSheet);
    connect(&store, &AppStore::appAreaChanged, this, &RootView::refreshContent);
    connect(&store, &AppStore::sectionChanged, this, &RootView::refreshContent);
    connect(&store, &AppStore::selectedTourIDChanged, this, &RootView::refreshContent);
    // The contracts page is chosen inside the money section, by its selection.
    ShellNavigation::follow(this, [this] { refreshListPane(); });
    connect(&store, &AppStore::toursChanged, this, &RootView::refreshTabBars);
    connect(&store, &AppStore::selectedTourIDChanged, this, &RootView::refreshTabBars);
    connect(&store, &AppStore::sessionEnding, this, &RootView::keepUnsaved);
    connect(&AppLook::shared(), &AppLook::changed, this, &RootView::applyLook);
    userChanged();
}

void RootView::keepUnsaved()
{
    const std::optional<AppStore::EndedSession> &ended = m_store.endedSession();
    if (!ended || !window())
        return;
    QStringList typed;
    for (QDialog *dialog : openDialogs(window())) {
        if (dialog->isVisible() && !qobject_cast<QFileDialog *>(dialog) && dialog != m_unsavedDialog)
            typed.append(typedInto(dialog));
    }
    typed.removeAll(QString());
    if (typed.isEmpty())
        return;
    // The text of an earlier ended session of the same user that was not offered yet stays too.
    if (m_unsaved && m_unsaved->userID == ended->userID && m_unsaved->origin == ended->origin)
        typed.prepend(m_unsaved->text);
    m_unsaved = Unsaved{ended->userID, ended->origin, typed.join(QStringLiteral("\n\n\n"))};
}

void RootView::offerUnsaved()
{
    const std::optional<User> &user = m_store.user();
    // Offered to its writer only: another user signing in meanwhile never sees it.
    if (!m_unsaved || !user || m_unsavedDialog || m_unsaved->userID != user->id
        || m_unsaved->origin != API::origin(m_store.api()->base()))
        return;
    const QString text = m_unsaved->text;
    m_unsaved.reset();
    auto *dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("unsavedText"));
    dialog->setWindowTitle(L10n::t("Unsaved text"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *column = new QVBoxLayout(dialog);
    auto *why = new QLabel(L10n::t("Your session ended before this was saved. Copy it to put it back where it belongs."), dialog);
    why->setTextFormat(Qt::PlainText);
    why->setWordWrap(true);
    column->addWidget(why);
    auto *kept = new QPlainTextEdit(dialog);
    kept->setObjectName(QStringLiteral("unsavedTextBody"));
    kept->setPlainText(text);
    kept->setReadOnly(true);
    column->addWidget(kept, 1);
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *copy = buttons->addButton(L10n::t("Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("copyUnsaved"));
    buttons->addButton(QDialogButtonBox::Close)->setText(L10n::t("Close"));
    connect(copy, &QPushButton::clicked, dialog, [text] { QGuiApplication::clipboard()->setText(text); });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(buttons);
    dialog->resize(480, 360);
    SheetPlacement::install(dialog);
    m_unsavedDialog = dialog;
    dialog->open();
}

void RootView::userChanged()
{
    const std::optional<User> &user = m_store.user();
    if (!user) {
        m_startedFor.reset();
        dropSignedIn();
        if (m_store.restoring()) {
            // The stored session is still being read from the keyring: an empty canvas
            // rather than a sign-in screen that may vanish a moment later.
            if (!m_waiting) {
                m_waiting = new QWidget(this);
                m_waiting->setObjectName(QStringLiteral("restoringSession"));
                addWidget(m_waiting);
            }
            setCurrentWidget(m_waiting);
            return;
        }
        if (!m_login) {
            m_login = new LoginView(m_store, this);
            addWidget(m_login);
        }
        setCurrentWidget(m_login);
        return;
    }
    const bool fresh = !m_signedIn;
    if (fresh)
        buildSignedIn();
    if (m_login) {
        LoginView *login = m_login;
        m_login = nullptr;
        removeWidget(login);
        login->hide();
        login->deleteLater(); // its sign-in call is still returning
    }
    setCurrentWidget(m_signedIn);
    // The start task belongs to the signed-in user: a new layout or another user starts it.
    if (fresh || m_startedFor != user->id) {
        m_startedFor = user->id;
        start();
        // Signed in anew: what its user typed before the service ended the session comes back.
        offerUnsaved();
    }
}

void RootView::start()
{
    ++m_starts;
    if (!m_store.user())
        return;
    ShellInbox::start(m_store);
    Updater::shared().checkDaily(m_store);
}

void RootView::buildSignedIn()
{
    m_signedIn = new QWidget(this);
    m_signedIn->setObjectName(QStringLiteral("signedIn"));
    auto *column = RBBox::column(m_signedIn, 0);

    m_toolbar = new MainToolbar(m_store, m_signedIn);
    column->addWidget(m_toolbar);

    m_tabBars = new QWidget(m_signedIn);
    auto *bars = RBBox::column(m_tabBars, 0);
    m_topTabs = new TopTabBar(m_store, m_tabBars);
    m_subTabs = new SubTabBar(m_store, m_tabBars);
    connect(m_topTabs, &TopTabBar::rebuilt, this, &RootView::orderTabs);
    connect(m_subTabs, &SubTabBar::rebuilt, this, &RootView::orderTabs);
    bars->addWidget(m_topTabs);
    bars->addWidget(m_subTabs);
    // The row of sub-tabs comes and goes below the tabs as sections open: the tabs keep their
    // place at the top meanwhile (not centred for a moment in the height the bars had), and a
    // change of the bars' height draws only what it uncovers, not every tab again.
    bars->addStretch();
    m_tabBars->setAttribute(Qt::WA_StaticContents);
    column->addWidget(m_tabBars);

    m_split = new QSplitter(Qt::Horizontal, m_signedIn);
    m_split->setChildrenCollapsible(false);
    m_split->setHandleWidth(1);
    m_listPane = new QWidget(m_split);
    m_listPane->setObjectName(QStringLiteral("listPane"));
    m_listPane->setAutoFillBackground(true);
    m_listBox = RBBox::column(m_listPane, 0);
    auto *right = new QWidget(m_split);
    right->setObjectName(QStringLiteral("detailPane"));
    m_rightBox = RBBox::column(right, 0);
    m_statusBar = new StatusBar(m_store, right);
    m_rightBox->addWidget(m_statusBar);
    m_split->addWidget(m_listPane);
    m_split->addWidget(right);
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    column->addWidget(m_split, 1);

    addWidget(m_signedIn);
    // A screen builds its rows when its answer comes, long after the shell set the order: the
    // order follows whatever any area makes inside, whenever it does.
    RBTabOrder::keep(m_signedIn, [self = QPointer<RootView>(this), holder = QPointer<QWidget>(m_signedIn)] {
        return self && holder && self->m_signedIn == holder ? self->tabParts() : QList<QWidget *>{};
    });
    m_contentKey.clear();
    m_daysLoaded = m_store.daysLoaded();
    applyLook();
    refreshTabBars();
    refreshContent();
    syncSheet();
}

void RootView::dropSignedIn()
{
    if (m_sheet) {
        QDialog *sheet = m_sheet;
        m_sheet = nullptr;
        sheet->hide();
        sheet->deleteLater();
    }
    // An open question names something of the session that ended (a hotel, a file, a
    // member): it closes rather than act once nobody is signed in.
    for (QMessageBox *box : window()->findChildren<QMessageBox *>(QStringLiteral("askBox")))
        box->reject();
    // So does a file chooser (an upload's, a "Save a copy"): nothing picked in one session goes
    // to the next. And the unsaved text of the session before goes to its own user only.
    for (QDialog *dialog : openDialogs(window())) {
        if (qobject_cast<QFileDialog *>(dialog) || dialog == m_unsavedDialog)
            dialog->reject();
    }
    if (!m_signedIn)
        return;
    QWidget *old = m_signedIn;
    m_signedIn = nullptr;
    m_toolbar = nullptr;
    m_tabBars = nullptr;
    m_topTabs = nullptr;
    m_subTabs = nullptr;
    m_split = nullptr;
    m_listPane = nullptr;
    m_listBox = nullptr;
    m_rightBox = nullptr;
    m_statusBar = nullptr;
    m_contentKey.clear();
    removeWidget(old);
    // The screens inside go with the layout: the sign-out's resets of the models reach none
    // of them.
    RetiredScreens::retire(old, m_store, RetiredScreens::Frame::goes);
}

void RootView::applyLook()
{
    if (!m_signedIn)
        return;
    const PaneWidths widths = paneWidths();
    m_listPane->setMinimumWidth(widths.listMin);
    m_listPane->setMaximumWidth(widths.listMax);
    m_split->widget(1)->setMinimumWidth(widths.detailMin);
    QPalette p = m_listPane->palette();
    p.setColor(QPalette::Window, RB::canvasList());
    p.setColor(QPalette::Base, RB::canvasList());
    m_listPane->setPalette(p);
}

bool RootView::showsTabBars() const
{
    return m_tabBars && !m_tabBars->isHidden();
}

void RootView::refreshTabBars()
{
    if (m_tabBars)
        m_tabBars->setVisible(m_store.selectedTour().has_value());
}

void RootView::refreshContent()
{
    if (!m_signedIn)
        return;
    const std::optional<AppArea> &area = m_store.appArea();
    const TourSection section = m_store.section();
    Content content;
    QString key;
    if (!area && !m_store.selectedTourID()) {
        content = Content::Home;
        key = QStringLiteral("home");
    } else if (area) {
        content = Content::Split;
        key = QStringLiteral("area:") + area->rawValue();
    } else if (section != TourSection::days) {
        content = Content::Split;
        key = QStringLiteral("section:") + section.rawValue();
        // A placeholder carries the navigation item's title, so another item needs another.
        if (!ShellScreens::hasDetail(section)) {
            if (const std::optional<NavPosition> position = NavPosition::current(m_store); position && position->item)
                key += QLatin1Char(':') + position->item->rawValue();
        }
    } else {
        content = Content::Days;
        key = QStringLiteral("days");
    }
    if (key == m_contentKey)
        return;
    m_contentKey = key;
    m_content = content;

    // The screens of the previous content go; their answers still reach their models, but
    // no longer the screens.
    for (QPointer<QWidget> *slot : {&m_list, &m_detail, &m_dayStrip}) {
        RetiredScreens::retire(*slot, m_store, RetiredScreens::Frame::stays);
        *slot = nullptr;
    }

    switch (content) {
    case Content::Home:
        m_detail = new ToursHomeView(m_store);
        break;
    case Content::Split:
        if (area) {
            m_list = ShellScreens::list(*area, m_store);
            m_detail = ShellScreens::detail(*area, m_store);
        } else {
            m_list = ShellScreens::list(section, m_store);
            m_detail = ShellScreens::detail(section, m_store);
        }
        break;
    case Content::Days:
        m_dayStrip = ShellScreens::dayStrip(m_store);
        m_detail = ShellScreens::detail(TourSection::days, m_store);
        break;
    }

    // Put into a window on show, a new screen would show a turn later at the size it was made
    // with, be laid out there and then once more at its place. It is given its place while
    // still hidden instead (the layouts place a hidden widget that keeps its size) and shown
    // there at once, so that it is laid out once, at its own size, before the first paint.
    const bool onShow = isVisible();
    QList<QPair<QWidget *, bool>> placed;
    for (QWidget *screen : {m_list.data(), m_dayStrip.data(), m_detail.data()}) {
        if (!screen || !onShow)
            continue;
        QSizePolicy policy = screen->sizePolicy();
        placed.append({screen, policy.retainSizeWhenHidden()});
        policy.setRetainSizeWhenHidden(true);
        screen->setSizePolicy(policy);
    }
    m_listPane->setVisible(content == Content::Split && listColumnBelongs());
    if (m_list)
        m_listBox->addWidget(m_list);
    if (m_dayStrip)
        m_rightBox->insertWidget(0, m_dayStrip);
    m_rightBox->insertWidget(m_dayStrip ? 1 : 0, m_detail, 1);
    if (!placed.isEmpty()) {
        // The bars above follow the same change of the store, only after this: they take
        // their new height first, so that the columns below get their final one.
        refreshTabBars();
        m_subTabs->refresh();
        m_tabBars->layout()->activate();
        m_signedIn->layout()->activate();
    }
    // The splitter shows or hides the handle beside the list pane when it next lays out: it
    // does so now, so that the columns' sizes already count with it.
    if (onShow)
        QCoreApplication::sendPostedEvents(m_split, QEvent::LayoutRequest);
    if (content == Content::Split)
        sizeColumns();
    if (!placed.isEmpty()) {
        m_listBox->activate();
        m_rightBox->activate();
        for (const auto &[screen, retained] : std::as_const(placed)) {
            QSizePolicy policy = screen->sizePolicy();
            policy.setRetainSizeWhenHidden(retained);
            screen->setSizePolicy(policy);
            // As the layout would: a screen that hid itself stays hidden.
            if (!(screen->isHidden() && screen->testAttribute(Qt::WA_WState_ExplicitShowHide)))
                screen->show();
        }
    }
    orderTabs();
}

// A page that the navigation puts under another tab than its section's (the contracts and
// riders, money's page, under Files) stands alone: the section's list column beside it would
// offer rows of another tab under that tab's breadcrumb.
bool RootView::listColumnBelongs() const
{
    const std::optional<NavPosition> position = NavPosition::current(m_store);
    return !(position && position->item && *position->item == NavItem::contracts);
}

void RootView::refreshListPane()
{
    if (!m_listPane || m_content != Content::Split)
        return;
    const bool shown = listColumnBelongs();
    if (m_listPane->isHidden() != shown)
        return;
    m_listPane->setVisible(shown);
    if (shown)
        sizeColumns();
}

void RootView::sizeColumns()
{
    const PaneWidths widths = paneWidths();
    const int total = m_split->width();
    m_split->setSizes({widths.listIdeal, std::max(widths.detailMin, total - widths.listIdeal - m_split->handleWidth())});
}

QList<QWidget *> RootView::tabParts() const
{
    // Tabs, pills and screens made after the layout was built join the end of the window's Tab
    // chain: Tab goes through the window as it reads instead, the toolbar, the top tabs, the
    // sub tabs with their pills, then the screen (its list, the day strip, its detail) and the
    // status bar under it.
    if (!m_signedIn)
        return {};
    return {m_toolbar, m_topTabs, m_subTabs, m_listPane, m_dayStrip, m_detail, m_statusBar};
}

void RootView::orderTabs()
{
    RBTabOrder::chain(tabParts());
}

void RootView::daysLoadedChanged()
{
    const bool loaded = m_store.daysLoaded();
    const bool becameLoaded = loaded && !m_daysLoaded;
    m_daysLoaded = loaded;
    if (!becameLoaded || !m_signedIn)
        return;
    // The new tour's rights may hide the section that shows: fall back to its days.
    if (!m_store.section().visible(m_store.access()))
        m_store.setSection(TourSection::days);
}

void RootView::syncSheet()
{
    if (!m_signedIn)
        return;
    if (m_store.showNewTour()) {
        if (m_sheet)
            return;
        auto *sheet = new QDialog(window());
        sheet->setObjectName(QStringLiteral("newTourSheet"));
        sheet->setWindowTitle(L10n::t("New tour"));
        sheet->setWindowModality(Qt::WindowModal);
        auto *column = new QVBoxLayout(sheet);
        QWidget *content = ShellScreens::newTourSheet(m_store);
        column->addWidget(content, 1);
        if (content->objectName() == QLatin1String("standIn")) {
            auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, sheet);
            buttons->button(QDialogButtonBox::Close)->setText(L10n::t("Close"));
            connect(buttons, &QDialogButtonBox::rejected, sheet, &QDialog::reject);
            column->addWidget(buttons);
        }
        sheet->resize(480, 360);
        SheetPlacement::install(sheet);
        m_sheet = sheet;
        connect(sheet, &QDialog::finished, this, [this, sheet] {
            if (m_sheet == sheet)
                m_sheet = nullptr;
            sheet->deleteLater();
            if (m_store.showNewTour())
                m_store.setShowNewTour(false);
        });
        sheet->open();
    } else if (m_sheet) {
        QDialog *sheet = m_sheet;
        m_sheet = nullptr;
        sheet->done(QDialog::Rejected);
    }
}
