// roadbrindle-bench: measures the client side by side with plain baselines in the same run, on
// a generated 365-day tour, and prints each ratio as the median of several pairs.
//
// Run through scripts/bench, which gives it a profile, a keyring and a display of its own.
#include "BenchAreas.h"
#include "BenchClient.h"
#include "BenchData.h"
#include "BenchTour.h"
#include "Settled.h"

#include "core/DayDetail.h"
#include "core/DaySummary.h"
#include "core/Json.h"
#include "advance/AdvanceOverview.h"
#include "crew/CrewRecords.h"
#include "files/FilesRecords.h"
#include "guests/GuestsRecords.h"
#include "merch/MerchItem.h"
#include "merch/MerchOverview.h"
#include "money/MoneyInvoice.h"
#include "money/MoneyOverview.h"
#include "travel/TravelOverview.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtNetwork/QTcpSocket>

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
    // A run stopped later keeps the rows it printed.
    std::fflush(stdout);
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

int minutes(int n)
{
    return n * 60 * 1000;
}

// Runs a child, passing it the time it was started at; returns its wall time from start to
// exit in ms, and its output in `out` (nothing of a child that has not finished in
// `patienceMs`, which is killed).
double runChild(const QString &program, const QStringList &arguments, QByteArray *out = nullptr,
                const QProcessEnvironment &extra = {}, int patienceMs = 60000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    const qint64 started = monotonicNs();
    environment.insert(QStringLiteral("RB_BENCH_STARTED_NS"), QString::number(started));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const QString mode = QFileInfo(program).fileName() + (arguments.isEmpty() ? QString() : QLatin1Char(' ') + arguments.join(u' '));
    if (!process.waitForFinished(patienceMs)) {
        process.kill();
        process.waitForFinished();
        // What it printed before is kept: the rows it gave are measured, the others say not.
        if (out)
            *out = process.readAllStandardOutput();
        std::fprintf(stderr, "%s did not finish within %d s: stopped\n", qPrintable(mode), patienceMs / 1000);
        return 0;
    }
    const double ms = (monotonicNs() - started) / 1e6;
    if (ms > 10000)
        std::fprintf(stderr, "%s: %.0f s\n", qPrintable(mode), ms / 1000);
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

// A dataset of the stand-in with a profile of its own (settings, cache, keyring item) that a
// run of the client fills from the service and the measures then read with the service gone.
class DatasetRun {
public:
    DatasetRun(QString dataset, QString fixtures) : m_dataset(std::move(dataset)), m_fixtures(std::move(fixtures))
    {
        m_home = QDir::home().filePath(QStringLiteral("profile-") + m_dataset);
        for (const char *dir : {"config", "cache", "data"})
            QDir().mkpath(m_home + QLatin1Char('/') + QLatin1String(dir));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/config"));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/cache"));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/data"));
        m_environment.insert(QStringLiteral("RB_KEYCHAIN_SERVICE"), QStringLiteral("app.roadbrindle.desktop.bench.") + m_dataset);
    }

    const QProcessEnvironment &environment() const { return m_environment; }
    const QString &dataset() const { return m_dataset; }
    const QString &fixtures() const { return m_fixtures; }
    // The client keeps its answers among its data, not in the cache folder the system may empty.
    QString cacheFolder() const { return m_home + QStringLiteral("/data"); }

    // The longest main-thread block of a start from the filled cache with the service answering,
    // after its first paint, to its answers landed (ms; negative when not measured).
    double startBlock() const { return m_startBlock; }

    // Visits every area with the stand-in answering, then points the profile at nothing.
    bool fill(const QString &self, const QString &standin)
    {
        return withService(self, standin, [&] {
            runChild(self, {QStringLiteral("--client-visit")}, nullptr, m_environment, minutes(4));
            // A start as most are, from the kept answers, with the service answering.
            QByteArray output;
            runChild(self, {QStringLiteral("--client-answered")}, &output, m_environment);
            const auto values = parseLines(output);
            const auto found = values.find("start-block");
            m_startBlock = found == values.end() || found->second.empty() ? -1 : found->second.front();
        });
    }

    // Runs `work` with the stand-in answering the profile in a process of its own, then points
    // the profile at nothing (the service out of reach).
    bool withService(const QString &self, const QString &standin, const std::function<void()> &work)
    {
        QProcess service;
        service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The stand-in writes a line for every request it answers, each under a lock its
        // answering threads share. Nothing here reads that output while a client runs: once
        // the pipe was full, every answer waited behind its line, and the rounds' refreshes
        // waited out their ten seconds one after another.
        service.setStandardOutputFile(QProcess::nullDevice());
        const QString port = QString::number(18700 + (QCoreApplication::applicationPid() % 1000));
        service.start(standin, {QStringLiteral("--port"), port, QStringLiteral("--dataset"), m_dataset,
                                QStringLiteral("--fixtures"), m_fixtures});
        bool answers = false;
        for (int i = 0; i < 100 && !answers; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QStringLiteral("127.0.0.1"), port.toUShort());
            answers = probe.waitForConnected(100);
            if (!answers)
                QThread::msleep(100);
        }
        if (!answers) {
            std::fprintf(stderr, "the stand-in did not start for %s\n", qPrintable(m_dataset));
            return false;
        }
        runChild(self, {QStringLiteral("--client-session"), QStringLiteral("http://127.0.0.1:") + port}, nullptr, m_environment);
        work();
        service.terminate();
        service.waitForFinished();
        // Nothing listens on the discard port: the service is out of reach.
        runChild(self, {QStringLiteral("--client-session"), QStringLiteral("http://127.0.0.1:9")}, nullptr, m_environment);
        return true;
    }

private:
    QString m_dataset;
    QString m_fixtures;
    QString m_home;
    QProcessEnvironment m_environment;
    double m_startBlock = -1;
};

// The row of the start after the filling run (DatasetRun::startBlock()).
void startBlockRow(const DatasetRun &run, const QString &tour)
{
    if (run.startBlock() < 0)
        std::printf("| %s: the longest main-thread block in one event after the first paint of a start with the service answering | "
                    "not measured | | | ≤ 16.7 ms (1 frame) |\n",
                    qPrintable(tour));
    else
        std::printf("| %s: the longest main-thread block in one event after the first paint of a start with the service answering, "
                    "from the kept answers to the service's landed | %.2f ms | | | ≤ 16.7 ms (1 frame) |\n",
                    qPrintable(tour), run.startBlock());
    std::fflush(stdout);
}

// The largest file of the cache whose name starts with `prefix`.
QByteArray largestCached(const QString &folder, const QString &prefix)
{
    QFileInfo largest;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo file(it.next());
        if (file.fileName().startsWith(prefix) && file.size() > largest.size())
            largest = file;
    }
    QFile in(largest.filePath());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

template <class T>
std::function<void(const QByteArray &)> decoder()
{
    return [](const QByteArray &bytes) { (void)Json::decode<T>(bytes); };
}

// Each area's largest answer beside a plain parse of the same bytes.
void decodeRows(const QString &cache, int pairs)
{
    const QList<std::tuple<QString, QString, std::function<void(const QByteArray &)>>> answers{
        {QStringLiteral("crew"), QStringLiteral("crew-winter"), decoder<CrewResponse>()},
        {QStringLiteral("travel"), QStringLiteral("travel-winter"), decoder<TravelOverview>()},
        {QStringLiteral("guest list"), QStringLiteral("guests-winter"), decoder<GuestsDaysResponse>()},
        {QStringLiteral("advance"), QStringLiteral("advance-winter"), decoder<AdvanceOverview>()},
        {QStringLiteral("merch"), QStringLiteral("merch-winter"), decoder<MerchOverview>()},
        {QStringLiteral("merch items"), QStringLiteral("merch-items-winter"), decoder<MerchItemsResponse>()},
        {QStringLiteral("money"), QStringLiteral("money-winter"), decoder<MoneyOverview>()},
        {QStringLiteral("invoice list"), QStringLiteral("money-invoices-winter"), decoder<MoneyInvoices>()},
        {QStringLiteral("files"), QStringLiteral("files-winter"), decoder<FilesListing>()},
        {QStringLiteral("day list"), QStringLiteral("days-winter"), decoder<DaysResponse>()},
    };
    for (const auto &[what, prefix, decode] : answers) {
        const QByteArray bytes = largestCached(cache, prefix);
        if (bytes.isEmpty()) {
            std::printf("| decode the largest %s answer | not in the cache | | | ≤ 2× |\n", qPrintable(what));
            continue;
        }
        const int repeat = std::max(3, int(2000000 / std::max<qsizetype>(1, bytes.size())));
        decodePairs(bytes, 2, repeat, [&] { decode(bytes); });
        const Pairs p = decodePairs(bytes, pairs, repeat, [&] { decode(bytes); });
        printRow(QStringLiteral("decode the largest %1 answer, %2 KB (vs QJsonDocument::fromJson)")
                     .arg(what)
                     .arg(bytes.size() / 1024.0, 0, 'f', 0),
                 p, QStringLiteral("ms"), times(median(p.ratio)), QStringLiteral("≤ 2×"));
    }
    std::fflush(stdout);
}

// Whether RB_BENCH_AREAS, where set, names the area.
bool picked(const QString &area)
{
    const QStringList only = qEnvironmentVariable("RB_BENCH_AREAS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    return only.isEmpty() || only.contains(area);
}

// The areas opened from the cache with the service out of reach, beside pages of plain labels
// with the same rows; the search fields' keystrokes; the editor sheets.
void areaRows(const QString &self, const DatasetRun &run, const QString &tour, int pairs, double frames)
{
    QByteArray output;
    runChild(self, {QStringLiteral("--client-areas"), QString::number(pairs)}, &output, run.environment(), minutes(2 + pairs));
    const auto values = parseLines(output);
    const auto at = [&values](const QString &key) {
        const auto found = values.find(key.toUtf8());
        return found == values.end() ? std::vector<double>() : found->second;
    };
    const QString frame = QString::number(frames, 'f', 0) + (frames == 1 ? QStringLiteral(" frame") : QStringLiteral(" frames"));
    for (const QString &area : BenchAreas::names()) {
        const auto client = at(QStringLiteral("open:") + area), base = at(QStringLiteral("labels:") + area);
        if (client.empty()) {
            if (!picked(area))
                continue;
            std::printf("| %s: open %s from the cache | not measured | | | ≤ %s |\n", qPrintable(tour), qPrintable(area),
                        qPrintable(frame));
            continue;
        }
        Pairs p;
        for (size_t i = 0; i < std::min(client.size(), base.size()); ++i)
            p.add(client[i], base[i]);
        const auto rows = at(QStringLiteral("rows:") + area);
        printRow(QStringLiteral("%1: open %2 from the cache, key to settled paint (vs %3 plain labels)")
                     .arg(tour, area)
                     .arg(rows.empty() ? 0 : int(median(rows))),
                 p, QStringLiteral("ms"),
                 QString::number(median(p.client) / (1000.0 / 60), 'f', 2) + QStringLiteral(" frames (") + times(median(p.ratio))
                     + QLatin1Char(')'),
                 QStringLiteral("≤ ") + frame);
    }
    for (const QString &key : BenchAreas::searchKeys()) {
        const auto typed = at(QStringLiteral("search:") + key);
        if (!typed.empty())
            std::printf("| %s: one keystroke in the %s search field to the list refiltered and settled | %.2f ms (%.2f frames) | | | ≤ 1 frame |\n",
                        qPrintable(tour), qPrintable(QString(key).replace(QLatin1Char('/'), QLatin1Char(' '))), median(typed),
                        median(typed) / (1000.0 / 60));
    }
    for (const QString &area : BenchAreas::names()) {
        const auto sheet = at(QStringLiteral("editor:") + area);
        if (sheet.empty()) {
            if (!BenchAreas::editorCommand(area).isEmpty() && !at(QStringLiteral("open:") + area).empty())
                std::printf("| %s: the %s editor (%s), click to settled paint | not measured | | | ≤ 2 frames |\n", qPrintable(tour),
                            qPrintable(area), qPrintable(BenchAreas::editorCommand(area)));
            continue;
        }
        std::printf("| %s: the %s editor (%s), click to settled paint | %.2f ms (%.2f frames) | | | ≤ 2 frames |\n", qPrintable(tour),
                    qPrintable(area), qPrintable(BenchAreas::editorCommand(area)), median(sheet), median(sheet) / (1000.0 / 60));
    }
    std::fflush(stdout);
}

// Each area refreshed with the service answering: the same answers again, and then answers that
// differ from the kept ones in one record, beside the same-answer refresh; with the widgets
// each built in the area's columns.
void refreshRows(const QString &self, const DatasetRun &run, const QString &tour, int pairs)
{
    QProcessEnvironment environment = run.environment();
    environment.insert(QStringLiteral("RB_BENCH_DATASET"), run.dataset());
    environment.insert(QStringLiteral("RB_BENCH_DATASET_ROOT"), run.fixtures());
    QByteArray output;
    // Some 3 s a refresh pair on a quiet machine, its opening included.
    runChild(self, {QStringLiteral("--client-refresh"), QString::number(pairs)}, &output, environment, minutes(2 + pairs));
    const auto values = parseLines(output);
    const auto at = [&values](const char *what, const QString &area) {
        const auto found = values.find(QByteArray(what) + ':' + area.toUtf8());
        return found == values.end() ? std::vector<double>() : found->second;
    };
    std::vector<double> blocks;
    double longest = 0;
    QString longestArea;
    for (const QString &area : BenchAreas::names()) {
        for (const char *what : {"block-same", "block-changed"}) {
            for (const double ms : at(what, area)) {
                blocks.push_back(ms);
                if (ms > longest) {
                    longest = ms;
                    longestArea = area;
                }
            }
        }
    }
    if (blocks.empty()) {
        std::printf("| %s: refresh each area | not measured | | | |\n", qPrintable(tour));
        return;
    }
    std::printf("| %s: the longest main-thread block in one event during a refresh, key to settled (over %zu refreshes of every "
                "area; the median refresh's longest) | %.2f ms (%s; median %.2f ms) | | | ≤ 16.7 ms (1 frame) |\n",
                qPrintable(tour), blocks.size(), longest, qPrintable(longestArea), median(blocks));
    for (const QString &area : BenchAreas::names()) {
        const auto same = at("refresh-same", area), changed = at("refresh-changed", area);
        if (same.empty())
            continue;
        const auto built = at("widgets-same", area);
        std::printf("| %s: refresh %s with the same answers, key to settled (widgets built in its columns) | %.2f ms (%.0f widgets) | | | "
                    "no widget |\n",
                    qPrintable(tour), qPrintable(area), median(same), median(built));
        if (changed.empty())
            continue;
        Pairs p;
        for (size_t i = 0; i < std::min(same.size(), changed.size()); ++i)
            p.add(changed[i], same[i]);
        const auto records = at("records", area);
        std::printf("| %s: refresh %s with one of %.0f records changed, key to settled (vs the same-answer refresh; widgets built) | "
                    "%.2f ms (%.0f widgets) | %.2f ms | %s | only that record's rows |\n",
                    qPrintable(tour), qPrintable(area), records.empty() ? 0.0 : records.front(), median(p.client),
                    median(at("widgets-changed", area)), median(p.baseline), qPrintable(times(median(p.ratio))));
    }
    for (const char *kind : {"same", "new"}) {
        const auto ms = at((QByteArray("poll-") + kind).constData(), QStringLiteral("inbox"));
        const auto block = at((QByteArray("poll-block-") + kind).constData(), QStringLiteral("inbox"));
        const bool brings = std::strcmp(kind, "new") == 0;
        const char *what = brings ? "that brings a new item (the inbox read again, the item handed to the notifications)"
                                  : "that finds nothing new";
        if (block.empty())
            std::printf("| %s: the longest main-thread block in one event during an inbox poll %s | not measured | | | ≤ 16.7 ms (1 frame) |\n",
                        qPrintable(tour), what);
        else
            std::printf("| %s: the longest main-thread block in one event during an inbox poll %s, to its answers handled (the "
                        "poll's median) | %.2f ms (poll %.2f ms) | | | ≤ 16.7 ms (1 frame) |\n",
                        qPrintable(tour), what, *std::max_element(block.cbegin(), block.cend()), median(ms));
    }
    std::fflush(stdout);
}

// The day sheet's rows: decoding, the cold start, day switches.
void daySheetRows(const QString &self, const QString &bare, const QString &floor, const QString &client, int pairs)
{
    const QByteArray days = BenchTour::daysJson();
    const QByteArray sheet = BenchTour::daySheetJson(BenchTour::dayAt(5));
    std::printf("The day list is %.0f KB, the 200-item day sheet %.0f KB\n\n", days.size() / 1024.0, sheet.size() / 1024.0);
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
    runChild(floor, {});
    runChild(client, {QStringLiteral("--client-warm")});
    // Each child reports when its window had painted and settled, counted from its start.
    const auto coldStart = [](const QString &program, const QStringList &arguments) {
        QByteArray output;
        runChild(program, arguments, &output);
        const auto values = parseLines(output);
        const auto found = values.find("cold");
        return found == values.end() || found->second.empty() ? 0.0 : found->second.front();
    };
    // The texts the client's first paint shows, for the floor's page of plain labels.
    const QString texts = QDir::home().filePath(QStringLiteral("first-paint-texts.txt"));
    runChild(client, {QStringLiteral("--client-texts"), texts});
    QFile textsFile(texts);
    qsizetype textCount = 0;
    if (textsFile.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : textsFile.readAll().split('\n'))
            textCount += line.isEmpty() ? 0 : 1;
    }
    // Five times the pairs of the other rows: a start's pairs vary far more than the others'
    // (the display server, the keyring's companion, the machine's other work), and each pair
    // takes only a fraction of a second.
    Pairs cold, least, overFloor, labels;
    for (int i = 0; i < pairs * 5; ++i) {
        const double base = coldStart(bare, {});
        const double bottom = coldStart(floor, {});
        least.add(bottom, base);
        const double start = coldStart(client, {QStringLiteral("--client-cold")});
        cold.add(start, base);
        overFloor.add(start, bottom);
        if (textCount > 0)
            labels.add(coldStart(floor, {QStringLiteral("--labels"), texts}), bottom);
    }
    printRow(QStringLiteral("cold start to today's cached day sheet painted and settled (vs a bare Qt window painted)"), cold,
             QStringLiteral("ms"), times(median(cold.ratio)), QStringLiteral("≤ 1.5×"));
    printRow(QStringLiteral("the floor: cold start of a bare window linked with the client's libraries, painting a word in each "
                            "of the day sheet's type styles (vs a bare Qt window painted)"),
             least, QStringLiteral("ms"), times(median(least.ratio)), QStringLiteral("none: no client of this look starts faster"));
    printRow(QStringLiteral("the same cold start beside the floor of the same pair (vs the floor)"), overFloor, QStringLiteral("ms"),
             times(median(overFloor.ratio)), QStringLiteral("≤ 1.3×"));
    if (textCount > 0)
        printRow(QStringLiteral("the floor with a plain label in the body style for each of the %1 texts of the client's first paint "
                                "(vs the floor)")
                     .arg(textCount),
                 labels, QStringLiteral("ms"), times(median(labels.ratio)),
                 QStringLiteral("none: the sheet's texts at their cheapest"));
    std::fflush(stdout);

    QByteArray output;
    runChild(self, {QStringLiteral("--client-switch"), QString::number(pairs)}, &output, {}, minutes(2));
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
}

// A working day on the large tour: rounds of every area opened and refreshed, with the stand-in
// answering from a process of its own, by the client as it is linked. The heap in use and the
// resident memory after each round (once the program has been quiet), beside round 2's: the
// first round fills what a session keeps for good.
void roundRows(const QString &client, const QString &standin, DatasetRun &large)
{
    constexpr int rounds = 20;
    QByteArray output;
    large.withService(client, standin, [&] {
        // Some 20 s a round on a quiet machine, each with its wait for the quiet point.
        runChild(client, {QStringLiteral("--client-rounds"), QString::number(rounds)}, &output, large.environment(), minutes(15));
    });
    const auto values = parseLines(output);
    std::vector<double> heap(rounds + 1, 0), resident(rounds + 1, 0);
    for (int round = 1; round <= rounds; ++round) {
        const auto h = values.find("round-heap:" + QByteArray::number(round));
        const auto r = values.find("round-resident:" + QByteArray::number(round));
        heap[round] = h == values.end() ? 0 : h->second.front() / 1024;
        resident[round] = r == values.end() ? 0 : r->second.front() / 1024;
    }
    // A run stopped before its end shows the rounds it finished, the last of them in the row.
    int last = rounds;
    while (last > 0 && !heap[last])
        --last;
    if (!heap[2] || last < 3) {
        std::printf("| large tour: %d rounds of every area opened and refreshed | not measured | | | within 2 MiB of round 2 |\n", rounds);
        return;
    }
    std::printf("| large tour: %d rounds of every area opened and refreshed%s, heap in use and resident memory after round %d (vs "
                "after round 2) | %.2f MiB heap, %.2f MiB resident | %.2f MiB heap, %.2f MiB resident | %+.2f MiB heap, %+.2f MiB "
                "resident | within 2 MiB of round 2 |\n",
                rounds, last < rounds ? qPrintable(QStringLiteral(" (stopped after round %1)").arg(last)) : "", last, heap[last],
                resident[last], heap[2], resident[2], heap[last] - heap[2], resident[last] - resident[2]);
    std::printf("\nHeap in use / resident memory per round (MiB):");
    for (int round = 1; round <= last; ++round)
        std::printf(" %d: %.1f/%.1f", round, heap[round], resident[round]);
    std::printf("\n");
    std::fflush(stdout);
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
    const QString floor = QCoreApplication::applicationDirPath() + QStringLiteral("/roadbrindle-bench-floor");
    // The client as the program is linked, without the stand-in this one carries: for the rows
    // of start-up and memory.
    const QString client = QCoreApplication::applicationDirPath() + QStringLiteral("/roadbrindle-bench-client");

    // --opens: only the areas' rows of opening, searching and the first editor, for a quick
    // look at one area (with RB_BENCH_AREAS) while working on it; --memory: only the rows of
    // resident memory; --rounds: only the row of a working day's rounds; --refresh: only the
    // refresh rows; --start: only the day sheet's rows (decoding, the cold start, day switches).
    bool opensOnly = false, memoryOnly = false, roundsOnly = false, refreshOnly = false, startOnly = false;
    for (int i = 1; i < argc; ++i) {
        refreshOnly = refreshOnly || std::strcmp(argv[i], "--refresh") == 0;
        startOnly = startOnly || std::strcmp(argv[i], "--start") == 0;
        opensOnly = opensOnly || std::strcmp(argv[i], "--opens") == 0;
        memoryOnly = memoryOnly || std::strcmp(argv[i], "--memory") == 0;
        roundsOnly = roundsOnly || std::strcmp(argv[i], "--rounds") == 0;
    }
    memoryOnly = memoryOnly || roundsOnly;

    BenchTour::writeSignedInProfile();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--setup-only") == 0) { // for profiling a client mode by hand
            runChild(self, {QStringLiteral("--client-warm")});
            return 0;
        }
    }
    std::printf("%d pairs per row\n", pairs);
    if (opensOnly || memoryOnly || refreshOnly)
        std::printf("\n| what | client | baseline | ratio | goal |\n|---|---|---|---|---|\n");
    else
        daySheetRows(self, bare, floor, client, pairs);
    if (startOnly)
        return 0;

    // Every area, on the demo's tour and on a large one made from it, from the stand-in's data.
    const QString fixtures = qEnvironmentVariable("RB_BENCH_FIXTURES");
    const QString standin = QCoreApplication::applicationDirPath() + QStringLiteral("/roadbrindle-standin");
    std::unique_ptr<DatasetRun> large;
    if (fixtures.isEmpty() || !QFileInfo::exists(standin)) {
        std::printf("\n(no areas: set RB_BENCH_FIXTURES and build roadbrindle-standin)\n");
    } else {
        const QString grown = QDir::home().filePath(QStringLiteral("fixtures"));
        if (!BenchData::writeLarge(fixtures + QStringLiteral("/demo"), grown)) {
            std::fprintf(stderr, "the large dataset could not be written\n");
            return 1;
        }
        DatasetRun demo(QStringLiteral("demo"), fixtures);
        if (!memoryOnly && demo.fill(self, standin)) {
            startBlockRow(demo, QStringLiteral("demo tour"));
            if (!refreshOnly)
                areaRows(self, demo, QStringLiteral("demo tour"), pairs, 1);
            if (!opensOnly)
                refreshRows(self, demo, QStringLiteral("demo tour"), pairs);
        }
        large = std::make_unique<DatasetRun>(QStringLiteral("large"), grown);
        if (large->fill(self, standin)) {
            if (!memoryOnly) {
                startBlockRow(*large, QStringLiteral("large tour"));
                if (!refreshOnly)
                    areaRows(self, *large, QStringLiteral("large tour"), pairs, 2);
            }
            if (!opensOnly && !memoryOnly) {
                refreshRows(self, *large, QStringLiteral("large tour"), pairs);
                if (!refreshOnly)
                    decodeRows(large->cacheFolder(), pairs * 3);
            }
        } else {
            large.reset();
        }
    }

    if (opensOnly || refreshOnly)
        return 0;
    if (roundsOnly) {
        if (large)
            roundRows(client, standin, *large);
        return 0;
    }
    Pairs memory, leastMemory;
    for (int i = 0; i < std::max(3, pairs / 2); ++i) {
        QByteArray baseOut, floorOut, clientOut;
        runChild(bare, {QStringLiteral("--memory")}, &baseOut);
        runChild(floor, {QStringLiteral("--memory")}, &floorOut);
        runChild(client, {QStringLiteral("--client-memory")}, &clientOut);
        const auto b = parseLines(baseOut)["memory"];
        const auto f = parseLines(floorOut)["memory"];
        const auto c = parseLines(clientOut)["memory"];
        if (!b.empty() && !c.empty())
            memory.add(c.front() / 1024, b.front() / 1024);
        if (!b.empty() && !f.empty())
            leastMemory.add(f.front() / 1024, b.front() / 1024);
    }
    printRow(QStringLiteral("resident memory with the 365-day tour open (vs a bare window)"), memory, QStringLiteral("MiB"),
             times(median(memory.ratio)), QStringLiteral("≤ 1.5×"));
    printRow(QStringLiteral("the floor: resident memory of the floor's window above (vs a bare window)"), leastMemory,
             QStringLiteral("MiB"), times(median(leastMemory.ratio)), QStringLiteral("none: no client of this look keeps less"));
    if (large) {
        Pairs all;
        std::vector<double> used;
        for (int i = 0; i < std::max(3, pairs / 2); ++i) {
            QByteArray baseOut, clientOut;
            runChild(bare, {QStringLiteral("--memory")}, &baseOut);
            runChild(client, {QStringLiteral("--client-memory-all")}, &clientOut, large->environment(), minutes(3));
            const auto b = parseLines(baseOut)["memory"];
            auto values = parseLines(clientOut);
            const auto c = values["memory"];
            if (!b.empty() && !c.empty())
                all.add(c.front() / 1024, b.front() / 1024);
            if (!values["heap-used"].empty())
                used.push_back(values["heap-used"].front() / 1024);
        }
        printRow(QStringLiteral("resident memory with the large tour open and every area visited once (vs a bare window)"), all,
                 QStringLiteral("MiB"), times(median(all.ratio)), QStringLiteral("≤ 1.5×"));
        std::printf("\nOf that, the heap in use: %.2f MiB.\n", median(used));
        roundRows(client, standin, *large);
    }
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
    if (argc > 1 && std::strcmp(argv[1], "--client-answered") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Answered, 0);
    if (argc > 1 && std::strcmp(argv[1], "--client-visit") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Visit, 0);
    if (argc > 1 && std::strcmp(argv[1], "--client-memory-all") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::MemoryAll, 0);
    if (argc > 2 && std::strcmp(argv[1], "--client-refresh") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Refresh, std::max(1, std::atoi(argv[2])));
    if (argc > 2 && std::strcmp(argv[1], "--client-rounds") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Rounds, std::max(1, std::atoi(argv[2])));
    if (argc > 2 && std::strcmp(argv[1], "--client-areas") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Areas, std::max(1, std::atoi(argv[2])));
    if (argc > 2 && std::strcmp(argv[1], "--decode") == 0) { // the decode rows of a folder of answers
        QCoreApplication application(argc, argv);
        decodeRows(QString::fromLocal8Bit(argv[2]), 9);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--client-session") == 0) {
        QCoreApplication application(argc, argv);
        BenchTour::writeSession(QString::fromLocal8Bit(argv[2]), BenchData::userJson, BenchData::tourID, BenchData::token);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--client-texts") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Texts, 0);
    if (argc > 2 && std::strcmp(argv[1], "--client-switch") == 0)
        return BenchClient::run(argc, argv, BenchClient::Mode::Switch, std::max(1, std::atoi(argv[2])));
    return drive(argc, argv);
}
