#include "DesignTest.h"

#include "core/L10n.h"
#include "design/Ask.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

#include <memory>

// The questions of the application: what each key does in each kind of question, what the
// box shows, and that an answer never reaches something that went away.

using namespace Qt::StringLiterals;

namespace {

enum class Kind { destructive, irreversible, question, unsaved, unsavedWithoutSave };

// How the user answers.
enum class Answer { returnKey, enterKey, escape, clickAction, clickCancel, clickDiscard, returnOnAction, closeWindow };

struct Window {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget *page = new QWidget(window.get());
    Window()
    {
        window->resize(600, 400);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
};

QStringList g_calls;

QMessageBox *ask(Kind kind, QWidget *over, const QObject *context)
{
    switch (kind) {
    case Kind::destructive:
        return Ask::destructive(over, u"Delete “TV / Radio”?"_s, u"The days keep their label."_s, u"Delete"_s, context,
                                [] { g_calls << u"action"_s; }, [] { g_calls << u"cancel"_s; });
    case Kind::irreversible:
        return Ask::irreversible(over, u"Issue the invoice?"_s, QString(), u"Issue invoice"_s, context,
                                 [] { g_calls << u"action"_s; }, [] { g_calls << u"cancel"_s; });
    case Kind::question:
        return Ask::question(over, u"Upload large files?"_s, QString(), u"Upload"_s, context,
                             [] { g_calls << u"action"_s; }, [] { g_calls << u"cancel"_s; });
    case Kind::unsaved:
        return Ask::unsaved(over, u"Save your changes before quitting?"_s, context, [] { g_calls << u"action"_s; },
                            [] { g_calls << u"discard"_s; });
    case Kind::unsavedWithoutSave:
        return Ask::unsaved(over, u"Save your changes before quitting?"_s, context, {}, [] { g_calls << u"discard"_s; });
    }
    return nullptr;
}

void press(QMessageBox *box, Answer answer)
{
    const auto button = [box](const char *name) { return box->findChild<QPushButton *>(QString::fromLatin1(name)); };
    switch (answer) {
    case Answer::returnKey:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Answer::enterKey:
        QTest::keyClick(box, Qt::Key_Enter);
        break;
    case Answer::escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Answer::clickAction:
        QTest::mouseClick(button(Ask::ActionButton), Qt::LeftButton);
        break;
    case Answer::clickCancel:
        QTest::mouseClick(button(Ask::CancelButton), Qt::LeftButton);
        break;
    case Answer::clickDiscard:
        QTest::mouseClick(button(Ask::DiscardButton), Qt::LeftButton);
        break;
    case Answer::returnOnAction: {
        // The user tabs to the action (or the discard button) and presses Return there.
        QPushButton *target = button(Ask::ActionButton) ? button(Ask::ActionButton) : button(Ask::DiscardButton);
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        break;
    }
    case Answer::closeWindow:
        box->close();
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Answer)

class AskTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

private slots:
    void initTestCase()
    {
        QVERIFY(DesignTest::useSettingsIn(m_settings));
        AppLook::install(false);
    }

    void init() { g_calls.clear(); }

    void answers_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("calls");
        const QStringList none, action{u"action"_s}, cancel{u"cancel"_s}, discard{u"discard"_s};
        // Return and Enter never confirm a destructive question, wherever the focus is.
        QTest::newRow("delete: Return") << Kind::destructive << Answer::returnKey << cancel;
        QTest::newRow("delete: Enter") << Kind::destructive << Answer::enterKey << cancel;
        QTest::newRow("delete: Return on Delete") << Kind::destructive << Answer::returnOnAction << cancel;
        QTest::newRow("delete: Escape") << Kind::destructive << Answer::escape << cancel;
        QTest::newRow("delete: window closed") << Kind::destructive << Answer::closeWindow << cancel;
        QTest::newRow("delete: Cancel") << Kind::destructive << Answer::clickCancel << cancel;
        QTest::newRow("delete: Delete") << Kind::destructive << Answer::clickAction << action;
        // An action that cannot be undone is no default either.
        QTest::newRow("issue: Return") << Kind::irreversible << Answer::returnKey << cancel;
        QTest::newRow("issue: Enter") << Kind::irreversible << Answer::enterKey << cancel;
        QTest::newRow("issue: Return on Issue") << Kind::irreversible << Answer::returnOnAction << cancel;
        QTest::newRow("issue: Escape") << Kind::irreversible << Answer::escape << cancel;
        QTest::newRow("issue: Cancel") << Kind::irreversible << Answer::clickCancel << cancel;
        QTest::newRow("issue: Issue") << Kind::irreversible << Answer::clickAction << action;
        // A harmless question takes Return for its action.
        QTest::newRow("question: Return") << Kind::question << Answer::returnKey << action;
        QTest::newRow("question: Escape") << Kind::question << Answer::escape << cancel;
        QTest::newRow("question: Cancel") << Kind::question << Answer::clickCancel << cancel;
        // Unsaved changes: Return saves, Escape stays, dropping takes its own button.
        QTest::newRow("unsaved: Return") << Kind::unsaved << Answer::returnKey << action;
        QTest::newRow("unsaved: Escape") << Kind::unsaved << Answer::escape << none;
        QTest::newRow("unsaved: Don't Save") << Kind::unsaved << Answer::clickDiscard << discard;
        QTest::newRow("unsaved: Cancel") << Kind::unsaved << Answer::clickCancel << none;
        QTest::newRow("no save: Return") << Kind::unsavedWithoutSave << Answer::returnKey << none;
        QTest::newRow("no save: Return on Don't Save") << Kind::unsavedWithoutSave << Answer::returnOnAction << none;
        QTest::newRow("no save: Don't Save") << Kind::unsavedWithoutSave << Answer::clickDiscard << discard;
    }

    void answers()
    {
        QFETCH(Kind, kind);
        QFETCH(Answer, answer);
        QFETCH(QStringList, calls);
        Window w;
        QPointer<QMessageBox> box = ask(kind, w.page, w.page);
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // Open without a loop of its own: this line runs while the question shows.
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->parentWidget(), w.window.get());
        QVERIFY(g_calls.isEmpty());
        press(box, answer);
        QTRY_VERIFY(!box || !box->isVisible());
        QTest::qWait(20);
        QCOMPARE(g_calls, calls);
        QTRY_VERIFY(!box); // deleted once closed
    }

    // The question is the box's text (many desktops show no window title), and every text
    // shows as typed: markup as its characters, "&" as "&".
    void textsArePlain_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("action");
        QTest::newRow("markup") << u"Delete <b>Jo</b>?"_s << u"<img src='file:///etc/passwd'> – gone"_s << u"Delete <i>all</i>"_s;
        QTest::newRow("ampersand") << u"Delete “Meet & Greet”?"_s << u"Tom & Jerry"_s << u"Delete Meet & Greet"_s;
        QTest::newRow("nested tables") << u"<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>"_s
                                       << QString() << u"Delete"_s;
    }

    void textsArePlain()
    {
        QFETCH(QString, question);
        QFETCH(QString, detail);
        QFETCH(QString, action);
        Window w;
        QPointer<QMessageBox> box = Ask::destructive(w.page, question, detail, action, nullptr, [] {});
        QVERIFY(QTest::qWaitForWindowExposed(box));
        auto *text = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
        QVERIFY(text);
        QCOMPARE(text->text(), question);
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QCOMPARE(box->windowTitle(), question);
        if (!detail.isEmpty()) {
            auto *info = box->findChild<QLabel *>(u"qt_msgbox_informativelabel"_s);
            QVERIFY(info);
            QCOMPARE(info->text(), detail);
            QCOMPARE(info->textFormat(), Qt::PlainText);
        }
        // What a button shows: its mnemonics taken out the way its accessible name is.
        auto *button = box->findChild<QPushButton *>(QString::fromLatin1(Ask::ActionButton));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), action);
        box->close();
    }

    // The widget that asked goes away while the question is open (a refresh rebuilt it): the
    // question still acts on what it named when its context is the model or window.
    void outlivesTheAskingWidget()
    {
        Window w;
        QObject model;
        QString removed;
        QPointer<QMessageBox> box =
            Ask::destructive(w.page, u"Delete this hotel?"_s, QString(), u"Delete"_s, &model, [&removed, id = u"h-1"_s] { removed = id; });
        delete w.page;
        QTest::qWait(20);
        QVERIFY(box && box->isVisible());
        QTest::mouseClick(box->findChild<QPushButton *>(QString::fromLatin1(Ask::ActionButton)), Qt::LeftButton);
        QTRY_COMPARE(removed, u"h-1"_s);
    }

    // Its context goes away: the question closes and nothing runs.
    void closesWithItsContext()
    {
        Window w;
        auto *context = new QObject;
        bool ran = false;
        QPointer<QMessageBox> box = Ask::destructive(w.page, u"Delete this count?"_s, QString(), u"Delete"_s, context, [&ran] { ran = true; });
        QVERIFY(QTest::qWaitForWindowExposed(box));
        delete context;
        QTRY_VERIFY(!box || !box->isVisible());
        QTest::qWait(20);
        QVERIFY(!ran);
    }

    // The whole window goes (the session ended) while the question is open: no crash, no call.
    void windowGoesWhileOpen()
    {
        auto w = std::make_unique<Window>();
        bool ran = false;
        QPointer<QMessageBox> box = Ask::destructive(w->page, u"Delete this transfer?"_s, u"Delete"_s, [&ran] { ran = true; });
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // The answer is given and the window dropped before the event loop runs the answer.
        QTest::mouseClick(box->findChild<QPushButton *>(QString::fromLatin1(Ask::ActionButton)), Qt::LeftButton);
        w.reset();
        QTest::qWait(50);
        QVERIFY(!box);
        QVERIFY(!ran);
    }

    void informBlocksNothing()
    {
        Window w;
        QPointer<QMessageBox> box = Ask::inform(w.page, u"Roadbrindle is up to date."_s, u"Version 1.0"_s);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(box->text(), u"Roadbrindle is up to date."_s);
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!box);
    }

    // A question naming something by a long name (a file saved from a mail) wraps the name and
    // stands centred over its window, in every kind of question, however its text grows.
    void longNameStandsCentred_data()
    {
        QTest::addColumn<bool>("changedWhileOpen");
        QTest::newRow("as it opens") << false;
        QTest::newRow("text changed while open") << true;
    }

    void longNameStandsCentred()
    {
        QFETCH(bool, changedWhileOpen);
        QString name = u"Rider"_s;
        while (name.size() < 176)
            name += u" and hospitality"_s;
        name = name.left(176) + u".pdf"_s;
        Window w;
        w.window->resize(900, 560);
        w.window->move(40, 30);
        QCoreApplication::processEvents();
        QPointer<QMessageBox> box = Ask::destructive(w.page, changedWhileOpen ? u"Delete this file?"_s : u"Delete “%1”?"_s.arg(name),
                                                     QString(), u"Delete"_s, nullptr, [] {});
        QVERIFY(QTest::qWaitForWindowExposed(box));
        if (changedWhileOpen) {
            box->setText(u"Delete “%1”?"_s.arg(name));
            QCoreApplication::processEvents();
        }
        const QRect frame = box->frameGeometry();
        const QRect window = w.window->frameGeometry();
        QVERIFY2(std::abs(frame.center().x() - window.center().x()) <= 2,
                 qPrintable(u"box %1..%2, window %3..%4"_s.arg(frame.left()).arg(frame.right()).arg(window.left()).arg(window.right())));
        QVERIFY2(frame.width() <= window.width(), qPrintable(QString::number(frame.width())));
        box->close();
    }

    // The buttons are looked up as the app does: German when German is on.
    void germanButtons()
    {
        DesignTest::setGerman(true);
        Window w;
        QPointer<QMessageBox> box = Ask::unsaved(w.page, u"x"_s, nullptr, [] {}, [] {});
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(box->findChild<QPushButton *>(QString::fromLatin1(Ask::DiscardButton))->text(), L10n::t("Don't Save"));
        QCOMPARE(L10n::t("Don't Save"), u"Nicht speichern"_s);
        box->close();
        DesignTest::setGerman(false);
    }
};

QTEST_MAIN(AskTest)
#include "tst_ask.moc"
