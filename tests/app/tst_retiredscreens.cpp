// A screen the shell takes down stops hearing the areas' models at once, though the shell
// knows no area's model: every model made for the whole run registers as it is made.

#include "app/RetiredScreens.h"
#include "core/Answers.h"
#include "core/AppStore.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace {

// An area's model as the shell meets it: made once, registered for sign-out as it is made.
class AreaModel : public QObject {
public:
    void reset() { setObjectName(QString()); }
};

} // namespace

class RetiredScreensTest : public QObject {
    Q_OBJECT

private slots:
    void retiredScreenHearsNoAreaModel_data()
    {
        QTest::addColumn<bool>("frameStays");
        QTest::newRow("frame goes") << false;
        QTest::newRow("frame stays") << true;
    }
    void retiredScreenHearsNoAreaModel()
    {
        QFETCH(bool, frameStays);
        AreaModel *model = SignOut::resetting(new AreaModel);
        AppStore store;
        auto *screen = new QWidget;
        auto *column = new QVBoxLayout(screen);
        auto *row = new QLabel(u"row"_s);
        column->addWidget(row);
        int heardByScreen = 0;
        int heardByRow = 0;
        connect(model, &QObject::objectNameChanged, screen, [&heardByScreen] { ++heardByScreen; });
        connect(model, &QObject::objectNameChanged, row, [&heardByRow] { ++heardByRow; });
        QPointer<QWidget> alive = screen;

        model->setObjectName(u"before"_s);
        QCOMPARE(heardByScreen, 1);
        QCOMPARE(heardByRow, 1);

        RetiredScreens::retire(screen, store, frameStays ? RetiredScreens::Frame::stays : RetiredScreens::Frame::goes);
        model->setObjectName(u"after"_s);
        QCOMPARE(heardByScreen, 1);
        QCOMPARE(heardByRow, 1);
        QVERIFY(alive); // deleted a moment later, not at once
        QTRY_VERIFY(!alive);
        delete model;
    }

    // A model that is gone is no longer named, and one registered twice is named once.
    void ownersAreTheLivingModelsOnce()
    {
        AreaModel *kept = SignOut::resetting(new AreaModel);
        SignOut::forget(kept, [] {});
        AreaModel *gone = SignOut::resetting(new AreaModel);
        delete gone;
        const QList<const QObject *> owners = SignOut::owners();
        QCOMPARE(owners.count(kept), 1);
        QVERIFY(!owners.contains(gone));
        delete kept;
    }
};

QTEST_MAIN(RetiredScreensTest)
#include "tst_retiredscreens.moc"
