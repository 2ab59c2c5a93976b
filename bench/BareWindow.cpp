// The baseline of start-up and memory: a bare Qt window of the main window's size, timed and
// measured exactly like the client (see BenchClient).
#include "Resident.h"
#include "Settled.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char *argv[])
{
    const qint64 started = startedNs();
    const bool memory = argc > 1 && std::strcmp(argv[1], "--memory") == 0;
    const qint64 entered = monotonicNs();
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet("RB_BENCH_TRACE"))
        std::fprintf(stderr, "bare: process start to main: %.2f ms, QApplication: %.2f ms\n", (entered - started) / 1e6,
                     (monotonicNs() - entered) / 1e6);
    QWidget window;
    window.resize(1200, 780);
    SettledPaint settled;
    settled.arm([&window](QWidget *w) { return w == &window; },
                [memory, started](qint64 at) {
                    if (!memory) {
                        std::printf("cold %.3f\n", (at - started) / 1e6);
                        std::fflush(stdout);
                        _exit(0);
                    }
                    QTimer::singleShot(500, [] {
                        std::printf("memory %ld\n", residentKiB());
                        std::fflush(stdout);
                        _exit(0);
                    });
                });
    window.show();
    return application.exec();
}
