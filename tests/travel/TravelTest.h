#pragma once
// Shared by the travel tests: a fresh start against the stand-in, the demo user signed in on
// the "Winter Run" tour, buttons found by their text, and screenshots for a reviewer.

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class AppStore;
class QPushButton;

namespace standin {
class Server;
}

namespace TravelTest {

// No settings but the server and English, no keychain item, no cache, a fresh travel model.
void resetEverything(const standin::Server &server);
// Signs in as the demo user, opens "Winter Run" and loads its travel.
bool openWinterRun(AppStore &store, const standin::Server &server);
// The shown push button of a text (or accessible name); hidden ones of a redrawn form are
// left out.
QPushButton *button(QWidget *root, const QString &text);
// The shown child of a type and object name (a redrawn form still holds its hidden old rows
// until they are deleted).
template <class T>
T *shown(QWidget *root, const QString &name)
{
    for (T *child : root->findChildren<T *>(name)) {
        if (child->isVisibleTo(root))
            return child;
    }
    return nullptr;
}
// Saves a picture of a widget under the test output's "travel" folder.
QString shot(QWidget *widget, const QString &name);

} // namespace TravelTest
