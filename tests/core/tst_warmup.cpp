// Start-up work done on a thread of its own while the application object is made.
#include "core/Warmup.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <atomic>
#include <cstring>

#include <sched.h>
#include <latch>
#include <stdexcept>

class WarmupTest : public QObject {
    Q_OBJECT

private slots:
    void jobsRunInOrderOffTheCallingThread()
    {
        std::vector<int> order;
        std::vector<std::thread::id> threads;
        const auto job = [&](int n) {
            return [&, n] {
                order.push_back(n);
                threads.push_back(std::this_thread::get_id());
            };
        };
        Warmup warmup({job(1), job(2), job(3)});
        warmup.wait();
        warmup.wait(); // a second wait returns at once
        QCOMPARE(order, (std::vector<int>{1, 2, 3}));
        for (const auto &id : threads)
            QVERIFY(id != std::this_thread::get_id());
    }

    // A failing job must not take the program down with it: the others still run.
    void aThrowingJobIsDropped()
    {
        bool after = false;
        {
            Warmup warmup({[] { throw std::runtime_error("no fonts"); }, [&] { after = true; }});
        } // the destructor waits
        QVERIFY(after);
    }

    // At idle priority the jobs may not run for a while on a busy machine: a wait with patience
    // gives up, and the jobs still run to their end.
    void idleJobsAreWaitedForWithPatience()
    {
        std::latch release(1);
        std::atomic<int> policy = -1;
        std::atomic<bool> ran = false;
        Warmup warmup({[&] { policy = sched_getscheduler(0); release.wait(); }, [&] { ran = true; }},
                      Warmup::Priority::Idle);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!warmup.wait(std::chrono::milliseconds(50)));
        QVERIFY(clock.elapsed() >= 45);
        QVERIFY(!ran);
        release.count_down();
        QVERIFY(warmup.wait(std::chrono::seconds(30)));
        QVERIFY(ran);
        QCOMPARE(policy.load(), SCHED_IDLE);
        QVERIFY(warmup.wait(std::chrono::milliseconds(0))); // done stays done
    }

    // Work a job does ahead, which the main thread may need first or while the job does it: it
    // is done once whichever side comes first, and a side that finds it under way waits for it.
    void workNeededAheadIsDoneOnce()
    {
        // Nobody has begun it: the side that needs it does it, and the job's turn does nothing.
        {
            int done = 0;
            Warmup::Once once([&] { ++done; });
            QVERIFY(once.need(std::chrono::milliseconds(0)));
            once.run();
            QVERIFY(once.need(std::chrono::milliseconds(0)));
            QCOMPARE(done, 1);
        }
        // Under way on the job's thread: the side that needs it waits for its end instead of
        // doing it again beside it, or gives up after its patience and leaves it running.
        {
            std::atomic<int> done = 0;
            std::latch begun(1);
            std::latch release(1);
            Warmup::Once once([&] {
                begun.count_down();
                release.wait();
                ++done;
            });
            Warmup warmup({[&] { once.run(); }});
            begun.wait();
            QElapsedTimer clock;
            clock.start();
            QVERIFY(!once.need(std::chrono::milliseconds(50)));
            QVERIFY(clock.elapsed() >= 45);
            QCOMPARE(done.load(), 0);
            std::thread releaser([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                release.count_down();
            });
            QVERIFY(once.need(std::chrono::seconds(30)));
            QCOMPARE(done.load(), 1);
            releaser.join();
            warmup.wait();
            QCOMPARE(done.load(), 1);
        }
        // Work that throws counts as not begun: the side that needs it tries again.
        {
            int tries = 0;
            Warmup::Once once([&] {
                if (++tries == 1)
                    throw std::runtime_error("not yet");
            });
            once.run();
            QVERIFY(once.need(std::chrono::milliseconds(0)));
            QCOMPARE(tries, 2);
        }
    }

    // Run in a process of its own, where no Qt thread exists yet (see main below).
    void theCallingThreadStaysQtsMainThread()
    {
        QCOMPARE(QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--qt-first-used-in-a-job")}),
                 0);
    }
};

namespace {

// As the program starts: a job makes a Qt object before the main thread has touched Qt, and
// the application object is made while the job still runs. Qt must still take the calling
// thread for its main one; it says so when it does not.
bool offMainThreadWarned = false;

int qtFirstUsedInAJob(int argc, char *argv[])
{
    std::latch touched(1);
    std::latch applicationMade(1);
    Warmup warmup({[&] {
        QFile file(QStringLiteral("/nonexistent"));
        touched.count_down();
        applicationMade.wait();
    }});
    touched.wait();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        if (message.contains(QLatin1String("main() thread")))
            offMainThreadWarned = true;
    });
    QCoreApplication application(argc, argv);
    applicationMade.count_down();
    warmup.wait();
    return offMainThreadWarned ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--qt-first-used-in-a-job") == 0)
        return qtFirstUsedInAJob(argc, argv);
    QCoreApplication application(argc, argv);
    WarmupTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_warmup.moc"
