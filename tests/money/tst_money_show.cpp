// The money page of one show: the payout, deal, ticket and settlement lines as the page writes
// them, and the page against the stand-in (changes after a confirmation, their paths, a
// failure's message, the artist switch), with screenshots for a reviewer.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "design/RBInlineMessage.h"
#include "design/RBSegmentedPicker.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/MoneyShowLines.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyListView.h"
#include "money/views/MoneyShowPage.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "MoneyTest.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtGui/QAccessible>
#include <QtTest/QtTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Checks the money page of a show in two ways. Most slots fill a plain money record by hand, pass
// it to a MoneyShowLines function and compare the returned texts, with no server or window
// involved. The last slot signs a store in at a local server, opens the real page and clicks its
// controls, then looks at the requests sent, the shared MoneyModel and the widgets. The expected
// texts are English literals, so they depend on the language set in initTestCase. That last slot
// is one long sequence: each step starts from what the step before left behind.
const QString kMoney = u"/api/v1/tours/t-spring/money"_s;
// U+2212, the typographic minus. Amounts are compared as text, so an ASCII hyphen in an expected
// value would fail.
const QString kMinus = QString(QChar(0x2212));

// Dividers come out as "--", so a comparison also covers where the separators stand.
QStringList labelsOf(const QList<MoneyTextLine> &lines)
{
    QStringList out;
    for (const MoneyTextLine &line : lines)
        out << (line.style == MoneyTextLine::divider ? u"--"_s : line.label);
    return out;
}

QString valueOf(const QList<MoneyTextLine> &lines, const QString &label)
{
    for (const MoneyTextLine &line : lines) {
        if (line.label == label)
            return line.value;
    }
    return u"<none>"_s;
}

// The same lookup for rows that are plain label and value pairs, such as the deal and settlement
// rows.
QString valueOf(const MoneyShowLines::Pairs &rows, const QString &label)
{
    for (const auto &[l, v] : rows) {
        if (l == label)
            return v;
    }
    return u"<none>"_s;
}

QStringList labelsOf(const MoneyShowLines::Pairs &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out << row.first;
    return out;
}

using MoneyTest::answer;
using MoneyTest::asking;

} // namespace

// QTest runs the private slots in the order they are declared, initTestCase once before the
// others. A slot ending in _data builds the table for the slot of the same name, which then runs
// once per row.
class MoneyShowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Points the standard data and cache locations at test directories. It comes first so that
        // later steps don't resolve a path in the user's own profile.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        Settings::setValue(u"language"_s, u"en"_s);
        // The hook swallows URLs handed to Desktop, so no browser or viewer opens during a run.
        Desktop::setHookForTesting([](const QUrl &, bool) {});
    }

    void payoutLines_data()
    {
        // The columns are QVariant because an invalid one stands for a field that isn't set, which
        // a QString or double column couldn't express.
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QVariant>("gross"); // of the box; invalid: no box
        QTest::addColumn<QStringList>("start");
        const QStringList box{u"Gross box office"_s, u"Net box office"_s, u"--"_s};
        // A plain guarantee doesn't depend on ticket sales, so its box office block appears just
        // when there is a gross above zero: 1000 brings it, while 0 and no box at all both leave
        // it out. The other types, and a deal with no type, list the block even without a box.
        QTest::newRow("guarantee without box office") << QVariant(u"guarantee"_s) << QVariant() << QStringList{u"Guarantee"_s};
        QTest::newRow("guarantee with box office") << QVariant(u"guarantee"_s) << QVariant(1000.0) << (box + QStringList{u"Guarantee"_s});
        QTest::newRow("guarantee with zero gross") << QVariant(u"guarantee"_s) << QVariant(0.0) << QStringList{u"Guarantee"_s};
        QTest::newRow("no type") << QVariant() << QVariant() << (box + QStringList{u"Guarantee"_s});
        QTest::newRow("door") << QVariant(u"door"_s) << QVariant() << (box + QStringList{u"Door deal 80 %"_s});
        // The check mark goes to the side that won. versusWon is "percent" here, so the percent
        // line has it and "Guarantee" stays plain.
        QTest::newRow("versus, percent won") << QVariant(u"versus"_s) << QVariant()
                                            << (box + QStringList{u"Guarantee"_s, u"80 % of net after costs \u2713"_s});
        QTest::newRow("plus") << QVariant(u"plus"_s) << QVariant() << (box + QStringList{u"Guarantee"_s, u"Bonus: 80 % above 12,000.00"_s});
    }

    void payoutLines()
    {
        QFETCH(QVariant, type);
        QFETCH(QVariant, gross);
        QFETCH(QStringList, start);
        MoneyResult r;
        if (type.isValid())
            r.type = type.toString();
        // These three values are the same for all rows, so the table also shows that a type
        // ignores what it doesn't use: the door row has a winner and a split of 12000 set, yet its
        // label is just "Door deal 80 %".
        r.pct = u"80"_s;
        r.versusWon = u"percent"_s;
        r.split = 12000;
        std::optional<MoneyBox> box;
        if (gross.isValid()) {
            box = MoneyBox{};
            box->gross = gross.toDouble();
        }
        const QStringList labels = labelsOf(MoneyShowLines::payout(r, box, u"EUR"_s));
        // Compares just the opening lines, as many as the row names; what follows is covered by
        // the checks below and by payoutDetails.
        QCOMPARE(labels.mid(0, start.size()), start);
        // Always there, with a dash when missing.
        for (const QString &always : {u"Artist fee"_s, u"Total"_s, u"Due tonight"_s})
            QVERIFY(labels.contains(always));
        // No total was set, so the line keeps its place and shows the dash.
        QCOMPARE(valueOf(MoneyShowLines::payout(r, box, u"EUR"_s), u"Total"_s), u"–"_s);
    }

    void payoutDetails()
    {
        MoneyResult r;
        r.type = u"versus"_s;
        // Neither of the two sides, so no line may get the check mark.
        r.versusWon = u"other"_s;
        r.guarantee = 8000;
        r.door = 9440;
        // Production, withholding, the open deposit and the box's tax are set to zero rather than
        // left unset, and their lines still have to disappear.
        r.production = 0;
        r.buyouts = 250;
        // Four extras for four cases: a named deduction, an amount without a name, an empty name
        // without an amount, and a zero. A missing and an empty name both read "Other", hence the
        // count of two below.
        r.extras = QList<MoneyResultExtra>{{u"Parking"_s, -50}, {std::nullopt, 25}, {u""_s, std::nullopt}, {u"Zero"_s, 0}};
        // The figures fit together: 9440 from the door + 250 buyouts - 50 parking + 25 unnamed =
        // 9665. Less the deposit of 4000 that leaves 5665 due, and less the 1000 received, 4665
        // open. Keep them in step when changing one.
        r.total = 9665;
        r.withholding = 0;
        r.deposit = 4000;
        r.due = 5665;
        r.paid = 1000;
        r.open = 4665;
        r.depositOpen = 0;
        MoneyBox box;
        box.gross = 37760;
        box.tax = 0;
        box.expenses = 18751.1;
        box.after = 11800;
        const auto lines = MoneyShowLines::payout(r, box, u"EUR"_s);
        const QStringList labels = labelsOf(lines);
        QVERIFY(!labels.contains(u"Ticket tax / VAT"_s));
        QCOMPARE(valueOf(lines, u"Promoter costs"_s), kMinus + u" 18,751.10"_s);
        QCOMPARE(valueOf(lines, u"Net after costs"_s), u"11,800.00 EUR"_s);
        QVERIFY(labels.contains(u"Guarantee"_s)); // no mark for an unknown side
        QCOMPARE(valueOf(lines, u"80 % of net after costs"_s), u"<none>"_s);
        QVERIFY(!labels.contains(u"Production allowance"_s));
        QCOMPARE(valueOf(lines, u"Buyouts"_s), u"+ 250.00"_s);
        // An extra has its own sign, written tight against the number. Lines that are deductions
        // or additions by nature put a space after the sign, as in the promoter costs and buyouts
        // above.
        QCOMPARE(valueOf(lines, u"Parking"_s), kMinus + u"50.00"_s);
        // Unlike the fixed lines, an extra of zero stays in the list, and without a sign.
        QCOMPARE(valueOf(lines, u"Zero"_s), u"0.00"_s);
        const qsizetype others = labels.count(u"Other"_s);
        QCOMPARE(others, 2);
        QCOMPARE(valueOf(lines, u"Deposit already paid"_s), kMinus + u" 4,000.00"_s);
        QCOMPARE(valueOf(lines, u"Received so far"_s), kMinus + u" 1,000.00"_s);
        QCOMPARE(valueOf(lines, u"Still open"_s), u"4,665.00 EUR"_s);
        QVERIFY(!labels.contains(u"Deposit not paid yet"_s));
        QVERIFY(!labels.contains(u"Withholding tax  %"_s));

        // Commissions give the artist's block; without them there is none.
        QVERIFY(MoneyShowLines::forArtist(r, u"EUR"_s).isEmpty());
        // 10 % of the 9440 from the door is 944, and 9665 - 944 leaves 8721 for the artist.
        r.agency = 944;
        r.agencyPct = u"10"_s;
        r.artistNet = 8721;
        const auto artist = MoneyShowLines::forArtist(r, u"EUR"_s);
        QCOMPARE(labelsOf(artist), (QStringList{u"Total"_s, u"Agency commission 10 %"_s, u"Left for the artist"_s}));
        QCOMPARE(artist.first().value, u"9,665.00"_s);
    }

    void merchLines()
    {
        QVERIFY(MoneyShowLines::merch(std::nullopt).isEmpty());
        MoneyMerch m;
        m.currency = u"EUR"_s;
        m.net = 0;
        auto lines = MoneyShowLines::merch(m);
        // Sold, Gross and Net are listed even when unset or zero, while the venue cut waits until
        // it has a value.
        QCOMPARE(labelsOf(lines), (QStringList{u"Sold"_s, u"Gross"_s, u"Net"_s}));
        QCOMPARE(valueOf(lines, u"Sold"_s), u"0"_s);
        // The piece count is a JSON value, and here it arrives as text instead of a number.
        m.pieces = JSONValue::fromString(u"212"_s);
        m.venueCut = 60;
        lines = MoneyShowLines::merch(m);
        QCOMPARE(valueOf(lines, u"Sold"_s), u"212"_s);
        QCOMPARE(valueOf(lines, u"Venue cut"_s), kMinus + u" 60.00"_s);
    }

    void dealRows_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QStringList>("rows");
        // The type decides which terms are listed: a guarantee has no percent, a door deal no
        // guarantee, and the split point belongs to "plus" alone. Without a type the rows are
        // those of "versus".
        QTest::newRow("guarantee") << QVariant(u"guarantee"_s) << QStringList{u"Type"_s, u"Guarantee"_s, u"Contract"_s};
        QTest::newRow("versus") << QVariant(u"versus"_s) << QStringList{u"Type"_s, u"Guarantee"_s, u"Percent"_s, u"Contract"_s};
        QTest::newRow("no type") << QVariant() << QStringList{u"Type"_s, u"Guarantee"_s, u"Percent"_s, u"Contract"_s};
        QTest::newRow("plus") << QVariant(u"plus"_s)
                              << QStringList{u"Type"_s, u"Guarantee"_s, u"Percent"_s, u"Split point"_s, u"Contract"_s};
        QTest::newRow("door") << QVariant(u"door"_s) << QStringList{u"Type"_s, u"Percent"_s, u"Contract"_s};
    }

    void dealRows()
    {
        QFETCH(QVariant, type);
        QFETCH(QStringList, rows);
        MoneyDeal d;
        if (type.isValid())
            d.dealType = type.toString();
        // Percent and guarantee are set for all types, so a missing row comes from the type and
        // not from a missing value: the door deal drops its 8000.
        d.percent = 80;
        d.guarantee = 8000;
        d.currency = u"EUR"_s;
        const auto got = MoneyShowLines::deal(d);
        QCOMPARE(labelsOf(got), rows);
        // breakEven isn't set in this test, so the row explains what an empty split point means
        // instead of showing a dash.
        if (rows.contains(u"Split point"_s))
            QCOMPARE(valueOf(got, u"Split point"_s), u"empty = costs + guarantee"_s);
        if (rows.contains(u"Percent"_s))
            QCOMPARE(valueOf(got, u"Percent"_s), u"80 %"_s);
    }

    void dealDetails()
    {
        MoneyDeal d;
        d.dealType = u"plus"_s;
        d.breakEven = 12000;
        d.deposit = 500;
        d.production = 0;
        // Three decimals on purpose: a percentage must not be rounded to two places the way
        // amounts are.
        d.withholdingPct = 15.825;
        // A text that is set but empty counts as missing, so no row appears for it.
        d.merchTerms = QString();
        d.notes = u"Load-in 14:00"_s;
        d.contractStatus = u"signed"_s;
        d.contractSentOn = u"2025-01-10"_s;
        d.contractSignedOn = u"2025-01-20"_s;
        const auto rows = MoneyShowLines::deal(d);
        QCOMPARE(valueOf(rows, u"Split point"_s), u"12,000.00"_s);
        // The guarantee is part of a "plus" deal, so its row stays and shows a dash when unset;
        // optional terms such as the production allowance vanish at zero.
        QCOMPARE(valueOf(rows, u"Guarantee"_s), u"–"_s);
        QCOMPARE(valueOf(rows, u"Deposit"_s), u"500.00 · not received yet"_s);
        QCOMPARE(valueOf(rows, u"Withholding tax %"_s), u"15.825 %"_s);
        QVERIFY(!labelsOf(rows).contains(u"Production allowance"_s));
        QVERIFY(!labelsOf(rows).contains(u"Merch terms"_s));
        // With both dates present, the status picks the one that belongs to it: signed shows 20
        // January, not the 10 January it was sent.
        QCOMPARE(valueOf(rows, u"Contract"_s), u"signed · Mon, 20 Jan"_s);
        QCOMPARE(labelsOf(rows).last(), u"Notes"_s);
        d.contractStatus = u"sent"_s;
        // A date that can't be read is shown as it came rather than dropped.
        d.contractSentOn = u"soon"_s;
        QCOMPARE(MoneyShowLines::contract(d), u"sent · soon"_s);
        // Without a status the dates are ignored, though both are still set here.
        d.contractStatus.reset();
        QCOMPARE(MoneyShowLines::contract(d), u"not sent yet"_s);
    }

    void settlementRows()
    {
        MoneySettlement s;
        s.comps = 30;
        s.paidCash = 0;
        auto rows = MoneyShowLines::settlement(s, u"EUR"_s);
        QCOMPARE(labelsOf(rows), QStringList{u"Received in cash"_s}); // comps without sold: no row; 0 still shows
        QCOMPARE(valueOf(rows, u"Received in cash"_s), u"0.00"_s);
        // Once there is a sold count, the comps join its row instead of getting their own.
        s.sold = 950;
        s.gross = 37760;
        s.extras = QList<MoneyExtra>{{u"Stagehands"_s, JSONValue::fromString(u"\u2212120,50"_s)}};
        rows = MoneyShowLines::settlement(s, u"EUR"_s);
        QCOMPARE(valueOf(rows, u"Sold"_s), u"950 · Comps 30"_s);
        QCOMPARE(valueOf(rows, u"Gross box office"_s), u"37,760.00 EUR"_s);
        QCOMPARE(valueOf(rows, u"Stagehands"_s), kMinus + u"120.50"_s);
    }

    // Extra amounts are read by the one amount reader: a thousands comma no longer gives "–".
    void settlementExtras_data()
    {
        QTest::addColumn<QVariant>("amount"); // string, double, bool or invalid
        QTest::addColumn<QString>("value");
        QTest::newRow("minus sign and comma") << QVariant(u"\u2212120,50"_s) << kMinus + u"120.50"_s;
        // Both grouped forms mean 1234.50: the last separator is the decimal one, whichever
        // character it is. A positive extra gets a plus sign, a zero none.
        QTest::newRow("thousands comma") << QVariant(u"1,234.50"_s) << u"+1,234.50"_s;
        QTest::newRow("German grouping") << QVariant(u"1.234,50"_s) << u"+1,234.50"_s;
        QTest::newRow("zero") << QVariant(0.0) << u"0.00"_s;
        QTest::newRow("number") << QVariant(-75.0) << kMinus + u"75.00"_s;
        QTest::newRow("letters") << QVariant(u"abc"_s) << u"–"_s;
        // A JSON true must not be read as the number 1.
        QTest::newRow("flag") << QVariant(true) << u"–"_s;
        QTest::newRow("missing") << QVariant() << u"–"_s;
    }

    void settlementExtras()
    {
        QFETCH(QVariant, amount);
        QFETCH(QString, value);
        std::optional<JSONValue> json;
        // Compares the exact type, because a QVariant holding a number or a bool would also
        // convert to a string. An invalid variant matches no branch and leaves json empty, which
        // is the "missing" row.
        if (amount.typeId() == QMetaType::QString)
            json = JSONValue::fromString(amount.toString());
        else if (amount.typeId() == QMetaType::Double)
            json = JSONValue::fromNumber(amount.toDouble());
        else if (amount.typeId() == QMetaType::Bool)
            json = JSONValue::fromBool(amount.toBool());
        QCOMPARE(MoneyShowLines::extraValue(json), value);
    }

    void countLines()
    {
        MoneyCount c;
        c.id = u"c1"_s;
        c.note = u"presale"_s;
        // Zero comps are still written in the detail, unlike an unset value, which leaves no part
        // and no stray separator behind.
        c.comps = 0;
        c.gross = 1250;
        QCOMPARE(MoneyShowLines::countDetail(c), u"presale · Comps 0 · 1,250.00"_s);
        c = MoneyCount{};
        QCOMPARE(MoneyShowLines::countDetail(c), QString());
        QCOMPARE(MoneyShowLines::countDelta(-35), kMinus + u"35"_s);
        // No change still reads "+0", so it can be told from an unknown change, which gives an
        // empty text.
        QCOMPARE(MoneyShowLines::countDelta(0), u"+0"_s);
        QCOMPARE(MoneyShowLines::countDelta(std::nullopt), QString());
        QCOMPARE(MoneyShowLines::countPct(42), u"42 %"_s);
        QCOMPARE(MoneyShowLines::countPct(std::nullopt), QString());
        // Percentages get no thousands comma, unlike the capacity below.
        QCOMPARE(MoneyShowLines::countPct(1234), u"1234 %"_s);

        MoneyShow s;
        s.currency = u"GBP"_s;
        QCOMPARE(MoneyShowLines::capacityText(s), u"No capacity yet"_s);
        QCOMPARE(MoneyShowLines::ticketPriceText(s), u"No ticket price yet"_s);
        // The first two values are the capacity and the ticket price; the other two stay unset.
        s.details = MoneyDetails{1500, 32.0, std::nullopt, std::nullopt};
        QCOMPARE(MoneyShowLines::capacityText(s), u"Capacity: 1,500"_s);
        QCOMPARE(MoneyShowLines::ticketPriceText(s), u"Ticket price: 32.00 GBP"_s);
    }

    void titles()
    {
        MoneyShow s;
        s.date = u"2025-06-14"_s;
        QCOMPARE(MoneyShowLines::title(s), u"Show"_s);
        // An empty city counts as no city, so the title falls back to the place. With neither, it
        // was "Show".
        s.city = QString();
        s.place = u"Astra"_s;
        QCOMPARE(MoneyShowLines::title(s), u"Astra"_s);
        s.city = u"Berlin"_s;
        s.artist.name = u"The Brindles"_s;
        QCOMPARE(MoneyShowLines::subtitle(s), u"Saturday, 14 June 2025 · Astra · The Brindles"_s);
        // A place that merely repeats the city is left out of the subtitle, and a date that can't
        // be read is written as it is.
        s.place = u"Berlin"_s;
        s.date = u"TBA"_s;
        QCOMPARE(MoneyShowLines::subtitle(s), u"TBA · The Brindles"_s);
        s.artist.name.reset();
        s.date = u"2025-06-14"_s;
        // The artist's name was reset just above, so nothing stands between the two spaces in the
        // file name.
        QCOMPARE(MoneyShowLines::dealMemoName(s), u"Deal Memo  2025-06-14.pdf"_s);
        QCOMPARE(MoneyShowLines::settlementName(s), u"Settlement  2025-06-14.pdf"_s);
    }

    // The page against the stand-in.
    void showPage()
    {
        // Declared first and so destroyed last: the window and the store go away while the server
        // they talk to still exists.
        standin::Server server;
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(MoneyTest::openTour(store, server, u"tm@example.com"_s, u"secret"_s, u"t-spring"_s));
        // Set before the section is built, which then opens this show by itself. The key is the
        // date and the artist's id, since two artists play on this day.
        MoneyModel::shared().setPendingSelection(u"show:2025-03-02|a1"_s);
        MoneyTest::Section section = MoneyTest::section(store, QSize(1180, 1500));
        MoneyDetailView *detail = section.detail;
        QTRY_COMPARE_WITH_TIMEOUT(detail->page(), u"show"_s, 10000);
        // Looks the page up afresh on each call. Changes of appearance, language or data build it
        // again, so a pointer kept across such a step could dangle. The cast gives null while
        // another page is current, which the waits below rely on.
        auto page = [&] { return qobject_cast<MoneyShowPage *>(detail->current()); };
        QVERIFY(page());
        // The chart is there with two counts; after one is deleted further down, it has to be
        // gone.
        QVERIFY(page()->findChild<QWidget *>(u"ticketChart"_s));
        QCOMPARE(page()->findChildren<QWidget *>(u"countRow"_s).size(), 2);
        QVERIFY(page()->findChild<RBSegmentedPicker *>(u"artistSwitch"_s));

        for (const QString &mode : {u"light"_s, u"dark"_s}) {
            AppLook::shared().setAppearance(mode);
            QTRY_VERIFY(page());
            QVERIFY(MoneyTest::shot(section.window.get(), u"show-"_s + mode));
        }
        // The card's "Edit deal" and "Settlement PDF" stand beside the toolbar's own, and every
        // count has its "Delete": a reader hears what each acts on, in either language.
        const auto heardApart = [&] {
            // Reads the accessible name, which a screen reader speaks and which can differ from
            // the text on the button.
            const auto heard = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
            const QString show = MoneyShowLines::title(page()->show());
            // The loop skips a pair when both buttons are absent, so this makes sure the deal pair
            // is really compared.
            QVERIFY(page()->findChild<QPushButton *>(u"cardEditDeal"_s));
            for (const auto &[card, toolbar, text] : {std::tuple{"cardEditDeal", "toolbarEditDeal", "Edit deal"},
                                                      std::tuple{"settlementPdf", "toolbarSettlementPdf", "Settlement PDF"}}) {
                auto *inCard = page()->findChild<QPushButton *>(QLatin1String(card));
                auto *inBar = page()->findChild<QPushButton *>(QLatin1String(toolbar));
                QCOMPARE(bool(inCard), bool(inBar));
                if (!inCard)
                    continue;
                // The card's button adds the show's title to its text, while the one in the
                // toolbar is just the text itself.
                QVERIFY2(heard(inCard).startsWith(L10n::t(text) + u' ' + show), qPrintable(heard(inCard)));
                QCOMPARE(heard(inBar), L10n::t(text));
            }
            const QList<QToolButton *> deletes = page()->findChildren<QToolButton *>(u"deleteCount"_s);
            QCOMPARE(deletes.size(), 2);
            for (qsizetype i = 0; i < deletes.size(); ++i) {
                // Relies on the delete buttons being found in the order of the show's counts.
                const MoneyCount &count = page()->show().counts.at(i);
                QVERIFY(count.countedOn);
                const QString name = heard(deletes.at(i));
                QVERIFY2(name.startsWith(L10n::t("Delete") + u' '), qPrintable(name));
                QVERIFY2(name.contains(MoneyFmt::day(*count.countedOn)) && name.contains(MoneyFmt::integer(count.sold)), qPrintable(name));
            }
            QVERIFY(heard(deletes.first()) != heard(deletes.last()));
        };
        // The check macros return from the lambda, not from the test: a failure in there is
        // recorded, but the steps below still run.
        heardApart();
        // In German: the page is built again with the texts of the other language.
        Settings::setValue(u"language"_s, u"de"_s);
        // The loop above ended in dark, so this is a real change, and it makes the page pick up
        // the new language.
        AppLook::shared().setAppearance(u"light"_s);
        QTRY_VERIFY(page());
        QVERIFY(MoneyTest::shot(section.window.get(), u"show-light-de"_s));
        heardApart();
        Settings::setValue(u"language"_s, u"en"_s);
        // Light is already in use, so the detour through dark gives a change that builds the page
        // again in English.
        AppLook::shared().setAppearance(u"dark"_s);
        AppLook::shared().setAppearance(u"light"_s);
        QTRY_VERIFY(page());

        // Deleting a count asks first; Cancel sends nothing.
        server.clearRequests();
        page()->findChildren<QToolButton *>(u"deleteCount"_s).last()->click();
        QTRY_VERIFY(asking());
        QVERIFY(answer(false));
        // An absent request can't be waited for, so this gives one sent by mistake time to arrive
        // before the list is checked.
        QTest::qWait(50);
        // The count's id contains a slash. It has to be encoded as %2F, or it would split the id
        // into two path segments.
        QVERIFY(server.requests(u"DELETE"_s, kMoney + u"/shows/2025-03-02/counts/c%2F1"_s).isEmpty());
        page()->findChildren<QToolButton *>(u"deleteCount"_s).last()->click();
        QTRY_VERIFY(asking());
        QVERIFY(answer(true));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests(u"DELETE"_s, kMoney + u"/shows/2025-03-02/counts/c%2F1"_s).size(), 1, 5000);
        // The date alone doesn't name a show on a day with two artists, so the query says whose
        // count it is.
        QCOMPARE(server.requests(u"DELETE"_s, kMoney + u"/shows/2025-03-02/counts/c%2F1"_s).first().query, u"artist=a1"_s);
        // The model is checked first and the page after it, because the rows are drawn again from
        // the model's new data.
        QTRY_COMPARE_WITH_TIMEOUT(MoneyModel::shared().show()->counts.size(), 1, 5000);
        QTRY_VERIFY(page() && page()->findChildren<QWidget *>(u"countRow"_s).size() == 1);
        QVERIFY(!page()->findChild<QWidget *>(u"ticketChart"_s));

        // A refused change keeps the record and shows the service's message.
        server.setReply(u"DELETE"_s, kMoney + u"/shows/2025-03-02/deal"_s, standin::Reply{422, R"({"message":"Not now."})"});
        page()->findChild<QPushButton *>(u"deleteDeal"_s)->click();
        QTRY_VERIFY(asking());
        QVERIFY(answer(true));
        QTRY_VERIFY_WITH_TIMEOUT(page()->error().has_value(), 5000);
        QCOMPARE(*page()->error(), u"Not now."_s);
        QVERIFY(page()->findChild<RBInlineMessage *>(u"showError"_s)->isVisibleTo(page()));
        // The deal must survive in the model too, not just on screen.
        QVERIFY(MoneyModel::shared().show()->deal);

        // The other artist of the same day: a settled show, reopened after asking.
        page()->findChild<RBSegmentedPicker *>(u"artistSwitch"_s)->setValue(u"a 2/b"_s);
        // Imitates a user's choice: the value is set on the picker first, then the signal that a
        // click would send is emitted by hand.
        emit page()->findChild<RBSegmentedPicker *>(u"artistSwitch"_s)->activated(u"a 2/b"_s);
        // The selection changes at once, so no wait is needed; the page for it follows when its
        // data has loaded.
        QCOMPARE(MoneyModel::shared().selection(), std::optional(u"show:2025-03-02|a 2/b"_s));
        QTRY_VERIFY_WITH_TIMEOUT(page() && page()->show().artist.id == u"a 2/b"_s, 10000);
        QVERIFY(!page()->findChild<QPushButton *>(u"deleteDeal"_s)); // settled: locked
        // A locked show hides the card's delete button but keeps the toolbar's edit button in
        // place, disabled.
        QVERIFY(!page()->findChild<QPushButton *>(u"toolbarEditDeal"_s)->isEnabled());
        page()->findChild<QPushButton *>(u"reopenSettlement"_s)->click();
        QTRY_VERIFY(asking());
        QVERIFY(answer(true));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests(u"POST"_s, kMoney + u"/shows/2025-03-02/settlement/reopen"_s).size(), 1, 5000);
        const standin::Request reopened = server.requests(u"POST"_s, kMoney + u"/shows/2025-03-02/settlement/reopen"_s).first();
        // In a query the space becomes %20 but the slash may stay as it is, unlike in the path of
        // the deleted count.
        QCOMPARE(reopened.query, u"artist=a%202/b"_s);
        QVERIFY(reopened.body.isEmpty()); // a reopening carries no body
        QVERIFY(!reopened.headers.contains(u"content-type"_s));
        // The reopening is done when the edit button for the settlement appears; the deal is then
        // open to changes again.
        QTRY_VERIFY_WITH_TIMEOUT(page() && page()->findChild<QPushButton *>(u"editSettlement"_s), 5000);
        QVERIFY(page()->findChild<QPushButton *>(u"toolbarEditDeal"_s)->isEnabled());
    }
};

// Provides main with an application object and runs the slots. The moc output is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MoneyShowTest)
#include "tst_money_show.moc"
