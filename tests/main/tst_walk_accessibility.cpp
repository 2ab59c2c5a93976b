// Every screen, sheet and card of every area read through the accessibility tree, as a screen
// reader gets it over AT-SPI, in English and German: a row, button or control without a name, a
// symbol named after its drawing instead of what it means, a state (selected, expanded) told
// only in words of the description, or a page tab without its selected state, is a finding.

#include "support/Accessibility.h"
#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"

#include "design/AppLook.h"
#include "design/RBAccessible.h"
#include "design/RBTabButton.h"
#include "design/RBSymbolView.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// The checker every accessibility test uses.
QStringList accessibilityProblems(QWidget *root)
{
    return test::accessibilityProblems(root);
}

class AccessibilityCheck : public walk::Check {
public:
    explicit AccessibilityCheck(walk::Findings &findings) : m_findings(findings) {}

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        for (const QString &problem : accessibilityProblems(root))
            m_findings.add(stop, problem);
    }

private:
    walk::Findings &m_findings;
};

} // namespace

class WalkAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        walk::provideEverything();
        AppLook::install(false);
    }

    // The checker, on widgets made here.
    void findsWhatAReaderCannotName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("button with a text") << QStringLiteral("text button") << QString();
        QTest::newRow("symbol button with a name") << QStringLiteral("named symbol button") << QString();
        QTest::newRow("symbol button without a name") << QStringLiteral("symbol button") << QStringLiteral("without a name");
        QTest::newRow("row without a text") << QStringLiteral("empty row") << QStringLiteral("without a name");
        QTest::newRow("symbol named after its drawing") << QStringLiteral("drawn symbol")
                                                        << QStringLiteral("named after its drawing");
        QTest::newRow("selected told as a description") << QStringLiteral("described tab")
                                                        << QStringLiteral("state as its description");
        QTest::newRow("page tab with its state") << QStringLiteral("page tab") << QString();
        QTest::newRow("fold with its state") << QStringLiteral("fold") << QString();
    }

    void findsWhatAReaderCannotName()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        if (kind == QLatin1String("text button")) {
            layout->addWidget(new QPushButton(QStringLiteral("Save")));
        } else if (kind.endsWith(QLatin1String("symbol button"))) {
            auto *button = new QToolButton;
            button->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
            if (kind.startsWith(QLatin1String("named")))
                button->setAccessibleName(QStringLiteral("Copy"));
            layout->addWidget(button);
        } else if (kind == QLatin1String("described tab")) {
            auto *tab = new QPushButton(QStringLiteral("Crew"));
            tab->setAccessibleDescription(QStringLiteral("selected"));
            layout->addWidget(tab);
        } else if (kind == QLatin1String("page tab") || kind == QLatin1String("fold")) {
            auto *button = new RBTabButton;
            button->setText(QStringLiteral("Crew"));
            if (kind == QLatin1String("fold")) {
                button->setCheckable(false);
                RBAccessible::setExpanded(button, true);
            } else {
                button->setChecked(true);
            }
            layout->addWidget(button);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
            QVERIFY(iface);
            if (kind == QLatin1String("fold")) {
                QVERIFY(iface->state().expandable && iface->state().expanded && !iface->state().collapsed);
                RBAccessible::setExpanded(button, false);
                QVERIFY(iface->state().collapsed && !iface->state().expanded);
            } else {
                QCOMPARE(iface->role(), QAccessible::PageTab);
                QVERIFY(iface->state().selectable && iface->state().selected);
                button->setChecked(false);
                QVERIFY(!iface->state().selected);
            }
        } else if (kind == QLatin1String("empty row")) {
            auto *list = new QListWidget;
            list->addItem(QString());
            layout->addWidget(list);
        } else {
            auto *symbol = new RBSymbolView(QStringLiteral("chevron.right"));
            symbol->setAccessibleName(QStringLiteral("chevron.right"));
            layout->addWidget(symbol);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList problems = accessibilityProblems(&window);
        if (problem.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        else
            QVERIFY2(problems.filter(problem).size() == 1, qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // One walk per language (each within the test function's time); the verdict follows.
    void everyScreenReadsOut_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("German") << QStringLiteral("de");
    }

    void everyScreenReadsOut()
    {
        QFETCH(QString, language);
        AccessibilityCheck check(m_findings);
        walk::Pass pass;
        pass.language = language;
        walk::run(pass, check, m_findings);
    }

    void nothingNewIsUnnamed()
    {
        walk::judge(m_findings);
    }

private:
    walk::Findings m_findings{QStringLiteral("accessibility")};
};

WALK_TEST_MAIN(WalkAccessibilityTest)
#include "tst_walk_accessibility.moc"
