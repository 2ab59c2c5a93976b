// The baseline of start-up and memory: a bare Qt window of the main window's size, timed and
// measured exactly like the client (see BenchClient).
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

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
