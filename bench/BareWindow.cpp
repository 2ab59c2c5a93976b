// The baseline of start-up and memory: a bare Qt window of the main window's size, timed and
// measured exactly like the client (see BenchClient).
#include "Baseline.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstring>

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
    return showAndReport(window, memory, started);
}
