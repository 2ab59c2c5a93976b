// The one application-wide event filter hands each event to the watchers of its type, as
// application event filters would be asked.
#include "core/AppEvents.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Notes every event it hears in a shared log; what it does besides is up to the test.
class Watcher : public QObject {
public:
    Watcher(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}

    std::function<bool(QEvent *)> onEvent;

    bool eventFilter(QObject *, QEvent *event) override
    {
        m_log << m_name + QLatin1Char(':') + QString::number(int(event->type()));
        return onEvent ? onEvent(event) : false;
    }

private:
    QString m_name;
    QStringList &m_log;
};

// Takes the events that reach it in the end, to show whether one was stopped.
class Receiver : public QObject {
public:
    explicit Receiver(QStringList &log) : m_log(log) {}
    bool event(QEvent *event) override
    {
        m_log << QStringLiteral("receiver:") + QString::number(int(event->type()));
        return true;
    }

private:
    QStringList &m_log;
};

const QString show = QString::number(int(QEvent::Show));
const QString hide = QString::number(int(QEvent::Hide));
const QString resize = QString::number(int(QEvent::Resize));
const QEvent::Type custom = QEvent::Type(QEvent::registerEventType());

} // namespace

class AppEventsTest : public QObject {
    Q_OBJECT

private slots:
    void eachEventGoesToTheWatchersOfItsTypeLatestFirst()
    {
        QStringList log;
        Receiver receiver(log);
        Watcher first(QStringLiteral("first"), log), second(QStringLiteral("second"), log), odd(QStringLiteral("odd"), log);
        AppEvents::add(&first, {QEvent::Show, QEvent::Resize, QEvent::Hide});
        AppEvents::add(&second, {QEvent::Show});
        AppEvents::add(&odd, {custom});

        for (const QEvent::Type type : {QEvent::Show, QEvent::Resize, QEvent::Move, custom}) {
            QEvent event(type);
            QCoreApplication::sendEvent(&receiver, &event);
        }
        const QString move = QString::number(int(QEvent::Move)), own = QString::number(int(custom));
        QCOMPARE(log, QStringList({u"second:"_s + show, u"first:"_s + show, u"receiver:"_s + show, u"first:"_s + resize,
                                   u"receiver:"_s + resize, u"receiver:"_s + move, u"odd:"_s + own, u"receiver:"_s + own}));

        // Added again, a watcher hears only its new types; one that says true stops the event
        // before the watchers added earlier and its receiver hear of it.
        log.clear();
        AppEvents::add(&second, {QEvent::Hide});
        second.onEvent = [](QEvent *event) { return event->type() == QEvent::Hide; };
        for (const QEvent::Type type : {QEvent::Show, QEvent::Hide}) {
            QEvent event(type);
            QCoreApplication::sendEvent(&receiver, &event);
        }
        QCOMPARE(log, QStringList({u"first:"_s + show, u"receiver:"_s + show, u"second:"_s + hide}));

        AppEvents::remove(&first);
        AppEvents::remove(&second);
        AppEvents::remove(&odd);
    }

    void watchersComeAndGoWhileAnEventIsHandedRound()
    {
        QStringList log;
        Receiver receiver(log);
        Watcher last(QStringLiteral("last"), log), removedByOther(QStringLiteral("removed"), log), self(QStringLiteral("self"), log);
        auto *destroyed = new Watcher(QStringLiteral("destroyed"), log);
        QPointer<Watcher> gone = destroyed;
        Watcher added(QStringLiteral("added"), log);
        AppEvents::add(&last, {QEvent::Show});
        AppEvents::add(&removedByOther, {QEvent::Show});
        AppEvents::add(destroyed, {QEvent::Show});
        AppEvents::add(&self, {QEvent::Show});
        // Asked first: takes itself out, deletes one watcher, removes another and adds a new one.
        self.onEvent = [&](QEvent *) {
            AppEvents::remove(&self);
            delete gone.data();
            AppEvents::remove(&removedByOther);
            AppEvents::add(&added, {QEvent::Show});
            return false;
        };

        QEvent first(QEvent::Show);
        QCoreApplication::sendEvent(&receiver, &first);
        QCOMPARE(log, QStringList({u"self:"_s + show, u"last:"_s + show, u"receiver:"_s + show}));

        log.clear();
        QEvent second(QEvent::Show);
        QCoreApplication::sendEvent(&receiver, &second);
        QCOMPARE(log, QStringList({u"added:"_s + show, u"last:"_s + show, u"receiver:"_s + show}));

        // A watcher destroyed outside an event is forgotten as well.
        log.clear();
        {
            Watcher brief(QStringLiteral("brief"), log);
            AppEvents::add(&brief, {QEvent::Show});
        }
        QEvent third(QEvent::Show);
        QCoreApplication::sendEvent(&receiver, &third);
        QCOMPARE(log, QStringList({u"added:"_s + show, u"last:"_s + show, u"receiver:"_s + show}));
        AppEvents::remove(&added);
        AppEvents::remove(&last);
    }
};

QTEST_GUILESS_MAIN(AppEventsTest)
#include "tst_appevents.moc"
