// The cache folders, the file of a cache key, atomic writes and cleaned document names.
#include "core/Cache.h"
#include "core/Settings.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

// Runs the cache's path, write and naming functions against real folders and compares the
// resulting names, bytes and permission bits. Table cases feed keys or document names through one
// function per row, while the other cases write files, call the function under test and then look
// at the disk again. They share the folders behind Cache::dir() and Cache::files(), so a file left
// by one case is there for the next until Cache::clear() runs. A write reports failure by
// returning a value, which is why success is checked with a leading "!".
class CacheTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with fileNames() by the _data suffix and runs that once per row.
    // QFETCH finds a column by its name and type, so both slots must change together.
    void fileNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << u"tours"_s << u"tours.json"_s;
        QTest::newRow("letters digits dash") << u"days-T1-2025"_s << u"days-T1-2025.json"_s;
        QTest::newRow("punctuation") << u"a/b.c"_s << u"a_b_c.json"_s;
        QTest::newRow("colon and blank") << u"day-x:y z"_s << u"day-x_y_z.json"_s;
        QTest::newRow("umlaut stays") << u"crew-Köln"_s << u"crew-Köln.json"_s;
        QTest::newRow("other scripts stay") << u"day-東京-٣"_s << u"day-東京-٣.json"_s;
        // The replacement goes by visible character, not by code unit: the accent after "e" is
        // kept with its letter, and only the slash turns into "_".
        QTest::newRow("combining mark is one character") << u"e\u0301/x"_s << u"e\u0301_x.json"_s;
        // Two surrogate pairs and a joiner, five UTF-16 units, become a single "_".
        QTest::newRow("emoji sequence is one character") << u"a\U0001F468\u200D\U0001F469b"_s << u"a_b.json"_s;
        QTest::newRow("empty") << QString() << u".json"_s;
        // Dots and slashes are replaced one for one: the six characters of "../../" give six
        // underscores, so no part of the key can act as a parent folder.
        QTest::newRow("dots cannot climb") << u"../../x"_s << u"______x.json"_s;
    }
    void fileNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, file);
        QCOMPARE(Cache::fileName(key), file);
        QCOMPARE(Cache::file(key), Cache::dir() + u"/"_s + file);
    }

    // The mapping is not reversible: both keys end up in a_b.json. Keys that differ only in
    // replaced characters would overwrite each other's content.
    void sharedFile() { QCOMPARE(Cache::fileName(u"a/b"_s), Cache::fileName(u"a_b"_s)); }

    void foldersArePrivate()
    {
        for (const QString &dir : {Cache::dir(), Cache::files()}) {
            QVERIFY(QFileInfo(dir).isDir());
            const auto perms = QFile::permissions(dir);
            QVERIFY(!(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
        }
        // A folder left with wider modes is narrowed too.
        const QString folder = Cache::dir();
        // The path is held in a variable because Cache::dir() itself narrows the modes. Asking it
        // again inside the check would hide whether the call below did the work.
        QVERIFY(QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther));
        Cache::dir();
        QVERIFY(!(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther)));
        QVERIFY(Cache::dir().endsWith(u"/Roadbrindle/cache"_s));
        QVERIFY(Cache::files().endsWith(u"/Roadbrindle/files"_s));
    }

    void clearRemovesBothAndTheyComeBack()
    {
        QVERIFY(!Cache::writeAtomically(Cache::file(u"tours"_s), "{}"));
        QVERIFY(!Cache::writeAtomically(Cache::files() + u"/doc.pdf"_s, "%PDF"));
        // Taken before clearing, since Cache::dir() makes its folder again and would bring the
        // parent back with it, leaving the check below with nothing to prove.
        const QString product = QFileInfo(Cache::dir()).absolutePath();
        Cache::clear();
        QVERIFY(!QFile::exists(Cache::file(u"tours"_s)));
        QVERIFY(!QFile::exists(Cache::files() + u"/doc.pdf"_s));
        QVERIFY(QFileInfo(product).isDir()); // the product folder stays
        Cache::clear();                       // clearing twice reports nothing
        QVERIFY(QFileInfo(Cache::dir()).isDir());
    }

    // Documents go to the user's downloads folder (made when missing) under the first free
    // name, written under a hidden temporary name first; sign-out's clearing never touches them.
    void downloadsTakeAFreeNameAndOutliveClearing()
    {
        const QString folder = Cache::downloads();
        // Starts from a missing folder, with all former content gone: the listing further down is
        // compared whole, so a single leftover file would fail it and shift the counters.
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(Cache::downloads(), folder);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(folder, QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));

        // Occupies the plain name, so the first save has to move on to "2" and the second to "3".
        QVERIFY(!Cache::writeAtomically(folder + u"/Invoice draft.pdf"_s, "mine"));
        const Cache::Saved first = Cache::saveToDownloads(u"Invoice draft.pdf"_s, "%PDF one");
        const Cache::Saved second = Cache::saveToDownloads(u"Invoice draft.pdf"_s, "%PDF two");
        // The leading ".." is dropped, both slashes become "-" and the right-to-left override
        // vanishes, which leaves "-.Ride-rfdp.exe". The dot before "Ride" may stay because it no
        // longer leads.
        const Cache::Saved cleaned = Cache::saveToDownloads(u"../.Ride/r"_s + QChar(0x202E) + u"fdp.exe"_s, "x");
        QCOMPARE(first.path, folder + u"/Invoice draft 2.pdf"_s);
        QCOMPARE(second.path, folder + u"/Invoice draft 3.pdf"_s);
        QCOMPARE(cleaned.path, folder + u"/-.Ride-rfdp.exe"_s);
        const QStringList names{u"-.Ride-rfdp.exe"_s, u"Invoice draft 2.pdf"_s, u"Invoice draft 3.pdf"_s, u"Invoice draft.pdf"_s};
        // QDir::Hidden makes a forgotten temporary file show up here. "Invoice draft 2.pdf" sorts
        // before "Invoice draft.pdf" because a blank comes before a dot.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
        for (const auto &[name, bytes] : {std::pair{u"Invoice draft.pdf"_s, "mine"_ba}, {u"Invoice draft 2.pdf"_s, "%PDF one"_ba},
                                          {u"Invoice draft 3.pdf"_s, "%PDF two"_ba}}) {
            QFile in(folder + u'/' + name);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), bytes);
            QVERIFY(!(in.permissions() & (QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)));
        }
        // The message shortens the path to "~/", which holds only for a folder below the home
        // folder.
        QVERIFY(folder.startsWith(QDir::homePath() + u'/'));
        QCOMPARE(Cache::savedMessage(first.path), u"Saved to ~/"_s + QDir::home().relativeFilePath(first.path));

        Cache::clear();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    }

    // A name taken between looking and placing is never replaced: the next free one is taken.
    void placingNeverReplacesAFile()
    {
        QTemporaryDir dir;
        const QString part = Cache::partFile(dir.path());
        QVERIFY(QFileInfo(part).fileName().startsWith(u'.'));
        QVERIFY(!Cache::writeAtomically(part, "new"));
        QVERIFY(!Cache::writeAtomically(dir.filePath(u"Rider.pdf"_s), "mine"));
        QCOMPARE(Cache::placeFreely(part, dir.path(), u"Rider.pdf"_s), std::optional(dir.filePath(u"Rider 2.pdf"_s)));
        // The hidden part file is gone after placing, and the file that held the name is still
        // listed beside the new one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{u"Rider 2.pdf"_s, u"Rider.pdf"_s}));
        // A long name gives way to the counter, the extension kept.
        const QString longName = QString(251, u'a') + u".pdf"_s;
        // 251 letters and ".pdf" fill 255 bytes. The counter " 2" needs two more, so the stem
        // shrinks to 249 letters: 249 + 2 + 4 = 255.
        QVERIFY(!Cache::writeAtomically(dir.filePath(longName), "x"));
        QCOMPARE(QFileInfo(Cache::freeFileName(dir.path(), longName)).fileName(), QString(249, u'a') + u" 2.pdf"_s);
        QCOMPARE(QFileInfo(Cache::freeFileName(dir.path(), u"Notes"_s)).fileName(), u"Notes"_s);
        QVERIFY(!Cache::writeAtomically(dir.filePath(u"Notes"_s), "x"));
        // Without an extension the counter simply goes to the end.
        QCOMPARE(QFileInfo(Cache::freeFileName(dir.path(), u"Notes"_s)).fileName(), u"Notes 2"_s);
    }

    void writesAreAtomicAndNotExecutable()
    {
        const QString path = Cache::file(u"k"_s);
        QVERIFY(!Cache::writeAtomically(path, "first"));
        QVERIFY(!Cache::writeAtomically(path, "second"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "second"_ba);
        const auto perms = QFile::permissions(path);
        QVERIFY(!(perms & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ReadOther)));
        // The filter matches any name containing "k", not just k.json, so another case leaving
        // such a file in this folder would upset the count.
        QCOMPARE(QDir(Cache::dir()).entryList(QDir::Files).filter(u"k"_s).size(), 1); // no temp left
    }

    void failedWriteIsReported()
    {
        // Missing parent folders are not created by a write; it reports an error instead.
        QVERIFY(Cache::writeAtomically(Cache::dir() + u"/missing/folder/x.json"_s, "x").has_value());
    }

    void settingsArePrivate()
    {
        Settings::setValue(u"user"_s, u"someone"_s);
        Settings::settle();
        // Parses the file afresh, so a malformed one shows as a format error.
        QCOMPARE(QSettings(Settings::fileName(), QSettings::IniFormat).status(), QSettings::NoError);
        const QFileInfo file(Settings::fileName());
        QVERIFY(file.exists());
        // The mask keeps the owner, group and other bits and leaves out Qt's separate "user" bits
        // (0x0700), which describe the current user and would spoil an exact comparison. What
        // remains must be 0600 for the file and 0700 for its folder.
        QCOMPARE(QFile::permissions(file.filePath()) & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QFile::permissions(file.absolutePath()) & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Settings::clear();
    }

    void safeFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("slash") << u"Day Sheet Spring/Summer 2025-03-07.pdf"_s << u"Day Sheet Spring-Summer 2025-03-07.pdf"_s;
        QTest::newRow("leading dots") << u"..bashrc"_s << u"bashrc"_s;
        // Only leading dots are removed. The ".." after the first slash stays, harmless as a path
        // once the slashes around it are dashes.
        QTest::newRow("climb") << u"../../etc/passwd"_s << u"-..-etc-passwd"_s;
        QTest::newRow("control characters") << u"a\nb\tc\u0007.pdf"_s << u"abc.pdf"_s;
        QTest::newRow("bidi override") << u"invoice\u202Efdp.exe"_s << u"invoicefdp.exe"_s;
        // A name with nothing left after cleaning falls back to "Download", as do the rows made
        // only of dots and blanks.
        QTest::newRow("empty") << QString() << u"Download"_s;
        QTest::newRow("dot") << u"."_s << u"Download"_s;
        QTest::newRow("dot dot") << u".."_s << u"Download"_s;
        QTest::newRow("umlaut") << u"Übersicht.pdf"_s << u"Übersicht.pdf"_s;
        QTest::newRow("blank before dots") << u" .."_s << u"Download"_s;
        QTest::newRow("blank before hidden launcher") << u" .desktop"_s << u"desktop"_s;
        QTest::newRow("tab and dot") << u"\t .profile "_s << u"profile"_s;
        // The stem is cut, not the end: 251 letters plus the four of ".pdf" make 255.
        QTest::newRow("too long keeps extension") << QString(300, u'a') + u".pdf"_s << QString(251, u'a') + u".pdf"_s;
        // Two bytes a letter: 125 of them and the extension fit in 255 bytes.
        QTest::newRow("too long in bytes") << QString(200, u'ü') + u".pdf"_s << QString(125, u'ü') + u".pdf"_s;
        // Removing one of blanks and dots must not uncover the other.
        QTest::newRow("dot blank dot dot") << u". .."_s << u"Download"_s;
        QTest::newRow("blank dot blank launcher") << u" . .desktop"_s << u"desktop"_s;
        QTest::newRow("dot blank hidden file") << u". .bashrc"_s << u"bashrc"_s;
        // The slash becomes a dash and so ends the leading run; the blank and dots behind it are
        // kept.
        QTest::newRow("slash then dots") << u"/ ../x.pdf"_s << u"- ..-x.pdf"_s;
        // With the control characters gone, ". .profile" is left, whose dots and blank must still
        // be stripped. Stripping only before that removal would let a hidden name through.
        QTest::newRow("control characters uncover a dot") << u"\u0000.\u0007 .profile"_s << u"profile"_s;
        QTest::newRow("line separator") << u"Rider\u2028.pdf"_s << u"Rider.pdf"_s;
        // A save panel reads a quoted part as a name of its own: the tour book of an artist in
        // quotes would be saved under the quoted part, without its extension.
        QTest::newRow("quoted artist") << u"Tourbook Juniper Vale \"<b>Bold</b>\".pdf"_s
                                       << u"Tourbook Juniper Vale '<b>Bold<-b>'.pdf"_s;
    }
    void safeFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(Cache::safeFileName(name), safe);
    }
};

// Runs the cases under a QCoreApplication, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(CacheTest)
#include "tst_cache.moc"
