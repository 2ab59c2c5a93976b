// Start-up work done on a thread of its own while the application object is made.
#include "core/Warmup.h"

#include <QtTest/QtTest>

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
};

QTEST_GUILESS_MAIN(WarmupTest)
#include "tst_warmup.moc"
