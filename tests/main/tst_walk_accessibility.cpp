// Every screen, sheet and card of every area read through the accessibility tree, as a screen
// reader gets it over AT-SPI, in English and German: a row, button or control without a name, a
// symbol named after its drawing instead of what it means, a state (selected, expanded) told
// only in words of the description, a page tab without its selected state, or a table whose
// cells go without their column headers, is a finding. The grids with column headers are met
// as tables.

#include "support/Accessibility.h"
#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"

#include "design/AppLook.h"
#include "design/RBAccessible.h"
#include "design/RBTabButton.h"
#include "design/RBSymbolView.h"
#include "main/Areas.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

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
        // The tables met, with a row and a column: what the checker heard them by.
        test::walkAccessible(root, [this](const test::Heard &heard) {
            QAccessibleTableInterface *cells = heard.role == QAccessible::Table ? heard.iface->tableInterface() : nullptr;
            if (!cells || cells->rowCount() == 0 || cells->columnCount() == 0 || !heard.iface->object())
                return;
            const QObject *table = heard.iface->object();
            QString key = QString::fromLatin1(table->metaObject()->className());
            if (!table->objectName().isEmpty())
                key += u'#' + table->objectName();
            for (const QString &row : test::heardTable(heard.iface))
                m_tables[key].insert(row);
        });
    }

    QHash<QString, QSet<QString>> tables() const { return m_tables; }

private:
    walk::Findings &m_findings;
    QHash<QString, QSet<QString>> m_tables; // the rows heard, "header: cell, …"
};

} // namespace

class WalkAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        Areas::provideAll();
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
        const QHash<QString, QSet<QString>> tables = check.tables();
        for (auto it = tables.cbegin(); it != tables.cend(); ++it)
            m_tables[it.key()].unite(it.value());
    }

    void nothingNewIsUnnamed()
    {
        walk::judge(m_findings);
    }

    // Every grid of the demo with column headers is met as a table, its rows heard cell by cell
    // with the headers (the checker above found each cell in place and with its header).
    void everyGridIsReadAsATable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("heard"); // in some row
        QTest::newRow("plan routing") << u"PlanRoutingTable#routingTable"_s << u"Where: Barrowland Ballroom, Glasgow"_s;
        QTest::newRow("plan routing, German") << u"PlanRoutingTable#routingTable"_s << u"Tagestyp: Show"_s;
        QTest::newRow("plan gear") << u"PlanGearTable#gearTable"_s << u"Qty: "_s;
    }

    void everyGridIsReadAsATable()
    {
        QFETCH(QString, table);
        QFETCH(QString, heard);
        QStringList met = m_tables.keys();
        met.sort();
        QVERIFY2(m_tables.contains(table), qPrintable(table + u" not met; met: "_s + met.join(u", "_s)));
        const QStringList rows = m_tables.value(table).values();
        QVERIFY2(std::any_of(rows.cbegin(), rows.cend(), [&heard](const QString &row) { return row.contains(heard); }),
                 qPrintable(rows.mid(0, 6).join(u"\n"_s)));
    }

private:
    walk::Findings m_findings{QStringLiteral("accessibility")};
    QHash<QString, QSet<QString>> m_tables;
};

WALK_TEST_MAIN(WalkAccessibilityTest)
#include "tst_walk_accessibility.moc"
