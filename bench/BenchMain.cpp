// roadbrindle-bench: measures the client side by side with plain baselines in the same run, on
// a generated 365-day tour, and prints each ratio as the median of several pairs.
//
// Run through scripts/bench, which gives it a profile, a keyring and a display of its own.
#include "BenchClient.h"
#include "BenchTour.h"
#include "Settled.h"

#include "core/DayDetail.h"
#include "core/DaySummary.h"
#include "core/Json.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Milliseconds per run of `work`, over `repeat` runs.
double timeOf(int repeat, const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeat; ++i)
        work();
    return timer.nsecsElapsed() / 1e6 / repeat;
}

struct Row {
    QString what;
    double client = 0;
    double baseline = 0;
    QString unit;
    QString goal;
    double ratio() const { return baseline > 0 ? client / baseline : 0; }
};

// Pairs of (client, baseline) samples; the row shows the medians and the median of the ratios.
struct Pairs {
    std::vector<double> client, baseline, ratio;
    void add(double c, double b)
    {
        client.push_back(c);
        baseline.push_back(b);
        ratio.push_back(b > 0 ? c / b : 0);
    }
};

void printRow(const QString &what, const Pairs &p, const QString &unit, const QString &ratioText, const QString &goal)
{
    std::printf("| %s | %.2f %s | %.2f %s | %s | %s |\n", qPrintable(what), median(p.client), qPrintable(unit),
                median(p.baseline), qPrintable(unit), qPrintable(ratioText), qPrintable(goal));
}

QString times(double ratio)
{
    return QString::number(ratio, 'f', 2) + QStringLiteral("×");
}

Pairs decodePairs(const QByteArray &bytes, int pairs, int repeat, const std::function<void()> &decode)
{
    Pairs p;
    for (int i = 0; i < pairs; ++i) {
        const double base = timeOf(repeat, [&] { (void)QJsonDocument::fromJson(bytes); });
        const double client = timeOf(repeat, decode);
        p.add(client, base);
    }
    return p;
}

// Runs a child, passing it the time it was started at; returns its wall time from start to
// exit in ms, and its output in `out`.
double runChild(const QString &program, const QStringList &arguments, QByteArray *out = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const qint64 started = monotonicNs();
    environment.insert(QStringLiteral("RB_BENCH_STARTED_NS"), QString::number(started));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s %s did not finish\n", qPrintable(program), qPrintable(arguments.join(u' ')));
        return 0;
    }
    const double ms = (monotonicNs() - started) / 1e6;
    if (out)
        *out = process.readAllStandardOutput();
    return ms;
}

std::map<QByteArray, std::vector<double>> parseLines(const QByteArray &output)
{
    std::map<QByteArray, std::vector<double>> values;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            values[parts[0]].push_back(parts[1].toDouble());
    }
    return values;
}

int drive(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    int pairs = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--pairs") == 0)
            pairs = std::max(1, std::atoi(argv[i + 1]));
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/roadbrindle-bench-bare");

    BenchTour::writeSignedInProfile();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--setup-only") == 0) { // for profiling a client mode by hand
            runChild(self, {QStringLiteral("--client-warm")});
            return 0;
        }
    }
    const QByteArray days = BenchTour::daysJson();
    QDate big = BenchTour::dayAt(5);
    const QByteArray sheet = BenchTour::daySheetJson(big);

    std::printf("%d pairs per row; the day list is %.0f KB, the 200-item day sheet %.0f KB\n\n", pairs,
                days.size() / 1024.0, sheet.size() / 1024.0);
    std::printf("| what | client | baseline | ratio | goal |\n|---|---|---|---|---|\n");

    // Warm both paths before timing.
    decodePairs(days, 3, 20, [&] { (void)Json::decode<DaysResponse>(days); });
    const Pairs list = decodePairs(days, pairs * 3, 20, [&] { (void)Json::decode<DaysResponse>(days); });
    printRow(QStringLiteral("decode a 365-day list (vs QJsonDocument::fromJson)"), list, QStringLiteral("ms"),
             times(median(list.ratio)), QStringLiteral("≤ 2.5×"));
    const Pairs day = decodePairs(sheet, pairs * 3, 20, [&] { (void)Json::decode<DayDetail>(sheet); });
    printRow(QStringLiteral("decode a 200-event day sheet (vs QJsonDocument::fromJson)"), day, QStringLiteral("ms"),
             times(median(day.ratio)), QStringLiteral("≤ 2.5×"));
    std::fflush(stdout);

    // One unmeasured run each, so that both start from a warm file cache; the client's ends
    // the way a user ends it, so that what a run keeps for the next one is there, as at any
    // start but the very first.
    runChild(bare, {});
    runChild(self, {QStringLiteral("--client-warm")});
    // Each child reports when its window had painted and settled, counted from its start.
    const auto coldStart = [](const QString &program, const QStringList &arguments) {
        QByteArray output;
        runChild(program, arguments, &output);
        const auto values = parseLines(output);
        const auto found = values.find("cold");
        return found == values.end() || found->second.empty() ? 0.0 : found->second.front();
    };
    Pairs cold;
    for (int i = 0; i < pairs; ++i) {
        const double base = coldStart(bare, {});
        const double client = coldStart(self, {QStringLiteral("--client-cold")});
        cold.add(client, base);
    }
    printRow(QStringLiteral("cold start to today's cached day sheet painted and settled (vs a bare Qt window painted)"), cold,
             QStringLiteral("ms"), times(median(cold.ratio)), QStringLiteral("≤ 2×"));
    std::fflush(stdout);

    QByteArray output;
    runChild(self, {QStringLiteral("--client-switch"), QString::number(pairs)}, &output);
    auto values = parseLines(output);
    for (const char *size : {"20", "200"}) {
        Pairs p;
        const auto &client = values[QByteArray("switch") + size];
        const auto &base = values[QByteArray("labels") + size];
        for (size_t i = 0; i < std::min(client.size(), base.size()); ++i)
            p.add(client[i], base[i]);
        const double frames = median(p.client) / (1000.0 / 60);
        const bool small = std::strcmp(size, "20") == 0;
        printRow(QStringLiteral("day switch from the cache to the new sheet painted and settled, %1 events (vs a page of plain labels)")
                     .arg(QLatin1String(size)),
                 p, QStringLiteral("ms"),
                 QString::number(frames, 'f', 2) + QStringLiteral(" frames (") + times(median(p.ratio)) + QLatin1Char(')'),
                 small ? QStringLiteral("≤ 1 frame") : QStringLiteral("≤ 2 frames"));
    }
    std::fflush(stdout);

    Pairs memory;
    for (int i = 0; i < std::max(3, pairs / 2); ++i) {
        QByteArray baseOut, clientOut;
        runChild(bare, {QStringLiteral("--memory")}, &baseOut);
        runChild(self, {QStringLiteral("--client-memory")}, &clientOut);
        const auto b = parseLines(baseOut)["memory"];
        const auto c = parseLines(clientOut)["memory"];
        if (!b.empty() && !c.empty())
            memory.add(c.front() / 1024, b.front() / 1024);
    }
    printRow(QStringLiteral("resident memory with the 365-day tour open (vs a bare window)"), memory, QStringLiteral("MiB"),
             times(median(memory.ratio)), QStringLiteral("≤ 1.6×"));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--client-cold") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Cold, 0);
    if (argc > 1 && std::strcmp(argv[1], "--client-warm") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Warm, 0);
    if (argc > 1 && std::strcmp(argv[1], "--client-memory") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Memory, 0);
    if (argc > 2 && std::strcmp(argv[1], "--client-switch") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Switch, std::max(1, std::atoi(argv[2])));
    return drive(argc, argv);
}
