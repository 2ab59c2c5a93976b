/*
 * Holds the building blocks shared by the plan's pages: buttons, the page scaffold, reload
 * triggers, exports and the saving of a sheet. A page calls scaffold for its frame, column and
 * toolbar, fills the toolbar and empties it again with clearToolbar, which relies on the stretch
 * that scaffold puts first. followTour then ties the page's loading to visits and to the store's
 * signals. The two coroutines take their strings by value, since these must outlive the caller's
 * own across a co_await.
 */
#include "plan/views/PlanBusKit.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBButtonStyle.h"
#include "design/RBDynamicColor.h"
#include "design/RBEmptyState.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/SheetFrame.h"
#include "design/PlanUpload.h"
#include "design/RBText.h"
#include "plan/PlanGearModel.h"
#include "plan/views/PlanPieces.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

namespace PlanBusKit {

QPushButton *button(const QString &title, const QString &symbol, const QString &toolTip)
{
    auto *b = new QPushButton(RBText::literal(title));
    if (!symbol.isEmpty())
        b->setIcon(RBSymbol::icon(symbol));
    if (!toolTip.isEmpty())
        RBWidgets::setPlainToolTip(b, toolTip);
    return b;
}

QToolButton *menuButton(const QString &title, const QString &symbol, const QString &toolTip, QMenu *menu)
{
    auto *b = new QToolButton;
    b->setText(RBText::literal(title));
    if (!symbol.isEmpty())
        b->setIcon(RBSymbol::icon(symbol));
    b->setToolButtonStyle(symbol.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setAutoRaise(true);
    b->setMenu(menu);
    // setMenu does not take ownership, so the button becomes the parent and deletes the menu with
    // itself. Passing the window flags again keeps it a popup; setParent without them would make
    // it an embedded child.
    menu->setParent(b, menu->windowFlags());
    if (!toolTip.isEmpty())
        RBWidgets::setPlainToolTip(b, toolTip);
    return b;
}

QToolButton *exportButton(const QString &name, const QString &toolTip, QObject *context, const QString &pdfTitle,
                          std::function<void()> pdf, const QString &csvTitle, std::function<void()> csv)
{
    auto *menu = new QMenu;
    // The context object bounds the connection: once it is destroyed, the action no longer calls
    // the function. The menu has no parent until menuButton adopts it.
    menu->addAction(pdfTitle, context, std::move(pdf));
    menu->addAction(csvTitle, context, std::move(csv));
    QToolButton *b = menuButton(L10n::t("Export"), u"square.and.arrow.up"_s, toolTip, menu);
    b->setObjectName(name);
    return b;
}

QPushButton *addButton(const QString &title, const QString &name, QWidget *context, std::function<void()> add)
{
    // The title serves as the tooltip too.
    QPushButton *b = button(title, u"plus"_s, title);
    b->setObjectName(name);
    RBSecondaryButtonStyle::shared()->apply(b);
    QObject::connect(b, &QPushButton::clicked, context, std::move(add));
    return b;
}

QLabel *label(const QString &text, const QFont &font, const RBDynamicColor &color, bool wrap)
{
    QLabel *l = RBWidgets::textLabel(text, wrap);
    l->setFont(font);
    RBWidgets::setForeground(l, color);
    return l;
}

Scaffold scaffold(QWidget *page, const QString &title, const QString &intro, int maxWidth, const QString &toolbarName)
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 16);
    auto *toolbar = new QWidget;
    toolbar->setObjectName(toolbarName);
    auto *bar = RBBox::row(toolbar, 8);
    // The stretch at index 0 pushes later buttons to the right and has to stay the first item,
    // because clearToolbar keeps exactly that one.
    bar->addStretch(1);
    column->addWidget(toolbar);
    auto *frame = new PlanPageFrame(title, std::nullopt, intro, maxWidth, content);
    auto *layout = RBBox::column(page);
    layout->addWidget(frame);
    return {frame, column, toolbar};
}

void clearToolbar(QWidget *toolbar)
{
    QLayout *bar = toolbar->layout();
    // Removes index 1 until only the stretch is left. takeAt hands over the layout item, which
    // does not own its widget, so both are deleted; for a spacer the widget is null and the delete
    // does nothing. Widgets go at once, so a toolbar button must not lead here directly from its
    // own clicked signal.
    while (bar->count() > 1) {
        QLayoutItem *item = bar->takeAt(1);
        delete item->widget();
        delete item;
    }
}

namespace {

// Loads a page at every visit: each show that is not the window's own.
class LoadOnShow : public QObject {
public:
    // The page is the parent, so the filter lives exactly as long as the page it watches.
    LoadOnShow(QWidget *page, std::function<void()> load) : QObject(page), m_load(std::move(load)) { page->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Spontaneous show events come from the window system, for instance when a minimised
        // window is restored, and don't count as a visit. Returning false lets the page handle the
        // event as usual.
        if (watched == parent() && event->type() == QEvent::Show && !event->spontaneous())
            m_load();
        return false;
    }

private:
    std::function<void()> m_load;
};

} // namespace

// The load function can run many times, and again before an earlier run has finished, so it has to
// cope with repeated calls.
void followTour(QWidget *page, AppStore &store, std::function<void()> tourChanged, std::function<void()> load)
{
    new LoadOnShow(page, load);
    // tourChanged runs first, so the page can drop what belongs to the previous tour before the
    // new load starts. With the page as context, both connections end when it is destroyed.
    QObject::connect(&store, &AppStore::selectedTourIDChanged, page, [tourChanged, load] {
        tourChanged();
        load();
    });
    QObject::connect(&store, &AppStore::lastUpdateChanged, page, load);
}

QWidget *notLoaded(const QString &symbol, const QString &title, std::function<void()> retry)
{
    auto *state = new RBEmptyState(symbol, title, L10n::t("Check the connection and try again."), L10n::t("Try again"),
                                   u"arrow.clockwise"_s, false, std::move(retry));
    state->setMinimumHeight(260);
    return state;
}

QString exportName(const QString &prefix, const QString &tourName, const QString &extension)
{
    // The extension brings its own dot: "Bunks", "Summer" and ".pdf" give "Bunks Summer.pdf".
    return prefix + u' ' + tourName + extension;
}

QCoro::Task<> exportDocument(AppStore &store, QString document, QString prefix, QWidget *parent)
{
    // Without a selected tour there is no path to build, so nothing happens. The id is copied here
    // and stays the same even if the selection changes during the download.
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour)
        co_return;
    const auto selected = store.selectedTour();
    const QString path = u"/t/"_s + API::segment(*tour) + u'/' + document;
    // The document's ending alone decides: ".pdf" is downloaded and opened, anything else is saved
    // under a ".csv" name.
    const bool pdf = document.endsWith(u".pdf"_s);
    const QString name = exportName(prefix, selected ? selected->name : QString(), pdf ? u".pdf"_s : u".csv"_s);
    if (pdf)
        co_await store.downloadAndOpen(path, name);
    else
        co_await PlanUpload::save(store, path, name, parent);
}

QCoro::Task<> writeGearSheet(QPointer<QWidget> sheet, SheetFrame *frame, TourScope scope, QString rest, QString method,
                             QJsonObject json)
{
    const auto failure = co_await PlanGearModel::shared().write(scope, rest, method, json);
    // The sheet may have been closed while the write was under way. The frame is a plain pointer,
    // so this check must come before any use of it.
    if (!sheet)
        co_return;
    if (failure) {
        // A failure without a message leaves the sheet open and shows no error; only success
        // dismisses it, so the input is kept for another try.
        if (!failure->message.isEmpty())
            frame->setError(failure->message);
        co_return;
    }
    frame->dismiss();
}

int scaled(double base, int fallback)
{
    return Fs::scaled(base, fallback);
}

} // namespace PlanBusKit
