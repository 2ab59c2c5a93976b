// The files records, formats, grouping and search, the upload routine's pure parts and the
// collection of dropped files, as tables of cases.

#include "core/Settings.h"
#include "files/FilesFormat.h"
#include "files/FilesModel.h"
#include "design/PlanUpload.h"
#include "files/views/FilesDetailView.h"
#include "files/views/FilesListView.h"
#include "files/views/FilesRow.h"
#include "support/AllTexts.h"

#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// A decoding failure is not caught here, unlike in listingDecodes, so the JSON given by a case has
// to be a record that decodes. The cases therefore give id, name and url even when they only look
// at another field.
FilesDoc docFrom(const QByteArray &json)
{
    return Json::decode<FilesDoc>(json);
}

// Turns the exception into a bool that a data row can state. Only Json::DecodeError counts as
// "does not decode"; any other exception leaves this function and is not mistaken for a rejected
// listing.
bool listingDecodes(const QByteArray &json)
{
    try {
        Json::decode<FilesListing>(json);
        return true;
    } catch (const Json::DecodeError &) {
        return false;
    }
}

} // namespace

class FilesLogicTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode comes first, so that paths asked from QStandardPaths afterwards lie in the test
    // locations and not in the user's own. English is the base language of the whole class:
    // expected texts such as "Everyone" rely on it.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        Settings::setValue(u"language"_s, u"en"_s);
    }

    // Each rejected row has one field missing or of the wrong type, so a failure points at that
    // field. "without can_edit" lacks max_mb too, but the row before it shows that this alone is
    // accepted.
    void listingDecoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("without max_mb") << R"({"files":[],"can_edit":true,"kinds":[],"statuses":[]})"_ba << true;
        QTest::newRow("without can_edit") << R"({"files":[],"kinds":[],"statuses":[]})"_ba << false;
        QTest::newRow("file without url") << R"({"files":[{"id":"a","name":"n"}],"can_edit":true,"kinds":[],"statuses":[]})"_ba << false;
        // Text for size and null for version and restricted are all accepted, so these fields do
        // not make a listing fail in these forms.
        QTest::newRow("size and version of any type")
            << R"({"files":[{"id":"a","name":"n","url":"/u","size":"12 KB","version":null,"restricted":null}],"can_edit":true,"kinds":[],"statuses":[]})"_ba
            << true;
        // A single bad audience entry fails the whole listing; it is not dropped while the rest is
        // kept.
        QTest::newRow("audience entry without key")
            << R"({"files":[{"id":"a","name":"n","url":"/u","audience":[{"name":"Crew"}]}],"can_edit":true,"kinds":[],"statuses":[]})"_ba
            << false;
        // kind_label may be absent, as in the rows above, but a number in its place is an error.
        // It is stricter than size, which takes both text and numbers.
        QTest::newRow("kind label not text")
            << R"({"files":[{"id":"a","name":"n","url":"/u","kind_label":3}],"can_edit":true,"kinds":[],"statuses":[]})"_ba << false;
    }

    void listingDecoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QCOMPARE(listingDecodes(json), decodes);
    }

    void sizeTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("text as sent") << R"({"id":"a","name":"n","url":"/u","size":"12 KB"})"_ba << u"en"_s << u"12 KB"_s;
        QTest::newRow("absent") << R"({"id":"a","name":"n","url":"/u"})"_ba << u"en"_s << QString();
        // Units are decimal: 245000 / 1000 gives 245.0 kB, where a divisor of 1024 would give
        // about 239.3. One decimal is kept even when it is zero, while plain bytes have none.
        QTest::newRow("bytes") << R"({"id":"a","name":"n","url":"/u","size":245000})"_ba << u"en"_s << u"245.0 kB"_s;
        QTest::newRow("zero") << R"({"id":"a","name":"n","url":"/u","size":0})"_ba << u"en"_s << u"0 bytes"_s;
        // The language is read for every size: a switch in either direction shows at once.
        QTest::newRow("bytes in German") << R"({"id":"a","name":"n","url":"/u","size":245000})"_ba << u"de"_s << u"245,0 kB"_s;
        QTest::newRow("megabytes in German") << R"({"id":"a","name":"n","url":"/u","size":1500000})"_ba << u"de"_s << u"1,5 MB"_s;
        QTest::newRow("English again") << R"({"id":"a","name":"n","url":"/u","size":1500000})"_ba << u"en"_s << u"1.5 MB"_s;
    }

    void sizeTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, language);
        QFETCH(QString, text);
        // Has to be set before the size is formatted, because the decimal separator follows the
        // current language: 1500000 bytes read "1.5 MB" in English and "1,5 MB" in German.
        Settings::setValue(u"language"_s, language);
        QCOMPARE(FilesFormat::size(docFrom(json).size), text);
        // Back to English for the next row and for later tests that compare English texts.
        Settings::setValue(u"language"_s, u"en"_s);
    }

    void icons_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("icon");
        QTest::newRow("pdf") << u"application/pdf"_s << u"doc.richtext"_s;
        QTest::newRow("png") << u"image/png"_s << u"photo"_s;
        QTest::newRow("xlsx") << u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s << u"tablecells"_s;
        QTest::newRow("csv") << u"text/csv"_s << u"tablecells"_s;
        QTest::newRow("zip") << u"application/zip"_s << u"doc.zipper"_s;
        // Matching is case-sensitive: "Image/PNG" misses the rule that gives image/png its photo
        // and ends at the general "doc".
        QTest::newRow("capitals") << u"Image/PNG"_s << u"doc"_s;
        QTest::newRow("svg is an image first") << u"image/svg+xml"_s << u"photo"_s;
        // This type contains both "pdf" and "zip". The expected icon fixes the order of the rules:
        // pdf is decided before zip.
        QTest::newRow("pdf rule wins") << u"application/x-pdf-zip"_s << u"doc.richtext"_s;
        QTest::newRow("audio") << u"audio/mpeg"_s << u"waveform"_s;
    }

    void icons()
    {
        QFETCH(QString, mime);
        QFETCH(QString, icon);
        QCOMPARE(FilesFormat::icon(mime), icon);
        QCOMPARE(FilesFormat::icon(std::nullopt), u"doc"_s);
    }

    void rowTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("kindLine");
        QTest::newRow("nothing") << R"({"id":"a","name":"n","url":"/u"})"_ba << QString() << QString();
        // A version sent as the text "3" counts like a number and gives "v3", placed before the
        // note. The status "none" adds nothing to the kind line, which stays "Rider".
        QTest::newRow("version 3 as text, note")
            << R"({"id":"a","name":"n","url":"/u","version":"3","note":"Final mix","kind":"rider","kind_label":"Rider","doc_status":"none"})"_ba
            << u"v3 · Final mix"_s << u"Rider"_s;
        // 2.5 is not a whole number, so no version is shown. Without a kind_label the raw kind
        // "contract" stands in, followed by the status label.
        QTest::newRow("version 2.5 shows none")
            << R"({"id":"a","name":"n","url":"/u","version":2.5,"kind":"contract","doc_status":"signed","status_label":"Signed"})"_ba
            << QString() << u"contract · Signed"_s;
        // Version 1 is not mentioned, so the detail is the size alone and not "v1 · 3 MB".
        QTest::newRow("version 1") << R"({"id":"a","name":"n","url":"/u","version":1,"size":"3 MB"})"_ba << u"3 MB"_s << QString();
    }

    void rowTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, detail);
        QFETCH(QString, kindLine);
        const FilesDoc doc = docFrom(json);
        QCOMPARE(FilesRow::detail(doc), detail);
        // An empty kindLine column means "not compared". A row that is to pin the kind line needs
        // a non-empty text.
        if (!kindLine.isEmpty())
            QCOMPARE(FilesRow::kindLine(doc), kindLine);
    }

    void tones()
    {
        QCOMPARE(FilesStatus::tone(u"signed"_s).kind(), RBTone::Accent);
        QCOMPARE(FilesStatus::tone(u"final"_s).kind(), RBTone::Accent);
        QCOMPARE(FilesStatus::tone(u"sent"_s).kind(), RBTone::Info);
        QCOMPARE(FilesStatus::tone(u"commented"_s).kind(), RBTone::Warning);
        QCOMPARE(FilesStatus::tone(std::nullopt).kind(), RBTone::Neutral);
    }

    // Five files make three groups: 2 and 4 without a day, 3 and 5 on 2025-03-02, 1 on 2025-03-05.
    // The undated group comes first and the days follow in ascending order, although the listing
    // starts with the latest day.
    void groups()
    {
        const auto listing = Json::decode<FilesListing>(R"({"can_edit":true,"kinds":[],"statuses":[],"files":[
            {"id":"1","name":"Rider","url":"/u","day":"2025-03-05"},
            {"id":"2","name":"Plot","url":"/u"},
            {"id":"3","name":"Contract","url":"/u","day":"2025-03-02","note":"signed copy"},
            {"id":"4","name":"Budget","url":"/u","kind_label":"Spreadsheet"},
            {"id":"5","name":"Map","url":"/u","day":"2025-03-02"}]})"_ba);
        const auto groups = FilesListView::groups(listing.files);
        // Checked before the groups are indexed: a failing QCOMPARE leaves the function, so a
        // shorter list is never read past its end.
        QCOMPARE(groups.size(), 3);
        QVERIFY(!groups[0].day);
        QCOMPARE(groups[0].docs.size(), 2);
        QCOMPARE(groups[1].day, std::optional(u"2025-03-02"_s));
        QCOMPARE(groups[1].docs.first().id, u"3"_s);
        QCOMPARE(groups[1].docs.last().id, u"5"_s);
        QCOMPARE(groups[2].day, std::optional(u"2025-03-05"_s));

    }

    // PlanUpload::urls has three outcomes: a list of paths, an empty list when only folders were
    // dropped, and no value when the data holds no local files at all, as with plain text or a web
    // address.
    void droppedFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char *name : {"b.txt", "A.txt"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        QDir(dir.path()).mkdir(u"folder"_s);
        QMimeData mime;
        // Four URLs go in as b, folder, A, b and come out as A, b, b: the folder is left out, the
        // paths are sorted, and a file named twice stays twice.
        mime.setUrls({QUrl::fromLocalFile(dir.filePath(u"b.txt"_s)), QUrl::fromLocalFile(dir.filePath(u"folder"_s)),
                      QUrl::fromLocalFile(dir.filePath(u"A.txt"_s)), QUrl::fromLocalFile(dir.filePath(u"b.txt"_s))});
        const auto files = PlanUpload::urls(&mime);
        QVERIFY(files);
        QCOMPARE(*files, (QStringList{dir.filePath(u"A.txt"_s), dir.filePath(u"b.txt"_s), dir.filePath(u"b.txt"_s)}));

        QMimeData folders;
        folders.setUrls({QUrl::fromLocalFile(dir.filePath(u"folder"_s))});
        QCOMPARE(PlanUpload::urls(&folders), std::optional(QStringList()));

        QMimeData text;
        text.setText(u"hello"_s);
        QVERIFY(!PlanUpload::urls(&text));
        QMimeData web;
        web.setUrls({QUrl(u"https://example.com/a.pdf"_s)});
        QVERIFY(!PlanUpload::urls(&web));
    }

    void partHeaders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::addColumn<QString>("type");
        // Double quotes become single ones and the line feed disappears without a space, which is
        // why "best'rider" runs together.
        QTest::newRow("quote and line feed") << u"My \"best\"\nrider.pdf"_s << u"My 'best'rider.pdf"_s << u"application/pdf"_s;
        QTest::newRow("no extension") << u"README"_s << u"README"_s << u"application/octet-stream"_s;
        QTest::newRow("unknown extension") << u"data.zzqq"_s << u"data.zzqq"_s << u"application/octet-stream"_s;
        QTest::newRow("png") << u"plot.png"_s << u"plot.png"_s << u"image/png"_s;
        // In the quoted name a backslash would take the closing quote with it.
        QTest::newRow("trailing backslash") << u"rider.pdf\\"_s << u"rider.pdf-"_s << u"application/octet-stream"_s;
        // Each backslash turns into a hyphen, so no folder part is cut off: the path stays
        // readable in the name, and the type still follows from ".pdf".
        QTest::newRow("backslash inside") << u"C:\\Riders\\stage.pdf"_s << u"C:-Riders-stage.pdf"_s << u"application/pdf"_s;
        // The _s literal carries its length, so the NUL is part of the string and does not end it.
        // Both control characters are removed, leaving "rider.pdf".
        QTest::newRow("NUL and carriage return") << u"ride\u0000r\r.pdf"_s << u"rider.pdf"_s << u"application/pdf"_s;
        // Only the control characters go. "[31m" after the escape is printable and stays in the
        // name.
        QTest::newRow("tab and escape") << u"a\tb\u001B[31m.csv"_s << u"ab[31m.csv"_s << u"text/csv"_s;
    }

    void partHeaders()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QFETCH(QString, type);
        QCOMPARE(PlanUpload::cleanName(name), clean);
        QCOMPARE(PlanUpload::contentType(name), type);
    }

    void audienceAndUpdated()
    {
        // The entry without a name is skipped, leaving "Crew, Band", and restricted adds the
        // "private" suffix.
        QCOMPARE(FilesDetailView::audienceText(docFrom(
                     R"({"id":"a","name":"n","url":"/u","restricted":true,"audience":[{"name":"Crew","key":"g"},{"key":"t"},{"name":"Band","key":"b"}]})"_ba)),
                 u"Crew, Band · private"_s);
        // Restricted with no named entry left reads as admins only, whereas a file with neither
        // field is for everyone.
        QCOMPARE(FilesDetailView::audienceText(docFrom(R"({"id":"a","name":"n","url":"/u","restricted":true,"audience":[{"key":"t"}]})"_ba)),
                 u"Only admins"_s);
        QCOMPARE(FilesDetailView::audienceText(docFrom(R"({"id":"a","name":"n","url":"/u"})"_ba)), u"Everyone"_s);
        // Only the presence of a text is checked, not its wording. Fractions of a second are
        // optional, but an offset or Z is required.
        QVERIFY(FilesDetailView::updatedText(u"2025-02-20T10:15:30.123+01:00"_s).has_value());
        QVERIFY(FilesDetailView::updatedText(u"2025-02-20T10:15:30Z"_s).has_value());
        QVERIFY(!FilesDetailView::updatedText(u"2025-02-20T10:15:30"_s).has_value()); // no zone
        QVERIFY(!FilesDetailView::updatedText(u"yesterday"_s).has_value());
    }
};

// The Q_OBJECT class is declared in this source file, so its moc output has to be included after
// it; otherwise its meta-object code would be missing.
QTEST_MAIN(FilesLogicTest)
#include "tst_files_logic.moc"
