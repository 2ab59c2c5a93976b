// The token store against the real Secret Service of the test session.
#include "core/Keychain.h"
#include "support/Await.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

class KeychainTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::await(Keychain::remove(u"session"_s)); }

    void neverSavedGivesNothing() { QCOMPARE(test::await(Keychain::load(u"never"_s)).value, std::nullopt); }

    void saveLoadDelete()
    {
        test::await(Keychain::save(u"token-1"_s, u"session"_s));
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::optional<QString>(u"token-1"_s));
        test::await(Keychain::save(u"token-2 ü"_s, u"session"_s));
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::optional<QString>(u"token-2 ü"_s));
        test::await(Keychain::remove(u"session"_s));
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::nullopt);
        test::await(Keychain::remove(u"session"_s)); // deleting nothing reports nothing
    }

    void accountsAreApart()
    {
        test::await(Keychain::save(u"a"_s, u"one"_s));
        test::await(Keychain::save(u"b"_s, u"two"_s));
        QCOMPARE(test::await(Keychain::load(u"one"_s)).value, std::optional<QString>(u"a"_s));
        QCOMPARE(test::await(Keychain::load(u"two"_s)).value, std::optional<QString>(u"b"_s));
        test::await(Keychain::remove(u"one"_s));
        test::await(Keychain::remove(u"two"_s));
    }

    void notUtf8GivesNothing()
    {
        test::await(Keychain::saveBytesForTesting(QByteArray("\xff\xfe\x80", 3), u"session"_s));
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(KeychainTest)
#include "tst_keychain.moc"
