#include "core/AppStore.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

// Until the shell lands: the one application state and a plain window that shows who is
// signed in.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Roadbrindle"));
    QApplication::setApplicationName(QStringLiteral("Roadbrindle"));

    AppStore store;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Roadbrindle"));
    window.setMinimumSize(900, 560);
    auto *label = new QLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    auto redraw = [&] {
        label->setText(store.user() ? QStringLiteral("Signed in as %1 — %2 tours").arg(store.user()->email).arg(store.tours().size())
                                    : QStringLiteral("Roadbrindle"));
    };
    QObject::connect(&store, &AppStore::changed, label, redraw);
    redraw();
    window.show();
    return app.exec();
}
