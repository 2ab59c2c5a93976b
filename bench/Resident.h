#pragma once

#include <QtCore/QFile>

// Resident memory of this process in KiB (VmRSS), 0 when it cannot be read.
inline long residentKiB()
{
    // RB_BENCH_SMAPS=file keeps a copy of the process's memory map, for a look at what is
    // resident (per library, heap, stacks).
    if (const QString copy = qEnvironmentVariable("RB_BENCH_SMAPS"); !copy.isEmpty()) {
        QFile in(QStringLiteral("/proc/self/smaps"));
        QFile out(copy);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(in.readAll());
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}
