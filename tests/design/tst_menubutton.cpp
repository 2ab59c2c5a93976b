// A menu button (RBMenuButton) shows its symbol and text as a button without a menu does, with
// no menu arrow, and still opens its menu as it is pressed, by mouse or by key.
#include "DesignTest.h"

#include "design/RBMenuButton.h"
#include "design/RBSymbol.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

struct Look {
    QString text;
    bool autoRaise = true;
};

void dress(QToolButton &button, const Look &look)
{
    button.setIcon(RBSymbol::icon(QStringLiteral("ellipsis.circle")));
    button.setAutoRaise(look.autoRaise);
    if (!look.text.isEmpty()) {
        button.setText(look.text);
        button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

// The titles of the menu shown while `press` runs (closed again at once).
QStringList menuShownBy(QObject *context, const std::function<void()> &press)
{
    QStringList seen;
    QTimer::singleShot(0, context, [&seen] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                seen << action->text();
            menu->close();
        }
    });
    press();
    return seen;
}

} // namespace

Q_DECLARE_METATYPE(Look)

class MenuButtonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(DesignTest::useSettingsIn(m_settings));
        AppLook::install(false);
    }

    void drawsAsAButtonWithoutMenu_data()
    {
        QTest::addColumn<Look>("look");
        QTest::addColumn<QString>("appearance");
        QTest::newRow("symbol alone") << Look{} << QStringLiteral("light");
        QTest::newRow("symbol and text") << Look{QStringLiteral("More")} << QStringLiteral("light");
        QTest::newRow("raised") << Look{QString(), false} << QStringLiteral("light");
        QTest::newRow("dark") << Look{QStringLiteral("More")} << QStringLiteral("dark");
    }
    void drawsAsAButtonWithoutMenu()
    {
        QFETCH(Look, look);
        QFETCH(QString, appearance);
        DesignTest::setAppearance(appearance);
        QWidget window; // children, as the pages' buttons are
        QToolButton plain(&window), more(&window), arrowed(&window);
        for (QToolButton *button : {&plain, &more, &arrowed})
            dress(*button, look);
        for (QToolButton *button : {&more, &arrowed}) {
            auto *menu = new QMenu(button);
            menu->addAction(QStringLiteral("Edit"));
            button->setMenu(menu);
        }
        RBMenuButton::setUp(&more);
        arrowed.setPopupMode(QToolButton::InstantPopup);
        QCOMPARE(more.sizeHint(), plain.sizeHint());
        for (QToolButton *button : {&plain, &more, &arrowed})
            button->resize(plain.sizeHint());
        QCOMPARE(more.grab().toImage(), plain.grab().toImage());
        // A menu button left as Qt makes it draws the arrow that the comparison looks for.
        QVERIFY(arrowed.grab().toImage() != plain.grab().toImage());
        DesignTest::setAppearance(QStringLiteral("light"));
    }

    void opensItsMenuAsItIsPressed()
    {
        QWidget window;
        auto *more = new QToolButton(&window);
        dress(*more, Look{QStringLiteral("More")});
        auto *menu = new QMenu(more);
        menu->addAction(QStringLiteral("Edit"));
        menu->addAction(QStringLiteral("Delete"));
        more->setMenu(menu);
        RBMenuButton::setUp(more);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList titles{QStringLiteral("Edit"), QStringLiteral("Delete")};
        QCOMPARE(menuShownBy(this, [more] { QTest::mousePress(more, Qt::LeftButton); }), titles);
        QTest::mouseRelease(more, Qt::LeftButton);
        more->setFocus();
        QCOMPARE(menuShownBy(this, [more] { QTest::keyClick(more, Qt::Key_Space); }), titles);
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(MenuButtonTest)
#include "tst_menubutton.moc"
