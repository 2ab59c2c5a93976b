// Memory freed by the program goes back to the system once it has been quiet after a change.
#include "core/AppStore.h"
#include "core/HeapTrim.h"
#include "core/Settings.h"
#include "core/TourSection.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThreadPool>
#include <QtTest/QtTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <vector>

namespace {

// Resident memory of this process in MiB.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// `mib` MiB of small blocks, written to, then freed but for every 64th: the free memory lies
// between live blocks, as a left screen's widgets do, so the heap cannot simply shrink from its
// end and stays resident until it is trimmed.
class Scattered {
public:
    explicit Scattered(int mib)
    {
        constexpr size_t block = 256;
        std::vector<char *> all(size_t(mib) * 1024 * 1024 / block);
        for (char *&p : all) {
            p = static_cast<char *>(std::malloc(block));
            std::memset(p, 1, block);
        }
        for (size_t i = 0; i < all.size(); ++i) {
            if (i % 64 == 0)
                m_kept.push_back(all[i]);
            else
                std::free(all[i]);
        }
    }
    ~Scattered()
    {
        for (char *p : m_kept)
            std::free(p);
    }

private:
    std::vector<char *> m_kept;
};

// The worker pool's threads alive in this process, by the name the pool gives them.
int pooledThreads()
{
    int pooled = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)")
            ++pooled;
    }
    return pooled;
}

constexpr std::size_t deepJob = 1024 * 1024; // bytes of stack a job touches

// A job that writes `deepJob` bytes of its thread's stack, as a deep decoding does, and then
// waits for the others, so that each runs on a thread of its own.
[[gnu::noinline]] void deepStack(std::latch &together)
{
    char deep[deepJob];
    std::memset(deep, 1, sizeof deep);
    asm volatile("" : : "r"(deep) : "memory");
    together.arrive_and_wait();
}

constexpr int scattered = 64; // MiB
constexpr double handedBack = 24; // MiB at the least

} // namespace

class HeapTrimTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Settings::clear(); }

    void freedMemoryGoesBackOnceQuiet()
    {
        constexpr int quiet = 500;
        HeapTrim trim(nullptr, quiet);
        const Scattered freed(scattered);
        const double before = residentMiB();
        trim.changed();
        QCoreApplication::processEvents();
        QVERIFY2(residentMiB() > before - handedBack, "trimmed before the quiet moment");
        QTRY_VERIFY_WITH_TIMEOUT(residentMiB() < before - handedBack, quiet + 4000);
    }

    void aTrimWithNothingNewFreedIsSkipped()
    {
        HeapTrim trim;
        const Scattered freed(scattered);
        QVERIFY(trim.trimNow());
        QVERIFY(!trim.trimNow());
        const Scattered more(scattered);
        QVERIFY(trim.trimNow());
    }

    // Memory handed back, taken again (every page of it written) and freed once more: the
    // allocator's figures stand where they stood after the trim, but the pages are resident
    // again, and the next quiet point hands them back once more.
    void memoryTakenAgainIsHandedBackAgain()
    {
        HeapTrim trim;
        const Scattered freed(scattered);
        QVERIFY(trim.trimNow());
        const double trimmed = residentMiB();
        {
            // The free memory between the kept blocks, taken again in blocks of its own size.
            constexpr size_t block = 256;
            std::vector<char *> again(size_t(scattered) * 1024 * 1024 / block * 63 / 64);
            for (char *&p : again) {
                p = static_cast<char *>(std::malloc(block));
                std::memset(p, 2, block);
            }
            for (char *p : again)
                std::free(p);
        }
        QVERIFY2(residentMiB() > trimmed + handedBack, "the memory taken again is resident");
        QVERIFY(trim.trimNow());
        QVERIFY(residentMiB() < trimmed + 4);
    }

    // Idle worker threads keep the stack their deepest job touched resident for as long as they
    // wait for the next job; the quiet point ends them, and the next job starts a thread again.
    void idleWorkerThreadsEndAtTheQuietPoint()
    {
        const int threads = std::min(4, QThreadPool::globalInstance()->maxThreadCount());
        {
            std::latch together(threads);
            std::vector<QFuture<void>> jobs;
            for (int i = 0; i < threads; ++i)
                jobs.push_back(QtConcurrent::run([&together] { deepStack(together); }));
            for (auto &job : jobs)
                job.waitForFinished();
        }
        QVERIFY(pooledThreads() >= threads);
        // A job's future is finished a moment before its thread is back in the pool, idle; a
        // thread still busy is left alone at the quiet point (below).
        QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        const double before = residentMiB();
        HeapTrim trim;
        trim.quietNow();
        // An ended thread's task lingers a moment after the pool let it go.
        QTRY_COMPARE_WITH_TIMEOUT(pooledThreads(), 0, 1000);
        QVERIFY2(residentMiB() < before - threads * (deepJob / 1024.0 / 1024.0) / 2, "the ended threads' stacks went back");
        QCOMPARE(QtConcurrent::run([] { return 7; }).result(), 7);
    }

    // A worker busy at the quiet point is neither waited for nor stopped: the quiet point does
    // not freeze the window behind a long decoding, and the decoding's answer still comes.
    void aBusyWorkerIsLeftToFinish()
    {
        std::atomic<bool> release{false};
        QFuture<int> busy = QtConcurrent::run([&release] {
            while (!release.load())
                QThread::msleep(1);
            return 42;
        });
        QTRY_VERIFY(pooledThreads() >= 1);
        HeapTrim trim;
        QElapsedTimer took;
        took.start();
        trim.quietNow();
        QVERIFY2(took.elapsed() < 500, "the quiet point waited for a busy worker");
        QVERIFY(!busy.isFinished());
        release = true;
        QCOMPARE(busy.result(), 42);
    }

    void theStoreTrimsAfterWhatItShowsChanged()
    {
        AppStore store;
        const Scattered freed(scattered);
        const double before = residentMiB();
        store.setSection(TourSection::crew);
        QTest::qWait(HeapTrim::quiet / 2);
        QVERIFY2(residentMiB() > before - handedBack, "trimmed while the user may still be working");
        QTRY_VERIFY_WITH_TIMEOUT(residentMiB() < before - handedBack, HeapTrim::quiet + 4000);
    }
};

QTEST_MAIN(HeapTrimTest)
#include "tst_heaptrim.moc"
