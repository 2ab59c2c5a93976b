// Memory freed by the program goes back to the system once it has been quiet after a change.
#include "core/AppStore.h"
#include "core/HeapTrim.h"
#include "core/Settings.h"
#include "core/TourSection.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

#include <cstdlib>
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

constexpr int scattered = 64; // MiB
constexpr double handedBack = 24; // MiB at the least

} // namespace

class HeapTrimTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Settings::open()->clear(); }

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
