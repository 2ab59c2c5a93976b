// Every screen, sheet and card of every area gone through by the keyboard, in light and dark: each
// control the Tab key stops at shows where the focus is (its pixels with the focus differ from
// its pixels without), and a reader hears a name and role that tell it apart from the others of
// its window; a sheet opens with the focus in its first field, so that typing lands there.

#include "support/Accessibility.h"
#include "support/walk/KeySteps.h"
#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "app/views/MainWindow.h"
#include "design/AppLook.h"
#include "design/RBKeyboard.h"
#include "main/Areas.h"

#include <QtCore/QHash>
#include <QtGui/QAccessible>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A control the Tab key stops at, as Qt's focus chain tests it.
bool stopsTab(QWidget *w)
{
    return !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()
           && !w->visibleRegion().isEmpty();
}

// A field that paints nothing at all, its focus neither.
class BlankField : public QLineEdit {
protected:
    void paintEvent(QPaintEvent *) override {}
};

class FocusCheck : public walk::Check {
public:
    explicit FocusCheck(walk::Findings &findings) : m_findings(findings) {}

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        if (!root->isWindow())
            return;
        root->activateWindow();
        QApplication::setActiveWindow(root);
        if (!QTest::qWaitForWindowActive(root, 1000))
            return;
        checkFirstField(root, stop);
        QWidget *before = QApplication::focusWidget();
        QHash<QString, QString> heard; // role and name → the first stop heard so
        for (QWidget *w : walk::visibleWidgets(root)) {
            if (w == root || !stopsTab(w) || walk::keys::chosenWithinGroup(w))
                continue;
            const QString path = walk::widgetPath(w, root);
            hear(w, path, stop, heard);
            if (m_looked.value(path) >= 2)
                continue;
            m_looked[path] += 1;
            if (w->hasFocus())
                root->setFocus(Qt::OtherFocusReason);
            const QImage plain = walk::keys::lookOf(w);
            w->setFocus(Qt::TabFocusReason);
            if (!w->hasFocus())
                continue; // took it elsewhere (a compound control's inner field)
            const QImage focused = walk::keys::lookOf(w);
            if (plain == focused)
                m_findings.add(stop, QStringLiteral("focus not drawn: ") + path, walk::shownText(w));
            root->setFocus(Qt::OtherFocusReason);
        }
        if (before && before->window() == root)
            before->setFocus(Qt::OtherFocusReason);
    }

private:
    // A sheet of the program's own opens with the focus in its first field.
    void checkFirstField(QWidget *root, const walk::Stop &stop)
    {
        auto *dialog = qobject_cast<QDialog *>(root);
        if (!dialog || qobject_cast<QMessageBox *>(dialog) || (context() && root == static_cast<QWidget *>(context()->window())))
            return;
        QWidget *first = RBKeyboard::firstField(dialog);
        if (!first)
            return;
        QWidget *focus = dialog->focusWidget();
        if (focus == first || (focus && first->isAncestorOf(focus))) {
            // Typing lands there at once (and is taken back, so that the sheet closes as it came).
            if (auto *line = qobject_cast<QLineEdit *>(focus); line && !line->isReadOnly() && QApplication::focusWidget() == line) {
                const QString before = line->text();
                line->end(false);
                QTest::keyClick(line, Qt::Key_1);
                if (line->text() == before)
                    m_findings.add(stop, QStringLiteral("typing does not land in the first field: ") + walk::widgetPath(line, dialog));
                else
                    QTest::keyClick(line, Qt::Key_Backspace);
            }
            return;
        }
        // A sheet that chose its focus itself chose a field of its own, never a button.
        if (focus && !qobject_cast<QPushButton *>(focus) && focus != dialog)
            return;
        m_findings.add(stop, QStringLiteral("sheet opens without its first field focused: ") + walk::widgetPath(dialog, dialog),
                       focus ? walk::widgetPath(focus, dialog) : QStringLiteral("(no focus)"));
    }

    // What a reader hears of a stop: a name, and one that no other stop of the window has.
    void hear(QWidget *w, const QString &path, const walk::Stop &stop, QHash<QString, QString> &heard)
    {
        if (const auto [key, detail] = walk::keys::hear(w, path, heard); !key.isEmpty())
            m_findings.add(stop, key, detail);
    }

    walk::Findings &m_findings;
    QHash<QString, int> m_looked;
};

} // namespace

class WalkFocusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        Areas::provideAll();
        AppLook::install(false);
    }

    // The check, on controls made here: a row gets its ring, a control that draws nothing of
    // its focus is found, and so are a sheet whose focus is on a button, a stop without a name
    // and two stops that read alike.
    void findsWhatTheKeyboardMisses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("finding");
        QTest::newRow("row") << u"row"_s << QString();
        QTest::newRow("field that draws nothing") << u"blank field"_s << u"focus not drawn"_s;
        QTest::newRow("sheet with its button focused") << u"button focused"_s << u"first field"_s;
        QTest::newRow("row without a name") << u"unnamed row"_s << u"without a name"_s;
        QTest::newRow("two rows alike") << u"two rows"_s << u"read alike"_s;
    }

    void findsWhatTheKeyboardMisses()
    {
        QFETCH(QString, kind);
        QFETCH(QString, finding);
        walk::Findings findings(u"focus-self"_s);
        FocusCheck check(findings);
        QDialog sheet;
        auto *layout = new QVBoxLayout(&sheet);
        const auto addRow = [layout](const QString &name) {
            auto *row = new QWidget;
            row->setFocusPolicy(Qt::StrongFocus);
            row->setMinimumSize(120, 30);
            row->setAccessibleName(name);
            layout->addWidget(row);
        };
        if (kind == u"blank field"_s)
            layout->addWidget(new BlankField);
        else if (kind == u"unnamed row"_s)
            addRow(QString());
        else
            addRow(u"Glasgow"_s);
        if (kind == u"two rows"_s)
            addRow(u"Glasgow"_s);
        auto *button = new QPushButton(u"Close"_s);
        layout->addWidget(button);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QTRY_VERIFY(!button->hasFocus()); // the sheet opens in its first field
        if (kind == u"button focused"_s)
            button->setFocus(Qt::OtherFocusReason);
        check.visit(&sheet, walk::Stop{u"test"_s, u"test"_s, kind});
        const QStringList keys = findings.keys();
        if (finding.isEmpty())
            QVERIFY2(keys.isEmpty(), qPrintable(keys.join(u'\n')));
        else
            QVERIFY2(keys.filter(finding).size() == 1, qPrintable(keys.join(u'\n')));
    }

    void everyStopShowsItsFocus_data()
    {
        QTest::addColumn<QString>("appearance");
        QTest::newRow("light") << u"light"_s;
        QTest::newRow("dark") << u"dark"_s;
    }

    void everyStopShowsItsFocus()
    {
        QFETCH(QString, appearance);
        FocusCheck check(m_findings);
        walk::Pass pass;
        pass.appearance = appearance;
        walk::run(pass, check, m_findings);
    }

    void nothingNewIsOutOfSight() { walk::judge(m_findings); }

private:
    walk::Findings m_findings{QStringLiteral("focus")};
};

WALK_TEST_MAIN(WalkFocusTest)
#include "tst_walk_focus.moc"
