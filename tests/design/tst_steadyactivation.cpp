// A sheet opened over a window (which makes the window inactive) and closed again leaves the
// window's lists as they are painted, while the palette colours an active and an inactive
// window alike; the rows inside still hear of the change, and a palette that tells the two
// apart still repaints the list in its inactive colours.
#include "design/RBSteadyActivation.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QStringListModel>

namespace {

// Counts the paints of the widgets it watches and the activation changes they hear of.
class ActivationWatch : public QObject {
public:
    int paints = 0;
    int changes = 0;

    void watch(QWidget *widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        else if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            ++changes;
        return false;
    }
};

// A row of a list made of a widget, as the design's synced lists make them.
class RowWidget : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {200, 24}; }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), palette().color(QPalette::Window)); }
};

enum class View { Delegate, RowWidgets, Table };

QAbstractItemView *makeView(View kind, QWidget *parent, QList<QWidget *> &rows)
{
    switch (kind) {
    case View::Delegate: {
        auto *view = new QListView(parent);
        view->setModel(new QStringListModel({QStringLiteral("Flight to Hamburg"), QStringLiteral("Hotel Berlin")}, view));
        view->setCurrentIndex(view->model()->index(0, 0));
        return view;
    }
    case View::RowWidgets: {
        auto *list = new QListWidget(parent);
        for (int i = 0; i < 3; ++i) {
            auto *item = new QListWidgetItem(list);
            auto *row = new RowWidget;
            item->setSizeHint(row->sizeHint());
            list->setItemWidget(item, row);
            rows << row;
        }
        list->setCurrentRow(1);
        return list;
    }
    case View::Table: {
        auto *table = new QTableWidget(3, 2, parent);
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Crew")));
        table->setCurrentCell(0, 0);
        return table;
    }
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(View)

class SteadyActivationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RBSteadyActivation::install(); }

    void sheetOverAList_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<bool>("sameColours");
        QTest::newRow("drawn rows") << View::Delegate << true;
        QTest::newRow("widget rows") << View::RowWidgets << true;
        QTest::newRow("table") << View::Table << true;
        // An inactive window's selection in another colour is still painted in it.
        QTest::newRow("drawn rows, inactive colours") << View::Delegate << false;
        QTest::newRow("widget rows, inactive colours") << View::RowWidgets << false;
    }
    void sheetOverAList()
    {
        QFETCH(View, view);
        QFETCH(bool, sameColours);
        QWidget window;
        window.resize(320, 240);
        auto *column = new QVBoxLayout(&window);
        QList<QWidget *> rows;
        QAbstractItemView *list = makeView(view, &window, rows);
        column->addWidget(list);
        // The focus elsewhere, as after a click on the button that opens the sheet: a widget
        // that loses the focus with its window repaints itself, whatever it is.
        auto *field = new QLineEdit(&window);
        column->addWidget(field);
        QPalette palette = QApplication::palette();
        // As the design's palette does: every colour the same in an active and an inactive window.
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            palette.setBrush(QPalette::Inactive, r, palette.brush(QPalette::Active, r));
        }
        if (!sameColours)
            palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
        window.setPalette(palette);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.isActiveWindow());
        field->setFocus();
        QTest::qWait(50);

        ActivationWatch viewport, inside;
        viewport.watch(list->viewport());
        for (QWidget *row : std::as_const(rows))
            inside.watch(row);

        // A sheet over the window, the way a sheet opens and closes: the window goes inactive
        // and comes back.
        QDialog sheet(&window);
        sheet.setWindowModality(Qt::WindowModal);
        sheet.resize(200, 120);
        // Beside the window: what a sheet covers and uncovers is the window's to paint again.
        sheet.move(window.frameGeometry().right() + 50, window.y());
        sheet.show();
        QApplication::setActiveWindow(&sheet);
        QTRY_VERIFY(sheet.isActiveWindow());
        QVERIFY(!list->isActiveWindow());
        QTest::qWait(50);
        const int paintsWhileInactive = viewport.paints;
        sheet.hide();
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isActiveWindow());
        QTest::qWait(50);

        if (sameColours) {
            QCOMPARE(viewport.paints, 0);
        } else {
            QVERIFY(paintsWhileInactive > 0);
            QVERIFY(viewport.paints > paintsWhileInactive);
        }
        // Each row heard that its window went inactive and came back.
        QCOMPARE(inside.changes, 2 * int(rows.size()));
        // The list still answers as before: the current row is where it was.
        QVERIFY(list->currentIndex().isValid());
    }
};

QTEST_MAIN(SteadyActivationTest)
#include "tst_steadyactivation.moc"
