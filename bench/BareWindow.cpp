// The baseline of start-up and memory: a bare Qt window of the main window's size, timed and
// measured exactly like the client (see BenchClient).
#include "Resident.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *window, bool memory) : m_window(window), m_memory(memory) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched == m_window) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                if (!m_memory)
                    _exit(0);
                QTimer::singleShot(500, [] {
                    std::printf("memory %ld\n", residentKiB());
                    std::fflush(stdout);
                    _exit(0);
                });
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_memory;
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const bool memory = argc > 1 && std::strcmp(argv[1], "--memory") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1200, 780);
    FirstPaint watch(&window, memory);
    application.installEventFilter(&watch);
    window.show();
    return application.exec();
}
