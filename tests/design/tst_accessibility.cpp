// What screen readers hear of symbols, count badges, rows and lists of widget rows, read through
// Qt's accessibility interfaces the way its AT-SPI bridge reads them, and what the tests'
// checker finds in a window that readers cannot use.

#include "DesignTest.h"

#include "core/L10n.h"
#include "core/PlaceResult.h"
#include "design/Fs.h"
#include "design/PlaceEditor.h"
#include "design/RBAccessible.h"
#include "design/RBCountBadge.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBMascotImage.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBSymbolView.h"
#include "support/Accessibility.h"

#include <QtGui/QAccessible>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

// Drives small widget trees through RBAccessible and the design's own widgets, then asks Qt for
// their accessible interfaces and compares roles, names, descriptions, states and actions with
// literal texts. A test function with a partner ending in _data runs once for each row that
// partner adds. The helpers below turn what a reader meets into string lists, so a mismatch shows
// up as readable text. The language setting is shared by the tests: a test may switch it, and
// cleanup puts English back. The settings folder and the look are set up once, before the first
// test. The last tests turn to the checker itself, giving it windows with known problems and
// comparing what it reports.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Every object Qt was asked to describe while the spy was installed.
QSet<QObject *> &described()
{
    // A factory is a bare function pointer and can hold no state of its own, so the spy records
    // into this function's static. The set keeps addresses that may outlive their objects; they
    // are only compared, never followed.
    static QSet<QObject *> objects;
    return objects;
}

// Returning null tells Qt that this factory has nothing for the object, so it goes on to the next
// one and the widget is described as usual. Qt may ask several times for one object, once for each
// class it inherits, which is why a set collects the answers.
QAccessibleInterface *spy(const QString &, QObject *object)
{
    described().insert(object);
    return nullptr;
}

// "Role name" for each child a reader meets under `widget`.
QStringList heardChildren(QWidget *widget)
{
    QStringList out;
    // The widget must have an accessible interface and its children must be non-null, as both are
    // used without a check.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        // A child without a name still gives an entry, with the space left at its end: a nameless
        // container reads "Client ".
        out << test::roleName(child->role()) + u' ' + child->text(QAccessible::Name);
    }
    return out;
}

// What each problem is, without where it is.
QStringList kinds(const QStringList &problems)
{
    // Keeps what stands before the first ": ", so a line such as "ListItem without a name: QWidget
    // > ..." becomes "ListItem without a name". Order and repeats are kept, so two nameless rows
    // give two equal entries.
    QStringList out;
    for (const QString &problem : problems)
        out << problem.section(u": "_s, 0, 0);
    return out;
}

// Puts a widget into the list as a row and returns its item, which callers keep when they want to
// hide, disable or locate the row. The list owns both the item and the widget afterwards.
QListWidgetItem *addRow(QListWidget *list, QWidget *row, bool selectable = true)
{
    // Constructing the item with the list appends it, which has to happen before setItemWidget can
    // find a place for the widget.
    auto *item = new QListWidgetItem(list);
    // Setting the enabled flag alone drops the selectable one, which is how a section title is
    // told from a row here.
    if (!selectable)
        item->setFlags(Qt::ItemIsEnabled);
    // An item does not take its height from the widget laid over it, so the size is given: 36
    // pixels a row, a number rowActions depends on to push its third row out of view.
    item->setSizeHint(QSize(200, 36));
    list->setItemWidget(item, row);
    return item;
}

} // namespace

// Qt Test calls initTestCase once before the tests and cleanup after each run of a test function,
// data rows included. The temporary folder is a member so that it lasts as long as the tests that
// write settings into it.
class AccessibilityTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Has to come first: it redirects the settings folder before anything reads a setting, and
        // it also provides the texts. It returns false when the folder is unusable or the settings
        // file would lie elsewhere, and a failure here keeps the tests from running.
        QVERIFY(DesignTest::useSettingsIn(m_dir));
        AppLook::install(false);
        RBAccessible::install();
    }

    // Runs after a failed test too, so a comparison that returns early while German is set does
    // not carry German into the next test.
    void cleanup() { DesignTest::setGerman(false); }

    // The rows settle which source wins. A decorative symbol is silent even with a label, a label
    // given at its place beats the table's ("Delete vehicle" for the trash), the table's label
    // comes in the interface language, and a symbol with neither is silent.
    void symbolsSpeakTheirLabel_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("decorative");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("heard"); // empty: readers do not meet it
        QTest::newRow("table label") << u"plus"_s << QString() << false << false << u"Add"_s;
        QTest::newRow("table label, German") << u"plus"_s << QString() << false << true << u"Hinzufügen"_s;
        QTest::newRow("back, German") << u"chevron.left"_s << QString() << false << true << u"Zurück"_s;
        QTest::newRow("drawing only: bell") << u"bell"_s << QString() << false << false << QString();
        QTest::newRow("drawing only: chevron") << u"chevron.down"_s << QString() << false << true << QString();
        QTest::newRow("label of its place") << u"star.fill"_s << u"Tour admin"_s << false << false << u"Tour admin"_s;
        QTest::newRow("label of its place over the table's") << u"trash"_s << u"Delete vehicle"_s << false << false
                                                              << u"Delete vehicle"_s;
        QTest::newRow("decoration") << u"plus"_s << QString() << true << false << QString();
        QTest::newRow("decoration with a label") << u"star.fill"_s << u"Tour admin"_s << true << false << QString();
    }

    void symbolsSpeakTheirLabel()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, given);
        QFETCH(bool, decorative);
        QFETCH(bool, german);
        QFETCH(QString, heard);
        DesignTest::setGerman(german);
        QWidget box;
        auto *row = new QHBoxLayout(&box);
        auto *view = new RBSymbolView(symbol, &box);
        // The name is set only when the row gives one, so that an empty `given` tests a view
        // nobody named.
        if (!given.isEmpty())
            view->setAccessibleName(given);
        view->setDecorative(decorative);
        row->addWidget(view);
        // A label next to the symbol shows that leaving out a silent symbol does not take its
        // neighbours along, and that the order of the children is kept.
        row->addWidget(new QLabel(u"Beside"_s, &box));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        QAccessibleInterface *symbolIface = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(symbolIface->role(), QAccessible::Graphic);
        // A silent symbol can still be asked about directly and keeps its Graphic role; what makes
        // it silent is its invisible state and its absence from the parent's children.
        if (heard.isEmpty()) {
            QCOMPARE(heardChildren(&box), QStringList{u"StaticText Beside"_s});
            QVERIFY(symbolIface->state().invisible);
        } else {
            QCOMPARE(heardChildren(&box), (QStringList{u"Graphic "_s + heard, u"StaticText Beside"_s}));
            QVERIFY(!symbolIface->state().invisible);
        }
        // The checker has to accept both outcomes: a silent symbol is no nameless object to it.
        QVERIFY(test::accessibilityProblems(&box).isEmpty());
    }

    // One interface is held throughout, so the name has to be worked out when it is asked for.
    // Both a new language and a new symbol must show through it without the view being made again.
    void symbolsFollowTheLanguage()
    {
        QWidget box;
        auto *view = new RBSymbolView(u"chevron.right"_s, &box);
        box.show();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(iface->text(QAccessible::Name), u"Forward"_s);
        // This only writes the setting and tells no widget, so a name stored when the view was
        // built would still read "Forward" on the next line.
        DesignTest::setGerman(true);
        QCOMPARE(iface->text(QAccessible::Name), u"Weiter"_s);
        view->setName(u"magnifyingglass"_s);
        QCOMPARE(iface->text(QAccessible::Name), u"Suchen"_s);
        // The calendar has no label to speak, so the same view goes from heard to silent when its
        // symbol changes.
        view->setName(u"calendar"_s);
        QVERIFY(iface->state().invisible);
    }

    void mascotFallbackSpeaksOnlyATableLabel_data()
    {
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("heard");
        QTest::newRow("a drawing only") << u"tray"_s << QString();
        QTest::newRow("a table label") << u"magnifyingglass"_s << u"Search"_s;
    }

    void mascotFallbackSpeaksOnlyATableLabel()
    {
        QFETCH(QString, fallback);
        QFETCH(QString, heard);
        // No picture exists for this pose, so the widget falls back to the symbol. The name is
        // read from the widget itself: empty for a symbol that is only a drawing, the table's
        // label for one that has it.
        RBMascotImage missing(u"no-such-pose"_s, 100, fallback);
        QVERIFY(!missing.hasArt());
        QCOMPARE(missing.accessibleName(), heard);
    }

    // The count takes the place of {n} in the meaning, so 12 with "{n} unread" is heard as "12
    // unread". Without a meaning the bare number is heard.
    void countBadgeSaysWhatItCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<QString>("heard");
        QTest::newRow("one unread") << 1 << u"{n} unread"_s << u"1 unread"_s;
        QTest::newRow("many unread") << 12 << u"{n} unread"_s << u"12 unread"_s;
        QTest::newRow("no meaning given") << 3 << QString() << u"3"_s;
    }

    void countBadgeSaysWhatItCounts()
    {
        QFETCH(int, count);
        QFETCH(QString, meaning);
        QFETCH(QString, heard);
        QWidget box;
        auto *badge = new RBCountBadge(0, &box);
        badge->setMeaning(meaning);
        // The count is changed after the meaning is set, as happens to a live badge, so the spoken
        // text must follow the new count and not stay at the 0 the badge was made with.
        badge->setCount(count);
        box.show();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(badge);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), heard);
    }

    // The title is the row's name; the description joins detail, pill and trailing text in that
    // order with ", ". Parts that are absent leave no stray separator: a lone pill reads
    // "Overdue".
    void listRowsSpeakTheirTexts_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("trailing");
        QTest::addColumn<QString>("description");
        QTest::newRow("title only") << QString() << QString() << QString() << QString();
        QTest::newRow("detail") << u"Scans · 3 new"_s << QString() << QString() << u"Scans · 3 new"_s;
        QTest::newRow("detail, pill and a trailing count")
            << u"Scans"_s << u"Open"_s << u"3"_s << u"Scans, Open, 3"_s;
        QTest::newRow("pill only") << QString() << u"Overdue"_s << QString() << u"Overdue"_s;
    }

    void listRowsSpeakTheirTexts()
    {
        QFETCH(QString, detail);
        QFETCH(QString, pill);
        QFETCH(QString, trailing);
        QFETCH(QString, description);
        QWidget box;
        auto *column = new QHBoxLayout(&box);
        // An empty string in the data stands for a part the row does not have, so it is turned
        // into no value or a null widget here and not into an empty label.
        auto *row = new RBListRow(u"Receipts"_s, detail.isEmpty() ? std::nullopt : std::optional(detail),
                                  pill.isEmpty() ? nullptr : new RBPill(pill, RBTone::Warning), std::nullopt, false,
                                  new RBListIcon(u"gearshape"_s), trailing.isEmpty() ? nullptr : new QLabel(trailing));
        column->addWidget(row);
        box.show();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(row);
        QCOMPARE(iface->role(), QAccessible::ListItem);
        QCOMPARE(iface->text(QAccessible::Name), u"Receipts"_s);
        QCOMPARE(iface->text(QAccessible::Description), description);
        // The leading symbol goes with the title: readers do not meet it on its own.
        for (int i = 0; i < iface->childCount(); ++i)
            QVERIFY(iface->child(i)->role() != QAccessible::Graphic);
    }

    // Unread is spoken as the first part of the description, in the interface language, while the
    // caller's own details stay as given. A tick adds no words, since readers get it from the
    // state, so the last three rows expect the same description.
    void rowsSayUnreadAndChecked_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<bool>("unread");
        // The three values differ: no value means the row cannot be ticked at all, while false
        // means it can be and is not. The checkable and checked states are compared on that basis.
        QTest::addColumn<std::optional<bool>>("checked");
        QTest::addColumn<QString>("description");
        QTest::newRow("unread") << false << true << std::optional<bool>() << u"Unread, Flight moved, Yesterday"_s;
        QTest::newRow("unread, German") << true << true << std::optional<bool>() << u"Ungelesen, Flight moved, Yesterday"_s;
        QTest::newRow("read") << false << false << std::optional<bool>() << u"Flight moved, Yesterday"_s;
        QTest::newRow("ticked") << false << false << std::optional<bool>(true) << u"Flight moved, Yesterday"_s;
        QTest::newRow("not ticked") << false << false << std::optional<bool>(false) << u"Flight moved, Yesterday"_s;
    }

    void rowsSayUnreadAndChecked()
    {
        QFETCH(bool, german);
        QFETCH(bool, unread);
        QFETCH(std::optional<bool>, checked);
        QFETCH(QString, description);
        DesignTest::setGerman(german);
        QWidget row;
        // The empty detail and the padded " Yesterday " are deliberate: the first must be skipped
        // and the second trimmed to give "Flight moved, Yesterday". The function captures by value
        // because it is called later, when the interface is asked.
        RBAccessible::setRow(&row, [unread, checked] {
            return RBAccessible::Row{u"Changed time"_s, {u"Flight moved"_s, QString(), u" Yesterday "_s}, unread, checked};
        });
        row.show();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&row);
        QCOMPARE(iface->text(QAccessible::Description), description);
        QCOMPARE(iface->state().checkable, checked.has_value());
        QCOMPARE(iface->state().checked, checked.value_or(false));
    }

    // A grid of rows made a table: readers get its headers, its rows in order and each cell
    // with its column's header, asked for when heard; a row reused for another item is heard
    // with its new texts, and a row with fewer details has empty cells.
    void tablesAnnounceHeadersRowsAndCells()
    {
        QWidget box;
        auto *column = new QVBoxLayout(&box);
        column->addWidget(new QLabel(u"Item  Sold  Gross"_s)); // the drawn header
        // The rows sit in a container of their own, one level below the widget that becomes the
        // table, so the table has to find them deeper than its direct children.
        auto *lines = new QWidget;
        auto *linesLayout = new QVBoxLayout(lines);
        column->addWidget(lines);
        QString gross = u"750.00"_s;
        // The row's function copies the name and the details function, since the parameters are
        // gone by the time a reader asks. What the details refer to must live on outside, as
        // `gross` does.
        const auto addLine = [&](const QString &name, const std::function<QStringList()> &details) {
            auto *line = new QWidget;
            line->setMinimumSize(200, 20);
            RBAccessible::setRow(line, [name, details] { return RBAccessible::Row{name, details()}; });
            linesLayout->addWidget(line);
            return line;
        };
        addLine(u"The Larks Tee"_s, [&gross] { return QStringList{u"30"_s, gross}; });
        // One detail where the headers leave room for two: the row still has three cells, the last
        // one empty, and it is heard as "Item: Poster, Sold: 4" with no word of Gross.
        addLine(u"Poster"_s, [] { return QStringList{u"4"_s}; });
        QStringList headers{u"Item"_s, u"Sold"_s, u"Gross"_s};
        RBAccessible::setTable(&box, [&headers] { return headers; });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&box);
        QCOMPARE(iface->role(), QAccessible::Table);
        QAccessibleTableInterface *table = iface->tableInterface();
        QVERIFY(table);
        // Three columns are the row's name plus two details. Two rows are the marked lines only;
        // the label with the drawn header does not count as one.
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnDescription(1), u"Sold"_s);
        QCOMPARE(test::heardTable(iface),
                 (QStringList{u"Item: The Larks Tee, Sold: 30, Gross: 750.00"_s, u"Item: Poster, Sold: 4"_s}));
        // Column 0 is the row's name, so column 2 is the second detail, the gross of the first
        // line.
        QAccessibleInterface *cell = table->cellAt(0, 2);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Description), u"Gross"_s);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 0);
        QCOMPARE(cell->tableCellInterface()->columnHeaderCells().value(0)->role(), QAccessible::ColumnHeader);
        QCOMPARE(cell->tableCellInterface()->table(), iface);
        QCOMPARE(table->cellAt(0, 2), cell); // a cell is one object for as long as its row is
        // Rows run from 0 to 1 and columns from 0 to 2; one past either end gives null and no
        // empty cell.
        QVERIFY(!table->cellAt(2, 0));
        QVERIFY(!table->cellAt(0, 3));
        // Only the variable changes here, and no widget is told. The cell obtained earlier must
        // give the new amount because it asks the row's function again.
        gross = u"800.00"_s;
        QCOMPARE(cell->text(QAccessible::Name), u"800.00"_s);

        // The rows are the table's rows, each described with the headers.
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(linesLayout->itemAt(0)->widget());
        QCOMPARE(row->role(), QAccessible::Row);
        // As a table row, the description pairs each detail with its header and leaves out the
        // name, which is already the row's own.
        QCOMPARE(row->text(QAccessible::Description), u"Sold: 30, Gross: 800.00"_s);
        QVERIFY(test::accessibilityProblems(&box).isEmpty());

        // The headers are asked for when heard (the language may have changed).
        headers[1] = u"Verkauft"_s;
        QCOMPARE(table->cellAt(0, 1)->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), u"Verkauft"_s);
        QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Description), u"Verkauft"_s);
    }

    // The checker finds a table whose cells go without their headers.
    void checkerFindsATableWithoutHeaders()
    {
        QWidget box;
        auto *layout = new QVBoxLayout(&box);
        auto *line = new QWidget;
        line->setMinimumSize(200, 20);
        RBAccessible::setRow(line, [] { return RBAccessible::Row{u"Poster"_s, {u"4"_s}}; });
        layout->addWidget(line);
        // The first header names the title's cell and the second is empty, so exactly one cell,
        // the one holding "4", lacks its header and one problem is expected.
        RBAccessible::setTable(&box, [] { return QStringList{u"Item"_s, QString()}; });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(kinds(test::accessibilityProblems(&box)), QStringList{u"Table cell without its column header"_s});
    }

    // The controls of two rows that act on different things read apart, and again after a row
    // is reused for another thing.
    void controlsAreHeardWithWhatTheyActOn()
    {
        QWidget box;
        auto *layout = new QVBoxLayout(&box);
        // Each row has controls named in three ways: a field by the label that is its buddy, a
        // button by its text and a tool button by its tooltip alone. The mnemonic sign in "&Name"
        // must not be heard.
        const auto makeRow = [layout] {
            auto *row = new QWidget;
            auto *line = new QHBoxLayout(row);
            auto *label = new QLabel(u"&Name"_s);
            auto *field = new QLineEdit;
            label->setBuddy(field);
            line->addWidget(label);
            line->addWidget(field);
            line->addWidget(new QPushButton(u"Delete"_s));
            auto *edit = new QToolButton;
            edit->setToolTip(u"Edit"_s);
            line->addWidget(edit);
            layout->addWidget(row);
            return row;
        };
        QWidget *first = makeRow();
        QWidget *second = makeRow();
        RBAccessible::nameAfter(first, u"Sold 30 on 28 Dec"_s);
        // The leading space and the line break are there to be tidied: what is heard is "Sold 4 on
        // 29 Dec" on one line.
        RBAccessible::nameAfter(second, u" Sold 4\non 29 Dec"_s);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Only widgets that Tab can reach are asked, which leaves out the label and gives the
        // field, Delete and Edit in the order they were added.
        const auto heard = [](QWidget *row) {
            QStringList out;
            for (QWidget *w : row->findChildren<QWidget *>())
                if (w->focusPolicy() & Qt::TabFocus)
                    out << QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
            return out;
        };
        QCOMPARE(heard(first), (QStringList{u"Name Sold 30 on 28 Dec"_s, u"Delete Sold 30 on 28 Dec"_s, u"Edit Sold 30 on 28 Dec"_s}));
        QCOMPARE(heard(second), (QStringList{u"Name Sold 4 on 29 Dec"_s, u"Delete Sold 4 on 29 Dec"_s, u"Edit Sold 4 on 29 Dec"_s}));
        // Naming a row again must replace the earlier words and not add to them, or the field
        // would be heard as "Name Sold 4 on 29 Dec Poster".
        RBAccessible::nameAfter(second, u"Poster"_s);
        QCOMPARE(heard(second), (QStringList{u"Name Poster"_s, u"Delete Poster"_s, u"Edit Poster"_s}));
    }

    void widgetRowsAreTheListsRows()
    {
        QListWidget list;
        RBAccessible::setWidgetRows(&list);
        auto *section = new QWidget; // a section title, no row
        (new QHBoxLayout(section))->addWidget(new QLabel(u"Budget"_s));
        // Added as not selectable, the section title stays a plain child heard as "Client " and is
        // missing from the heard rows, which take in list items only.
        addRow(&list, section, false);
        addRow(&list, new RBListRow(u"Overview"_s));
        QListWidgetItem *hidden = addRow(&list, new RBListRow(u"Crew & band fees"_s));
        addRow(&list, new RBListRow(u"Receipts"_s, u"3 new"_s));
        list.resize(240, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&list);
        QCOMPARE(iface->role(), QAccessible::List);
        QCOMPARE(heardChildren(&list),
                 (QStringList{u"Client "_s, u"ListItem Overview"_s, u"ListItem Crew & band fees"_s,
                              u"ListItem Receipts"_s}));
        QCOMPARE(test::heardRows(&list), (QStringList{u"Overview"_s, u"Crew & band fees"_s, u"Receipts (3 new)"_s}));
        // Hiding goes through the item, not its widget, and the row must drop out at once, since
        // nothing tells the interface about it here.
        hidden->setHidden(true);
        QCOMPARE(test::heardRows(&list), (QStringList{u"Overview"_s, u"Receipts (3 new)"_s}));
        // Parent and index must agree in both directions, and they are checked with a row hidden
        // in the middle, where counting items and counting children would give different numbers.
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *row = iface->child(i);
            QCOMPARE(row->parent(), iface);
            QCOMPARE(iface->indexOfChild(row), i);
        }
        QVERIFY(test::accessibilityProblems(&list).isEmpty());
    }

    void listsDescribedBeforeTheyAreMarked()
    {
        // While a reader listens, Qt describes a list view in its own constructor, before the
        // list can be marked; its rows must still be the widgets.
        QListWidget list;
        // Asking now makes Qt create and keep an interface for the still unmarked list, which is
        // the state the marking below has to cope with.
        QCOMPARE(QAccessible::queryAccessibleInterface(&list)->role(), QAccessible::List);
        RBAccessible::setWidgetRows(&list);
        addRow(&list, new RBListRow(u"Overview"_s));
        addRow(&list, new RBListRow(u"Budget"_s, u"2 lines"_s));
        list.show();
        QCOMPARE(test::heardRows(&list), (QStringList{u"Overview"_s, u"Budget (2 lines)"_s}));
    }

    void rowStatesFollowTheList()
    {
        QListWidget list;
        RBAccessible::setWidgetRows(&list);
        auto *first = new RBListRow(u"Overview"_s);
        auto *second = new RBListRow(u"Budget"_s);
        auto *third = new RBListRow(u"Money access"_s);
        addRow(&list, first);
        QListWidgetItem *secondItem = addRow(&list, second);
        QListWidgetItem *thirdItem = addRow(&list, third);
        // Only the enabled flag is taken away, so the row stays visible and in the list and must
        // be reported as disabled.
        thirdItem->setFlags(thirdItem->flags() & ~Qt::ItemIsEnabled);
        list.resize(240, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Item views take mouse events on their viewport, and the item's rectangle is in viewport
        // coordinates too. One click selects the row, makes it current and gives the list the
        // focus.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(secondItem).center());
        // Focus arrives through the event loop, and a row counts as focused only while its list
        // has the focus, so the states are read after this wait.
        QTRY_VERIFY(list.hasFocus());

        const auto state = [](QWidget *row) { return QAccessible::queryAccessibleInterface(row)->state(); };
        QVERIFY(state(first).selectable && !state(first).selected && !state(first).focused);
        QVERIFY(state(second).selected && state(second).focused);
        QVERIFY(state(third).disabled);
        // The list must hand back the very interface the row's widget has, not a second
        // description of it, so the two pointers are compared.
        QCOMPARE(QAccessible::queryAccessibleInterface(&list)->focusChild(), QAccessible::queryAccessibleInterface(second));
    }

    void rowActions_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("open") << false << false << QStringList{u"Open"_s};
        QTest::newRow("open and context menu") << true << false << QStringList{u"Open"_s, u"Context menu"_s};
        QTest::newRow("German") << true << true << QStringList{u"Öffnen"_s, u"Kontextmenü"_s};
    }

    // Works on the third row through its action interface, as a reader would, and checks that the
    // list reacts with its ordinary signals, current item and selection. The first row is the
    // counterpart whose menu has no entries.
    void rowActions()
    {
        QFETCH(bool, menu);
        QFETCH(bool, german);
        QFETCH(QStringList, descriptions);
        DesignTest::setGerman(german);
        QListWidget list;
        RBAccessible::setWidgetRows(&list);
        list.setContextMenuPolicy(Qt::CustomContextMenu);
        // The context menu policy alone does not make rows offer a menu: without this call the
        // rows offer only "Open", though the policy is already set.
        if (menu) // the list's menu has entries for the last row only
            RBAccessible::setRowMenus(&list, [&list](QListWidgetItem *item) { return item == list.item(2); });
        QStringList rows{u"Overview"_s, u"Budget"_s, u"Receipts"_s};
        for (const QString &title : rows) {
            auto *row = new QWidget;
            RBAccessible::setRow(row, [title] { return RBAccessible::Row{title, {}}; });
            addRow(&list, row);
        }
        // Three rows of 36 need 108 pixels, and the third has its middle at 90, below a list 80
        // high. Both actions therefore have to work on a row that is not fully in view.
        list.resize(240, 80); // the last row lies beyond the fold
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy clicked(&list, &QListWidget::itemClicked);
        QSignalSpy menus(&list, &QWidget::customContextMenuRequested);

        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(&list)->child(2);
        QAccessibleActionInterface *actions = row->actionInterface();
        QVERIFY(actions);
        QStringList heard;
        for (const QString &action : actions->actionNames())
            heard << actions->localizedActionDescription(action);
        QCOMPARE(heard, descriptions);

        actions->doAction(QAccessibleActionInterface::pressAction());
        // Waits for the click, since the press may be carried out after doAction returns; the
        // current item and the selection are read only then.
        QTRY_COMPARE(clicked.size(), 1);
        QCOMPARE(list.currentItem(), list.item(2));
        QVERIFY(row->state().selected);

        actions->doAction(QAccessibleActionInterface::showMenuAction());
        // Gives a request that was put off the chance to arrive, so that a count of 0 in the run
        // without a menu means none was sent.
        QCoreApplication::processEvents();
        QCOMPARE(menus.size(), menu ? 1 : 0);
        // The position travels in the signal and is turned back into an item the way a menu's
        // handler would do it, so it must lie on the third row in viewport coordinates.
        if (menu)
            QCOMPARE(list.itemAt(menus.at(0).at(0).toPoint()), list.item(2));
        // Rows the menu has no entries for offer only to be opened.
        QCOMPARE(QAccessible::queryAccessibleInterface(&list)->child(0)->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
    }

    void rowsWithAMenuOfTheirOwn()
    {
        QWidget row;
        RBAccessible::setRow(&row, [] { return RBAccessible::Row{u"Soundcheck"_s, {u"15:00"_s}}; });
        row.resize(200, 30);
        row.show();
        QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(&row)->actionInterface();
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

        row.setContextMenuPolicy(Qt::CustomContextMenu);
        QSignalSpy menus(&row, &QWidget::customContextMenuRequested);
        // The same action interface is asked again after the policy changed: the actions are
        // worked out at each call and not kept from the first one.
        QCOMPARE(actions->actionNames(),
                 (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()}));
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_COMPARE(menus.size(), 1);
        // The menu opens at the middle of the row in its own coordinates, which for 200 by 30
        // pixels is (99, 14).
        QCOMPARE(menus.at(0).at(0).toPoint(), row.rect().center());

        // A disabled row must ignore the action even when it is called directly. Pending events
        // are handled before the count is compared, so a late request would be noticed.
        row.setEnabled(false);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QCoreApplication::processEvents();
        QCOMPARE(menus.size(), 1);
    }

    void describingCostsNothingUntilAsked()
    {
        // Qt describes a widget when it is shown or renamed; naming symbols and rows while a
        // screen is built must not add to that.
        described().clear();
        // Qt asks the factory installed last first, so from here until it is removed the spy sees
        // each object that is to be described. Nothing in between shows a widget, because showing
        // one does ask for a description.
        QAccessible::installFactory(spy);
        auto *symbol = new RBSymbolView(u"plus"_s);
        symbol->setName(u"trash"_s);
        auto *row = new RBListRow(u"Receipts"_s, u"3 new"_s);
        QWidget plain;
        RBAccessible::setRow(&plain, [] { return RBAccessible::Row{u"Soundcheck"_s, {}}; });
        // Removed before the checks, since a failing check returns at once and would leave the spy
        // installed for later tests.
        QAccessible::removeFactory(spy);
        QVERIFY(!described().contains(symbol));
        QVERIFY(!described().contains(row));
        QVERIFY(!described().contains(&plain));
        // Neither widget has a parent, so they are deleted by hand, and only after the checks that
        // use their addresses.
        delete symbol;
        delete row;
    }

    // A pop-up choice is named after its field and holds its choice as its value, so that a
    // reader hears "Status, combo box, Open" and tells two choices that show "–" apart.
    void choicesAreNamedAfterTheirField_data()
    {
        // Selects the branch of the test that places the choice in the window. A value without a
        // branch of its own is treated like "none".
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("editable");
        QTest::newRow("labelled in a form") << u"form label"_s << u"Category"_s << false;
        QTest::newRow("named itself") << u"own name"_s << u"Status Sam Demo"_s << false;
        QTest::newRow("in a form row's widget, beside its note") << u"form row"_s << u"Budget line"_s << false;
        QTest::newRow("label above it, with a mnemonic") << u"buddy"_s << u"Country"_s << false;
        QTest::newRow("editable, labelled in a form") << u"form label"_s << u"Category"_s << true;
        // With nothing to label it, the choice falls back on the text it shows, so its name and
        // its value are both "Open".
        QTest::newRow("nothing labels it") << u"none"_s << u"Open"_s << false;
    }

    void choicesAreNamedAfterTheirField()
    {
        QFETCH(QString, how);
        QFETCH(QString, name);
        QFETCH(bool, editable);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *form = new QFormLayout;
        column->addLayout(form);
        // Makes a choice without a parent; adding it to a layout of the window gives it one.
        const auto choice = [editable] {
            auto *box = new QComboBox;
            box->addItems({u"–"_s, u"Open"_s, u"Done"_s});
            box->setEditable(editable);
            return box;
        };
        QComboBox *box = choice();
        // A second choice showing the same "–", labelled in its own way.
        QComboBox *other = choice();
        form->addRow(u"Other"_s, other);
        if (how == u"form label") {
            form->addRow(u"Category"_s, box);
        } else if (how == u"own name") {
            box->setAccessibleName(u"Status Sam Demo"_s);
            column->addWidget(box);
        } else if (how == u"form row") {
            // The form's label belongs to the host widget, not to the choice inside it, so the
            // name has to be found one level up. The note beside the choice must not become part
            // of it.
            auto *host = new QWidget;
            auto *line = new QHBoxLayout(host);
            line->addWidget(box);
            line->addWidget(new QLabel(u"from the budget"_s));
            form->addRow(u"Budget line"_s, host);
        } else if (how == u"buddy") {
            auto *label = new QLabel(u"&Country"_s);
            label->setBuddy(box);
            column->addWidget(label);
            column->addWidget(box);
        } else {
            column->addWidget(box);
        }
        // The unlabelled choice starts on its second entry, "Open", so that its fallback name is a
        // real word; the others start on "–", the same as the second choice in the form.
        box->setCurrentIndex(how == u"none" ? 1 : 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Value), how == u"none" ? u"Open"_s : u"–"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(other)->text(QAccessible::Name), u"Other"_s);
        QVERIFY(iface->state().expandable && iface->state().collapsed);
        QCOMPARE(bool(iface->state().editable), editable);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        // The pop-up's list is its child, and an editable choice's field too, which readers
        // follow for the focus.
        QCOMPARE(iface->childCount(), editable ? 2 : 1);
        // The pop-up's list comes first; the text field of an editable choice is the second child
        // and the one that holds the focus.
        QCOMPARE(iface->child(0)->object(), box->view());
        if (editable)
            QCOMPARE(iface->focusChild()->object(), box->lineEdit());

        // The choice made by the keyboard is the value; the name stays.
        if (editable) {
            // The focus is in the inner field, so that field must carry the choice's name as well,
            // or a reader would announce it without one.
            QCOMPARE(iface->focusChild()->text(QAccessible::Name), name);
            // Selecting first makes the typed word replace the "–" that is shown and not join it.
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), u"Later"_s);
            QCOMPARE(iface->text(QAccessible::Value), u"Later"_s);
        } else {
            // Down moves one entry on: from "Open" to "Done" for the unlabelled choice, from "–"
            // to "Open" for the others.
            QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(iface->text(QAccessible::Value), how == u"none" ? u"Done"_s : u"Open"_s);
        }
        // The unlabelled choice is left out because its name came from the entry it showed, which
        // has just changed.
        if (how != u"none")
            QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(test::accessibilityProblems(&window).isEmpty());
    }

    // A place search hit is heard as it shows, its place and second line, never by the key
    // the hits are told apart by in the program; two hits of one name differ by their line.
    void placeHitsReadAsTheyShow()
    {
        PlaceResult theatre;
        theatre.label = u"Columbia Theater"_s;
        theatre.address = u"Columbiadamm 9-11, Berlin"_s;
        // The copy keeps the label, and its second line then comes from `sub` in place of the
        // address. The two hits thus share a name and also cover both sources of that line.
        PlaceResult hall = theatre;
        hall.address = std::nullopt;
        hall.sub = u"Columbiahalle, Berlin"_s;
        // The key joins label and address with "|"; the spoken name checked below joins them with
        // ", ", so hearing the key by mistake would show.
        QCOMPARE(theatre.id(), u"Columbia Theater|Columbiadamm 9-11, Berlin"_s);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        QPushButton *first = PlaceEditor::resultRow(theatre, Fs::caption());
        QPushButton *second = PlaceEditor::resultRow(hall, Fs::caption());
        column->addWidget(first);
        column->addWidget(second);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Name),
                 u"Columbia Theater, Columbiadamm 9-11, Berlin"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Name), u"Columbia Theater, Columbiahalle, Berlin"_s);
    }

    void checkerFindsWhatReadersMiss_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("icon-only button") << u"icon button"_s << QStringList{u"Button without a name"_s};
        QTest::newRow("a tooltip is no name") << u"icon button with tooltip"_s << QStringList{u"Button without a name"_s};
        QTest::newRow("button named after its drawing")
            << u"button named bell"_s << QStringList{u"Button named after its drawing"_s};
        QTest::newRow("placeholder only") << u"search field"_s << QStringList{u"EditableText without a name"_s};
        // The same problem is expected twice because the list has two rows and each is reported on
        // its own.
        QTest::newRow("list of widget rows left to Qt")
            << u"plain widget list"_s << QStringList{u"ListItem without a name"_s, u"ListItem without a name"_s};
        QTest::newRow("row without a title") << u"untitled row"_s << QStringList{u"ListItem without a name"_s};
        QTest::newRow("hidden controls are not met") << u"hidden button"_s << QStringList{};
        QTest::newRow("everything named") << u"named"_s << QStringList{};
    }

    void checkerFindsWhatReadersMiss()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, problems);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        // Four data rows share this button with an icon and no text; the checks inside add a
        // tooltip, a name or invisibility by the wording of the key.
        if (screen.startsWith(u"icon button") || screen == u"hidden button" || screen == u"button named bell") {
            auto *button = new QPushButton(RBSymbol::icon(u"bell"_s), QString());
            if (screen.endsWith(u"tooltip"))
                button->setToolTip(u"Notifications"_s);
            // The bell's label only describes the drawing, and symbols do not speak it, so as a
            // button's name it counts as a problem. The plus further down has a label that says
            // what the button does.
            if (screen == u"button named bell")
                button->setAccessibleName(RBSymbol::label(u"bell"_s));
            column->addWidget(button);
            // Hiding the button explicitly before the window is shown keeps it hidden afterwards,
            // as showing a parent does not show a child that was hidden on purpose.
            button->setVisible(screen != u"hidden button");
        } else if (screen == u"search field") {
            auto *field = new QLineEdit;
            field->setPlaceholderText(u"Search crew"_s);
            column->addWidget(field);
        } else if (screen == u"plain widget list") {
            // The list is not marked with setWidgetRows, so Qt describes its items, which have no
            // text of their own, and the titles in the widgets are not heard.
            auto *list = new QListWidget;
            addRow(list, new RBListRow(u"Overview"_s));
            addRow(list, new RBListRow(u"Budget"_s));
            column->addWidget(list);
        } else if (screen == u"untitled row") {
            auto *row = new QWidget;
            // The row does have a detail, "15:00", but a detail is no substitute for the missing
            // title, so it still counts as nameless.
            RBAccessible::setRow(row, [] { return RBAccessible::Row{QString(), {u"15:00"_s}}; });
            column->addWidget(row);
        } else {
            // Keys not matched above end up here, so a new data row needs its own branch. The
            // window mixes a named button and field, a marked list and a silent bell to show that
            // the checker reports nothing for them.
            auto *button = new QPushButton(RBSymbol::icon(u"plus"_s), QString());
            button->setAccessibleName(RBSymbol::label(u"plus"_s));
            column->addWidget(button);
            auto *field = new QLineEdit;
            field->setAccessibleName(u"Search crew"_s);
            column->addWidget(field);
            column->addWidget(new RBSymbolView(u"bell"_s));
            auto *list = new QListWidget;
            RBAccessible::setWidgetRows(list);
            addRow(list, new RBListRow(u"Overview"_s));
            column->addWidget(list);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList found = test::accessibilityProblems(&window);
        // Kinds are compared as a list, so the number of problems counts as well as their wording.
        QCOMPARE(kinds(found), problems);
        // Each line says where: the window down to the object.
        for (const QString &line : found)
            QVERIFY2(line.section(u": "_s, 1).startsWith(u"QWidget > "_s), qPrintable(line));
    }
};

// Supplies main with an application object for the widgets. The moc output is included after it
// because the test class, with its Q_OBJECT, is defined in this source and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
