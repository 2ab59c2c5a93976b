#include "app/RetiredScreens.h"

#include "app/ShellInbox.h"
#include "app/Updater.h"
#include "core/Answers.h"
#include "core/AppStore.h"
#include "core/ShellListeners.h"
#include "design/AppLook.h"
#include "design/RBWidgets.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextDocument>
#include <QtGui/QTextObject>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <cstring>

namespace {

// What screens follow besides the store: the look, the update check, the notifier, and the
// models of the areas, each made once for the whole run (they register for sign-out as they
// are made, SignOut::owners).
QList<const QObject *> followed()
{
    QList<const QObject *> all{&AppLook::shared(), &Updater::shared()};
    if (const QObject *inbox = ShellInbox::notifier())
        all.append(inbox);
    all.append(SignOut::owners());
    return all;
}

// The text machinery a QLabel or a QLineEdit makes for itself: its text control, the control's
// document and what the document holds.
bool madeForText(const QObject *object)
{
    if (qobject_cast<const QTextDocument *>(object) || qobject_cast<const QTextObject *>(object)
        || qobject_cast<const QAbstractTextDocumentLayout *>(object))
        return true;
    const char *name = object->metaObject()->className();
    return std::strcmp(name, "QWidgetTextControl") == 0 || std::strcmp(name, "QWidgetLineControl") == 0
        || std::strcmp(name, "QTextImageHandler") == 0;
}

} // namespace

void RetiredScreens::retire(QWidget *screen, AppStore &store, Frame frame)
{
    if (!screen)
        return;
    RBWidgets::markRetired(screen);
    screen->hide();
    screen->setParent(nullptr);
    // Everything inside the screen, its rows and pages included, stops hearing what it
    // followed: an answer or a change of look that arrives before the deletion reaches only
    // the screens on show.
    // Layouts aside: they place the widgets and follow nobody, and they are a third of what
    // a screen holds (each cut is a walk through everything the sender is heard by).
    // So are the objects Qt makes for the text of its labels and fields (a label that can be
    // selected holds five), which the program never reaches.
    QList<QObject *> inside = screen->findChildren<QObject *>();
    inside.removeIf([](QObject *object) { return qobject_cast<QLayout *>(object) != nullptr || madeForText(object); });
    inside.prepend(screen);
    // Each cut walks every signal of the sender, heard or not, so the senders that nothing but
    // the frame hears at the moment (most areas' models, away from their area: the tab bars
    // follow their badges) are left out.
    QList<const QObject *> senders{&store};
    for (const QObject *sender : followed()) {
        if (frame == Frame::stays ? ShellListeners::heardBeyondFrame(sender) : ShellListeners::heard(sender))
            senders.append(sender);
    }
    for (const QObject *sender : std::as_const(senders)) {
        for (QObject *receiver : std::as_const(inside))
            QObject::disconnect(sender, nullptr, receiver, nullptr);
    }
    screen->deleteLater();
}
