// The token store against the real Secret Service of the test session.
#include "core/Keychain.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

class KeychainTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Keychain::remove(u"session"_s); }

    void neverSavedGivesNothing() { QCOMPARE(Keychain::load(u"never"_s), std::nullopt); }

    void saveLoadDelete()
    {
        Keychain::save(u"token-1"_s, u"session"_s);
        QCOMPARE(Keychain::load(u"session"_s), std::optional<QString>(u"token-1"_s));
        Keychain::save(u"token-2 ü"_s, u"session"_s);
        QCOMPARE(Keychain::load(u"session"_s), std::optional<QString>(u"token-2 ü"_s));
        Keychain::remove(u"session"_s);
        QCOMPARE(Keychain::load(u"session"_s), std::nullopt);
        Keychain::remove(u"session"_s); // deleting nothing reports nothing
    }

    void accountsAreApart()
    {
        Keychain::save(u"a"_s, u"one"_s);
        Keychain::save(u"b"_s, u"two"_s);
        QCOMPARE(Keychain::load(u"one"_s), std::optional<QString>(u"a"_s));
        QCOMPARE(Keychain::load(u"two"_s), std::optional<QString>(u"b"_s));
        Keychain::remove(u"one"_s);
        Keychain::remove(u"two"_s);
    }

    void notUtf8GivesNothing()
    {
        Keychain::saveBytesForTesting(QByteArray("\xff\xfe\x80", 3), u"session"_s);
        QCOMPARE(Keychain::load(u"session"_s), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(KeychainTest)
#include "tst_keychain.moc"
