// Every sheet that creates something, opened the way its screen opens it on the demo's running
// tour, has the keyboard focus in its first field: what the user types at once lands there,
// never on "Cancel" or nowhere.

#include "design/RBKeyboard.h"
#include "support/DemoSheets.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

QString controlSeen(QWidget *w)
{
    if (!w)
        return u"(nothing)"_s;
    QString out = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        out += u'#' + w->objectName();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        out += u" \""_s + button->text() + u'"';
    return out;
}

} // namespace

class CreateSheetsTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};
    test::DemoSession m_app;
    test::DemoSheets m_sheets{m_app};

private slots:
    void initTestCase() { QVERIFY(test::DemoSession::prepare(m_server)); }
    void init() { QVERIFY(m_app.start(m_server, u"winter-run"_s)); }
    void cleanup() { m_app.stop(); }

    void typingLandsInTheFirstField_data()
    {
        QTest::addColumn<QString>("sheet");
        // The room list creates the rooms of a hotel stay.
        for (const char *sheet : {"add person", "new flight", "new guest", "new merch item", "merch reorder", "room list"})
            QTest::newRow(sheet) << QString::fromLatin1(sheet);
    }

    void typingLandsInTheFirstField()
    {
        QFETCH(QString, sheet);
        m_app.window->activateWindow();
        QWidget *opened = m_sheets.open(sheet);
        QVERIFY2(opened, qPrintable(sheet));
        auto *dialog = qobject_cast<QDialog *>(opened->window());
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_VERIFY(QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()));
        // The sheet may fill its form once its answer is in: the focus is where it ends up.
        QTest::qWait(200);
        QWidget *focus = QApplication::focusWidget();
        QWidget *first = RBKeyboard::firstField(dialog);
        QVERIFY2(first, qPrintable(sheet));
        QVERIFY2(focus == first || first->isAncestorOf(focus), qPrintable(controlSeen(focus) + u" instead of "_s + controlSeen(first)));
        if (auto *line = qobject_cast<QLineEdit *>(focus)) {
            line->end(false);
            const QString before = line->text();
            QTest::keyClicks(focus, u"7"_s);
            QCOMPARE(line->text(), before + u"7"_s);
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(focus)) {
            QTest::keyClicks(focus, u"Ab"_s);
            QVERIFY(text->toPlainText().contains(u"Ab"_s));
        } else if (auto *choice = qobject_cast<QComboBox *>(focus)) {
            // A choice first: the arrows choose in it.
            const int before = choice->currentIndex();
            QTest::keyClick(focus, Qt::Key_Down);
            QVERIFY2(choice->count() < 2 || choice->currentIndex() != before, qPrintable(controlSeen(focus)));
        } else if (auto *tick = qobject_cast<QAbstractButton *>(focus); tick && tick->isCheckable()) {
            // A list to tick first (who shares the room): Space ticks it.
            const bool before = tick->isChecked();
            QTest::keyClick(focus, Qt::Key_Space);
            QCOMPARE(tick->isChecked(), !before);
        } else {
            QFAIL(qPrintable(u"the first field is no field: "_s + controlSeen(focus)));
        }
        dialog->reject();
    }
};

QTEST_MAIN(CreateSheetsTest)
#include "tst_create_sheets.moc"
