#pragma once

#include "Resident.h"
#include "Settled.h"

#include <QtWidgets/QWidget>

#include <cstdio>
#include <unistd.h>

// The baselines' report, the client's own (see BenchClient): once `window` has painted and
// settled, the time since `started` ("cold"), or with `memory` the resident memory half a
// second later ("memory"); then the process ends.
inline void reportWhenSettled(SettledPaint &settled, QWidget &window, bool memory, qint64 started)
{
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
}
