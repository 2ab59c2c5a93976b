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
