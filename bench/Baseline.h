#pragma once

#include "Resident.h"
#include "Settled.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <unistd.h>

// Shows a baseline's window at the main window's size and runs the event loop. Once the window
// has painted and settled, it reports as the client does (see BenchClient): the time since
// `started` ("cold"), or with `memory` the resident memory half a second later ("memory"); then
// the process ends.
inline int showAndReport(QWidget &window, bool memory, qint64 started)
{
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
    return QApplication::exec();
}
