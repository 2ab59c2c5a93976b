#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QFont>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppStore;
class PlanPageFrame;
class QLabel;
class QVBoxLayout;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
class RBDynamicColor;
class SheetFrame;
class TourScope;

// Small pieces the bunk plan and gear screens share.
namespace PlanBusKit {

// A button of a title and a symbol (texts already translated), with a tooltip.
QPushButton *button(const QString &title, const QString &symbol, const QString &toolTip = {});
// A button that opens `menu` when pressed.
QToolButton *menuButton(const QString &title, const QString &symbol, const QString &toolTip, QMenu *menu);
// The toolbar's export button: a menu of a PDF and a CSV, each running its action in `context`.
QToolButton *exportButton(const QString &name, const QString &toolTip, QObject *context, const QString &pdfTitle,
                          std::function<void()> pdf, const QString &csvTitle, std::function<void()> csv);
// The toolbar's "add" button: a secondary button of a title and the plus symbol; a click
// runs `add`.
QPushButton *addButton(const QString &title, const QString &name, QWidget *context, std::function<void()> add);
// A plain-text label in a font size and colour.
QLabel *label(const QString &text, const QFont &font, const RBDynamicColor &color, bool wrap);
// The scaffold of the bunk plan and gear pages: the plan page frame filling `page`, around a
// column whose first row is the page's toolbar (its items at the trailing end).
struct Scaffold {
    PlanPageFrame *frame;
    QVBoxLayout *column;
    QWidget *toolbar;
};
Scaffold scaffold(QWidget *page, const QString &title, const QString &intro, int maxWidth, const QString &toolbarName);
// Takes every item out of a scaffold's toolbar.
void clearToolbar(QWidget *toolbar);
// Keeps a page on the selected tour: `load` runs when the tour changes (after `tourChanged`), at
// every refresh of the tour list and whenever the page is shown (a window coming back from the
// task bar is no new visit of the page).
void followTour(QWidget *page, AppStore &store, std::function<void()> tourChanged, std::function<void()> load);
// The state of a page whose data didn't load: its symbol and title, and "Try again" running `retry`.
QWidget *notLoaded(const QString &symbol, const QString &title, std::function<void()> retry);
// "<prefix> <tour name><extension>": the file name of an export, never translated.
QString exportName(const QString &prefix, const QString &tourName, const QString &extension);
// Exports a document of the selected tour ("/t/<tour>/<document>"): a PDF opens at once, a CSV
// is saved where the user chooses. The file is named after the tour selected when it is used.
QCoro::Task<> exportDocument(AppStore &store, QString document, QString prefix, QWidget *parent);
// A gear sheet's write to "/gear<rest>" of the sheet's tour: a failure with a message shows in
// `frame`, success closes the sheet. Nothing is touched once `sheet` has gone.
QCoro::Task<> writeGearSheet(QPointer<QWidget> sheet, SheetFrame *frame, TourScope scope, QString rest, QString method,
                             QJsonObject json);
// base × the text size rounded (halves away from zero), or `fallback` while it is unset.
int scaled(double base, int fallback);

// Opens the page's one sheet: nothing when `sheet` is open already, else the open one closes
// and `make` builds the new dialog. `current` forgets the sheet when its dialog goes.
template <class Sheet, class Dialog, class Make>
void openSheet(QObject *page, QPointer<Dialog> &shown, std::optional<Sheet> &current, const Sheet &sheet, Make make)
{
    if (shown && current && current->id() == sheet.id())
        return;
    if (shown)
        shown->close();
    current = sheet;
    shown = make();
    QObject::connect(shown, &QObject::destroyed, page, [&shown, &current, dialog = shown.data()] {
        if (!shown || shown.data() == dialog)
            current.reset();
    });
    shown->open();
}

} // namespace PlanBusKit
