// The rows a kind of list worked out last are kept for the next list of the kind while one
// lives, and go at the first quiet point after the last one went, with the records they hold.
#include "core/HeapTrim.h"
#include "design/RBKeptRows.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtTest/QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct KindRows {
    QList<QString> records; // shares its data with the model's list, as the areas' rows do
    int worked = 0;
};

RBKeptRows<KindRows> &keptKindRows()
{
    static auto *kept = new RBKeptRows<KindRows>; // lives for the run, as the areas' are
    return *kept;
}

// A list of the kind: takes the kept rows when they were worked out from the same records.
struct ListOfKind {
    RBKeptRowsBase::Lease lease{keptKindRows()};
    explicit ListOfKind(const QList<QString> &records)
    {
        std::optional<KindRows> &kept = keptKindRows().rows();
        if (!kept || kept->records != records)
            kept = KindRows{records, kept ? kept->worked + 1 : 1};
    }
};

} // namespace

class KeptRowsTest : public QObject {
    Q_OBJECT

private slots:
    void keptWhileAListLivesAndNoLonger()
    {
        HeapTrim quiet;
        QList<QString> model{u"Anna"_s, u"Ben"_s};
        auto first = std::make_unique<ListOfKind>(model);
        first.reset();
        auto second = std::make_unique<ListOfKind>(model); // the area opened again: the rows are taken
        QCOMPARE(keptKindRows().rows()->worked, 1);
        quiet.quietNow();
        quiet.quietNow();
        QVERIFY2(keptKindRows().rows(), "a list on show keeps its rows at every quiet point");
        QCOMPARE(RBKeptRowsBase::holding(), 1);

        second.reset(); // the area left
        model.clear();  // and its model let go of its records
        QVERIFY2(keptKindRows().rows(), "nothing goes before the quiet point");
        quiet.quietNow();
        QVERIFY2(!keptKindRows().rows(), "the rows, and the records they shared, go with the last list");
        QCOMPARE(RBKeptRowsBase::holding(), 0);

        const ListOfKind third(QList<QString>{u"Anna"_s});
        QCOMPARE(keptKindRows().rows()->worked, 1); // worked out again, from the records read back
    }
};

QTEST_MAIN(KeptRowsTest)
#include "tst_keptrows.moc"
