// The plan pages' frame: the subtitle that falls back on the tour's artist and name, and the
// column width that follows the text size; the pages' pop-up choices; the bare buttons' and
// line labels' sizes.

#include "core/Settings.h"
#include "design/RBPageHeader.h"
#include "plan/PlanModel.h"
#include "design/RBWidgets.h"
#include "plan/views/PlanBareButton.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanTourWidgets.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

using namespace Qt::StringLiterals;

class PlanPiecesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void cleanup()
    {
        PlanModel::shared().reset();
        Settings::remove(u"textScale"_s);
    }

    void subtitle_data()
    {
        QTest::addColumn<QString>("subtitle"); // "-" for none
        QTest::addColumn<QByteArray>("tour");  // empty: no overview
        QTest::addColumn<QString>("shown");
        const QByteArray both = R"({"id":"t","name":"Spring","artist":"The Brindles","start_date":"2025-01-01","end_date":"2025-01-02"})"_ba;
        QTest::newRow("own subtitle") << u"Mine"_s << both << u"Mine"_s;
        QTest::newRow("none, no overview") << u"-"_s << QByteArray() << QString();
        QTest::newRow("none, artist and name") << u"-"_s << both << u"The Brindles · Spring"_s;
        // An empty subtitle falls back just as a missing one does, so a page cannot blank its
        // subtitle by passing empty text.
        QTest::newRow("empty counts as none") << QString() << both << u"The Brindles · Spring"_s;
        // With an empty artist the name stands alone, without the separating dot.
        QTest::newRow("no artist") << u"-"_s << R"({"id":"t","name":"Spring","artist":"","start_date":"2025-01-01","end_date":"2025-01-02"})"_ba
                                   << u"Spring"_s;
    }

    void subtitle()
    {
        QFETCH(QString, subtitle);
        QFETCH(QByteArray, tour);
        QFETCH(QString, shown);
        // The "-" marker becomes no value at all, which keeps it apart from the row that passes an
        // empty string.
        const std::optional<QString> given = subtitle == u"-"_s ? std::nullopt : std::optional(subtitle);
        // The frame is built before the overview is set, so the subtitle checked below has to be
        // updated afterwards and cannot just be read at construction. The second nullopt is the
        // intro, hence no intro label.
        PlanPageFrame frame(u"Routing"_s, given, std::nullopt, 760, new QWidget);
        QVERIFY(!frame.introLabel());
        if (!tour.isEmpty()) {
            const PlanOverview overview =
                Json::decode<PlanOverview>(R"({"tour":)"_ba + tour + R"(,"day_types":[],"days":[]})"_ba);
            PlanModel::shared().setOverviewForTesting(overview, u"t"_s);
        }
        QCOMPARE(frame.shownSubtitle(), shown);
        // The header follows the overview as it arrives.
        QLabel *line = frame.header()->subtitleLabel();
        // The header may have no subtitle label when there is nothing to show; that counts as
        // empty text here.
        QCOMPARE(line ? line->text() : QString(), shown);
    }

    void widthFollowsTextSize()
    {
        QCOMPARE(PlanPageFrame::columnWidth(600), 690); // unset: 1.15
        Settings::setValue(u"textScale"_s, 1.0);
        QCOMPARE(PlanPageFrame::columnWidth(600), 600);
        Settings::setValue(u"textScale"_s, 0.8);
        QCOMPARE(PlanPageFrame::columnWidth(600), 600);
        Settings::setValue(u"textScale"_s, 1.3);
        QCOMPARE(PlanPageFrame::columnWidth(600), 780);
    }

    // A choice shows the entry of its value, is as wide as its widest entry whichever entry
    // shows, and reports the value of the entry the user moves to.
    void choiceFitsItsWidestEntry()
    {
        const QStringList texts{u"EUR"_s, u"Everyone on the tour, crew and guests"_s, u"GBP"_s};
        const QStringList values{u"eur"_s, u"all"_s, u"gbp"_s};
        // The callback holds this list by reference. It is declared before the window, so it is
        // destroyed after the box that belongs to the window.
        QStringList picked;
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        QComboBox *box = PlanTourWidgets::choice(texts, values, u"eur"_s, [&](const QString &value) { picked << value; });
        row->addWidget(box);
        // The stretch takes up the spare room of the 900 pixel window. Without it the layout could
        // widen the box, and its width would say nothing about its entries.
        row->addStretch(1);
        window.resize(900, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(box->currentText(), u"EUR"_s);
        // This is the width of the bare text. The box also needs room for its frame and arrow, so
        // it has to be strictly wider, even while the short "EUR" shows.
        const int widest = box->fontMetrics().horizontalAdvance(texts.at(1));
        QVERIFY2(box->width() > widest, qPrintable(QString::number(box->width()) + u" for "_s + QString::number(widest)));
        const int shown = box->width();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        // Exactly one value is expected, so this also proves that setting the first entry while
        // building the box reported nothing.
        QCOMPARE(picked, QStringList{u"all"_s});
        QCOMPARE(box->currentText(), texts.at(1));
        QCOMPARE(box->width(), shown);
        // A value outside the list selects no entry, rather than falling back on the first.
        QComboBox *none = PlanTourWidgets::choice(texts, values, u"chf"_s, [](const QString &) {});
        QCOMPARE(none->currentIndex(), -1);
        // This box was never put in a layout and has no parent to delete it.
        delete none;
    }

    // A bare button is as large as its symbol and text in its font, whatever was measured
    // before it: the same text in another size or weight, with or without a symbol, and the
    // button's own text and font changed after it was first measured.
    void bareButtonIsAsLargeAsItsContent()
    {
        struct Case {
            QString text;
            int pixelSize;
            QFont::Weight weight;
            bool symbol;
        };
        // Neighbouring rows repeat a text with another weight, size or symbol, so a measurement
        // wrongly reused from the button before would show up. Empty text and a text with a
        // mnemonic "&" are measured differently and have rows of their own.
        const QList<Case> cases{
            {u"Mon 3 Mar"_s, 13, QFont::DemiBold, false}, {u"Mon 3 Mar"_s, 13, QFont::Bold, false},
            {u"Mon 3 Mar"_s, 20, QFont::DemiBold, false}, {u"Add place"_s, 13, QFont::Normal, false},
            {u"Add place"_s, 13, QFont::Normal, true},    {QString(), 13, QFont::Normal, false},
            {QString(), 20, QFont::Normal, false},        {u"&Open"_s, 13, QFont::Normal, false},
        };
        // Works out the size apart from the button. Without a symbol it is the text's size, with
        // "XXXX" standing in for empty text so the button keeps a height and width;
        // TextShowMnemonic leaves the "&" out of the measure.
        const auto expected = [](const QFont &font, const QString &text, bool symbol) {
            const QFontMetrics metrics(font);
            const QSize line = metrics.size(Qt::TextShowMnemonic, text.isEmpty() ? u"XXXX"_s : text);
            if (!symbol)
                return line;
            // The symbol takes 16 pixels and the gap 4. A text 60 wide and 14 high thus gives 80
            // by 16, while an empty text adds no width.
            return QSize(16 + 4 + (text.isEmpty() ? 0 : line.width()), std::max(16, line.height()));
        };
        QIcon icon(QPixmap(16, 16));
        for (const Case &c : cases) {
            QFont font;
            font.setPixelSize(c.pixelSize);
            font.setWeight(c.weight);
            PlanBareButton button(c.text);
            if (c.symbol) {
                button.setIcon(icon);
                button.setIconSize(QSize(16, 16));
            }
            button.setFont(font);
            const QString row = c.text + u' ' + QString::number(c.pixelSize) + u' ' + QString::number(c.weight);
            // Measures with the font the button reports after setFont, so both sides use the same
            // resolved font.
            QVERIFY2(button.sizeHint() == expected(button.font(), c.text, c.symbol), qPrintable(row));
        }
        QFont font;
        font.setPixelSize(13);
        PlanBareButton button(u"Tue 4 Mar"_s);
        button.setFont(font);
        // Asking for the size here has the button measured once, so the changes below test that an
        // earlier result is not kept.
        QCOMPARE(button.sizeHint(), expected(font, u"Tue 4 Mar"_s, false));
        button.setText(u"Wednesday 5 March"_s);
        QCOMPARE(button.sizeHint(), expected(font, u"Wednesday 5 March"_s, false));
        // Guards the check itself: the new hint must exceed the old text's width, so a size left
        // over from "Tue 4 Mar" cannot pass.
        QVERIFY(button.sizeHint().width() > QFontMetrics(font).horizontalAdvance(u"Tue 4 Mar"_s));
        font.setPixelSize(22);
        // Only the font changes this time; the text stays, so the hint must follow the font alone.
        button.setFont(font);
        QCOMPARE(button.sizeHint(), expected(font, u"Wednesday 5 March"_s, false));
    }
};

QTEST_MAIN(PlanPiecesTest)
#include "tst_plan_pieces.moc"
