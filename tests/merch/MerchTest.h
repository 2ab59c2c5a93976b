#pragma once
// Shared by the merch tests: the stand-in with a signed-in store, the spring tour's merch
// fixture, and screenshots for a reviewer.

#include "core/AppStore.h"
#include "standin/StandinServer.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QWidget;

namespace MerchTest {

// One key of the core dataset's merch file of the spring tour, read from the stand-in's
// fixtures folder; an empty object when the file cannot be read (fixtureError() says why).
QJsonObject fixture(const QString &key);
// Why the merch file cannot be read; empty when it can.
QString fixtureError();

// Saves a picture of the widget under the test output folder's "merch" folder; the file's path.
QString shot(QWidget *widget, const QString &name);

// Once per test program: test mode, the design and merch texts, the light look, the stand-in.
bool startCase(standin::Server &server);

// Before each test: fresh settings, keychain, cache and merch model, then a store signed in
// to the stand-in (nullptr when signing in failed).
std::unique_ptr<AppStore> startTest(standin::Server &server);

// After each test: the store goes, the merch model forgets everything, hooks are cleared.
void endTest(std::unique_ptr<AppStore> &store);

// Selects a tour and waits until its days have arrived.
bool openTour(AppStore &store, const QString &tourID);

} // namespace MerchTest

class MerchModel;

// The frame of every merch test program: the stand-in, a store signed in before each test and
// everything forgotten after it. A program that needs more before each test overrides prepare().
class MerchTestCase : public QObject {
    Q_OBJECT

protected:
    standin::Server m_server{QStringLiteral("core")};
    std::unique_ptr<AppStore> m_store;
    AppStore &store() { return *m_store; }
    static MerchModel &model();
    void openTour(const QString &tour);
    virtual void prepare() {}
    // The spring tour with its merch loaded, no requests recorded yet, and every delete
    // confirmed.
    void openSpringAgreeing();

private slots:
    void initTestCase();
    void init();
    void cleanup();
};
