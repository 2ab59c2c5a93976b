#include "DesignTest.h"

#include "design/RBText.h"
#include "design/RBWidgets.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QAccessible>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QtTest>

// Service and user text shows as typed everywhere: every label plain unless our own code marks
// it as rich text, tooltips plain, and "&" in titles and form rows shown as "&". Markup in a
// name (nested tables above all, whose layout time doubles per level) costs no more than plain
// text of its length.

using namespace Qt::StringLiterals;

namespace {

// Nested-table markup of about `bytes` bytes.
QString nestedTables(int bytes)
{
    QString open, close;
    while (open.size() + close.size() + 33 <= bytes) {
        open += u"<table><tr><td>"_s;
        close.prepend(u"</td></tr></table>"_s);
    }
    return open + u"x"_s.repeated(bytes - open.size() - close.size()) + close;
}

// What a user sees of a widget's text: its accessible name, mnemonics taken out as the
// desktop's screen reader and the drawing take them out.
QString seen(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Milliseconds from showing a window with the label to its first picture.
qint64 layoutTime(const QString &text)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    column->addWidget(label);
    QElapsedTimer timer;
    timer.start();
    window.show();
    column->activate();
    (void)label->sizeHint();
    (void)label->heightForWidth(300);
    (void)window.grab();
    return timer.elapsed();
}

QLabel *tipLabel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return qobject_cast<QLabel *>(w);
    return nullptr;
}

} // namespace

class PlainTextTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

private slots:
    void initTestCase()
    {
        QVERIFY(DesignTest::useSettingsIn(m_settings));
        AppLook::install(false);
    }

    void labelsShowTheirCharacters_data() { texts(); }
    void tooltipsShowTheirCharacters_data() { texts(); }

private:
    static void texts()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("headline") << u"<h1 style='color:red'>FAKE</h1>"_s;
        QTest::newRow("link") << u"<a href='https://example.com'>click</a>"_s;
        QTest::newRow("local image") << u"Brindle <img src='file:///etc/hostname'>"_s;
        QTest::newRow("receipt name") << u"a\"b<script>x</script>€.pdf"_s;
        QTest::newRow("ampersand") << u"Meet & Greet"_s;
        QTest::newRow("nested tables") << nestedTables(300);
    }

private slots:
    // A label made anywhere shows the text as typed.
    void labelsShowTheirCharacters()
    {
        QFETCH(QString, text);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *label = new QLabel(text);
        column->addWidget(label);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), text);
        QCOMPARE(seen(label), text);
    }

    // A tooltip, of a widget or an item view's row, shows its characters.
    void tooltipsShowTheirCharacters()
    {
        QFETCH(QString, text);
        QListWidget list;
        auto *item = new QListWidgetItem(u"Row"_s, &list);
        item->setToolTip(text);
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QPoint at = list.visualItemRect(item).center();
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(list.viewport(), &help);
        QLabel *tip = nullptr;
        QTRY_VERIFY((tip = tipLabel()) != nullptr);
        (void)tip->grab();
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(tip->text(), text);
        QCOMPARE(tip->textFormat(), Qt::PlainText);
        QToolTip::hideText();

        auto *button = new QPushButton(u"Open"_s, &list);
        RBWidgets::setPlainToolTip(button, text);
        button->show();
        QHelpEvent own(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button, &own);
        QTRY_VERIFY((tip = tipLabel()) != nullptr && tip->text() == text);
        QToolTip::hideText();
    }

    // 300 bytes of nested tables cost no more than 300 plain characters (a generous bound: laid
    // out as markup they take seconds).
    void markupCostsNoMoreThanPlainText()
    {
        const QString markup = nestedTables(300);
        QCOMPARE(markup.size(), 300);
        const qint64 plain = layoutTime(u"y"_s.repeated(300));
        const qint64 marked = layoutTime(markup);
        QVERIFY2(marked <= 5 * plain + 150, qPrintable(u"plain %1 ms, markup %2 ms"_s.arg(plain).arg(marked)));
    }

    // Our own rich text stays rich where the code marks it so.
    void ownRichTextStays()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *label = new QLabel;
        RBText::setOwnRichText(label, u"<b>For the artist</b> (%1)"_s.arg(u"Tom & <i>Jerry</i>"_s.toHtmlEscaped()));
        column->addWidget(label);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(label->textFormat(), Qt::RichText);
        QCOMPARE(seen(label), u"For the artist (Tom & <i>Jerry</i>)"_s);
    }

    void titlesKeepTheirAmpersand_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("pass") << u"Meet & Greet"_s;
        QTest::newRow("two") << u"Tom && Jerry & Co"_s;
        QTest::newRow("last") << u"R&"_s;
    }

    void titlesKeepTheirAmpersand()
    {
        QFETCH(QString, title);
        QWidget window;
        auto *form = new QFormLayout(&window);
        auto *check = new QCheckBox(RBText::literal(title));
        auto *button = new QPushButton(RBText::literal(title));
        form->addRow(check);
        form->addRow(button);
        auto *field = new QLineEdit;
        RBText::addFormRow(form, title, field);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(seen(check), title);
        QCOMPARE(seen(button), title);
        auto *label = qobject_cast<QLabel *>(form->labelForField(field));
        QVERIFY(label);
        QCOMPARE(seen(label), title);
        QCOMPARE(label->text(), title);
    }
};

QTEST_MAIN(PlainTextTest)
#include "tst_plaintext.moc"
