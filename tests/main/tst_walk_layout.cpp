// Every screen, sheet and card of every area at the smallest window (900×560), at the default one
// (1200×780) and at a large one (1920×1200), in English and German, light and dark. The walk
// opens every screen in the smallest window first, so that rows made while their column was
// narrow are looked at before any resize could have mended them. It finds a text that is cut (a label or
// button narrower than its text, a wrapped label shorter than its lines), a label with text laid
// out without room, siblings of one layout drawn over each other, a widget that its layout pushed
// out of its parent, content wider or taller than a scroll area that does not scroll that way,
// a page wider than its view (its right-hand side starts out of sight), a list's row wider than
// its list shows or scrolls to,
// a main window that cannot be as small as asked, and a sheet that does not stand centred over
// its window. A window of its own with a least size (the console) is looked at in that size too. A picture of every stop with a finding is left for whoever mends it.

#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "app/views/MainWindow.h"
#include "design/AppLook.h"
#include "design/RBSideScroll.h"
#include "main/Areas.h"
#include "support/Screenshot.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QToolButton>

namespace {

// How far a measure may be off before it counts: rounding of fractional font metrics.
constexpr int slack = 2;

// Widgets whose text is drawn by themselves so that it never needs its whole width. Each with why.
const QMap<QString, QString> &drawsItsOwnText()
{
    static const QMap<QString, QString> classes = {
        {QStringLiteral("CommsElidedLabel"), QStringLiteral("paints its one line ending in \u2026")},
        {QStringLiteral("RBFitLabel"), QStringLiteral("shrinks its font, then ends in \u2026")},
    };
    return classes;
}

// The innermost layout of `layout` that holds `widget`.
QLayout *holding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *inner = layout->itemAt(i) ? layout->itemAt(i)->layout() : nullptr) {
            if (QLayout *found = holding(inner, widget))
                return found;
        }
    }
    return nullptr;
}

// The width a push button needs for its text and icon, as its style measures it, without the
// least width some styles give every button with a text (a short "OK" is not cut in 60 px).
int neededWidth(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    int content = button->fontMetrics().horizontalAdvance(walk::shownText(button));
    if (!button->icon().isNull())
        content += button->iconSize().width() + 4;
    return button->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(content, button->fontMetrics().height()), button).width();
}

// The window the walk opens every screen in: the smallest the main window can be.
constexpr QSize smallest(900, 560);

// The window sizes and colour modes every stop is looked at in: the smallest window first (the
// one the screens were opened in), then the default window in light and dark, then a large one.
// (The colour mode changes no measure of its own; dark is looked at in the default window.)
QList<walk::Pass> variants(const QString &language)
{
    QList<walk::Pass> out;
    const QList<std::pair<QSize, QString>> looks = {
        {smallest, QStringLiteral("light")},
        {QSize(1200, 780), QStringLiteral("light")},
        {QSize(1200, 780), QStringLiteral("dark")},
        {QSize(1920, 1200), QStringLiteral("light")},
    };
    for (const auto &[size, appearance] : looks) {
        walk::Pass pass;
        pass.language = language;
        pass.size = size;
        pass.appearance = appearance;
        out << pass;
    }
    return out;
}

class LayoutCheck : public walk::Check {
public:
    LayoutCheck(walk::Findings &findings) : m_findings(findings) {}

    // The walk runs once per language; each stop is looked at in every size and colour mode
    // there (a walk per size and mode would open every screen eight times over).
    void setLanguage(const QString &language) { m_variants = variants(language); }

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        m_stop = stop;
        auto *main = qobject_cast<MainWindow *>(root);
        // A window of its own that can be made smaller than it opens (the console) is looked
        // at in its least size first, then in the size it opened with.
        const bool ownSize = !main && root->windowType() == Qt::Window && !qobject_cast<QDialog *>(root)
                             && !root->minimumSize().isEmpty();
        const QSize opened = root->size();
        QSet<QString> looked;
        for (const walk::Pass &pass : std::as_const(m_variants)) {
            walk::Pass variant = pass;
            if (ownSize) {
                variant.size = &pass == &m_variants.first() ? root->minimumSize() : opened;
                const QString look = variant.name();
                if (looked.contains(look))
                    continue;
                looked.insert(look);
                root->resize(variant.size);
            } else if (!main && variant.size != m_variants.first().size) {
                // A sheet or another window keeps its size whatever the main window's is.
                continue;
            }
            apply(variant, main);
            m_pass = variant;
            m_found = false;
            checkWindow(root);
            if (m_found) {
                QString name = variant.name() + QLatin1Char('-') + stop.name() + QLatin1Char('-')
                             + QString::fromLatin1(root->metaObject()->className());
                name.replace(QRegularExpression(QStringLiteral(R"([^\w\-]+)")), QStringLiteral("_"));
                test::screenshot(root, QStringLiteral("walk/layout"), name);
            }
        }
        if (ownSize)
            root->resize(opened);
        apply(m_variants.first(), main);
    }

private:
    static void apply(const walk::Pass &variant, MainWindow *main)
    {
        if (AppLook::shared().appearance() != variant.appearance)
            AppLook::shared().setAppearance(variant.appearance);
        if (main && main->size() != variant.size)
            main->resize(variant.size);
        // Layouts and the widgets that fit themselves to their width settle.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    void checkWindow(QWidget *root)
    {
        if (qobject_cast<MainWindow *>(root) && root->size() != m_pass.size)
            add(root, root, QStringLiteral("the main window cannot be %1\u00D7%2").arg(m_pass.size.width()).arg(m_pass.size.height()),
                QStringLiteral("it is %1\u00D7%2").arg(root->width()).arg(root->height()));
        if (auto *dialog = qobject_cast<QDialog *>(root))
            checkCentred(dialog);
        for (QWidget *w : walk::visibleWidgets(root)) {
            checkText(w, root);
            checkInsideParent(w, root);
            checkScrollArea(w, root);
            checkListRows(w, root);
            checkSiblings(w, root);
        }
    }

    void add(QWidget *w, QWidget *root, const QString &what, const QString &detail)
    {
        const QString key = what + QStringLiteral(": ") + walk::widgetPath(w, root);
        // A picture of the first stop where a finding shows.
        if (!m_pictured.contains(key)) {
            m_pictured.insert(key);
            m_found = true;
        }
        const QString text = walk::shownText(w);
        m_findings.add(m_stop, key,
                       QStringLiteral("%1 | %2%3").arg(m_pass.name(), detail,
                                                       text.isEmpty() ? QString() : QStringLiteral(" | \"%1\"").arg(text.left(120))));
    }

    void checkText(QWidget *w, QWidget *root)
    {
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        if (drawsItsOwnText().contains(cls))
            return;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().trimmed().isEmpty())
                return;
            if (label->width() < 2 || label->height() < 2) {
                add(w, root, QStringLiteral("a label with text has no room"),
                    QStringLiteral("%1\u00D7%2 px").arg(label->width()).arg(label->height()));
                return;
            }
            if (label->wordWrap()) {
                const int needed = label->heightForWidth(label->width());
                if (needed > label->height() + slack)
                    add(w, root, QStringLiteral("a wrapped text is cut at its foot"),
                        QStringLiteral("needs %1 px, has %2 px").arg(needed).arg(label->height()));
                return;
            }
            const QSize hint = label->sizeHint();
            if (hint.width() > label->width() + slack)
                add(w, root, QStringLiteral("a text is cut"), QStringLiteral("needs %1 px, has %2 px").arg(hint.width()).arg(label->width()));
            else if (label->minimumSizeHint().height() > label->height() + slack)
                add(w, root, QStringLiteral("a text is cut at top and bottom"),
                    QStringLiteral("needs %1 px, has %2 px").arg(label->minimumSizeHint().height()).arg(label->height()));
            return;
        }
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (!button || walk::shownText(button).trimmed().isEmpty())
            return;
        if (auto *tool = qobject_cast<QToolButton *>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            const int needed = neededWidth(push);
            if (needed > push->width() + slack)
                add(w, root, QStringLiteral("a button's text is cut"), QStringLiteral("needs %1 px, has %2 px").arg(needed).arg(push->width()));
            return;
        }
        if (button->sizeHint().width() > button->width() + slack)
            add(w, root, QStringLiteral("a button's text is cut"),
                QStringLiteral("needs %1 px, has %2 px").arg(button->sizeHint().width()).arg(button->width()));
    }

    // A widget that its parent's layout placed partly outside the parent: the layout could not
    // fit it, and the parent cuts it off. Widgets placed by hand (badges, overlays) are left
    // alone: where they stand is chosen, not squeezed.
    void checkInsideParent(QWidget *w, QWidget *root)
    {
        QWidget *parent = w->parentWidget();
        if (w == root || !parent || w->size().isEmpty() || !holding(parent->layout(), w))
            return;
        const QRect room = parent->rect().adjusted(-slack, -slack, slack, slack);
        if (room.contains(w->geometry()))
            return;
        add(w, root, QStringLiteral("pushed out of its parent by the layout"),
            QStringLiteral("at %1,%2 %3\u00D7%4 in %5\u00D7%6")
                .arg(w->x())
                .arg(w->y())
                .arg(w->width())
                .arg(w->height())
                .arg(parent->width())
                .arg(parent->height()));
    }

    // A scroll area whose content is larger than its view in a direction it does not scroll.
    void checkScrollArea(QWidget *w, QWidget *root)
    {
        auto *area = qobject_cast<QScrollArea *>(w);
        if (!area || !area->widget() || !area->widget()->isVisible())
            return;
        const QSize content = area->widget()->size();
        const QSize view = area->viewport()->size();
        if (content.width() > view.width() + slack && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            add(w, root, QStringLiteral("content wider than its scroll area, which does not scroll sideways"),
                QStringLiteral("%1 px in %2 px").arg(content.width()).arg(view.width()));
        if (content.height() > view.height() + slack && area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            add(w, root, QStringLiteral("content taller than its scroll area, which does not scroll down"),
                QStringLiteral("%1 px in %2 px").arg(content.height()).arg(view.height()));
        // A page (an area that scrolls down) wider than its view: everything on its right –
        // tiles, columns, warnings, buttons – starts out of sight. A wide table scrolls sideways
        // in its own card instead.
        if (content.width() > view.width() + slack && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
            && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            add(w, root, QStringLiteral("a page wider than its view"),
                QStringLiteral("%1 px in %2 px").arg(content.width()).arg(view.width()));
    }

    // A list's row widgets wider than the list shows or scrolls to: their right ends (figures,
    // pills, buttons) are out of sight. A list scrolls sideways as far as its items say they
    // reach, which a row widget that cannot be as narrow as its item passes.
    void checkListRows(QWidget *w, QWidget *root)
    {
        auto *list = qobject_cast<QAbstractItemView *>(w);
        if (!list)
            return;
        const bool scrolls = list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const int reach = list->viewport()->width() + (scrolls ? list->horizontalScrollBar()->maximum() : 0);
        for (QObject *child : list->viewport()->children()) {
            auto *row = qobject_cast<QWidget *>(child);
            if (!row || !row->isVisible() || row->width() <= reach + slack)
                continue;
            add(row, root, QStringLiteral("a row wider than its list, which does not scroll sideways"),
                QStringLiteral("%1 px in %2 px").arg(row->width()).arg(reach));
            return; // one finding for the list
        }
    }

    // Siblings that one layout placed over each other. Two widgets given the same cell of a
    // grid are stacked on purpose (a badge over its icon); a stacked layout shows one page.
    void checkSiblings(QWidget *parent, QWidget *root)
    {
        QLayout *layout = parent->layout();
        if (!layout || qobject_cast<QStackedLayout *>(layout))
            return;
        QList<QWidget *> laid;
        for (QObject *child : parent->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && !w->isWindow() && w->isVisible() && !w->size().isEmpty() && holding(layout, w))
                laid << w;
        }
        for (qsizetype i = 0; i < laid.size(); ++i) {
            for (qsizetype j = i + 1; j < laid.size(); ++j) {
                const QRect overlap = laid[i]->geometry().intersected(laid[j]->geometry());
                if (overlap.width() <= slack || overlap.height() <= slack || sameCell(layout, laid[i], laid[j]))
                    continue;
                add(laid[j], root, QStringLiteral("drawn over a sibling (%1)").arg(walk::widgetPath(laid[i], root)),
                    QStringLiteral("%1\u00D7%2 px overlap").arg(overlap.width()).arg(overlap.height()));
            }
        }
    }

    static bool sameCell(QLayout *layout, QWidget *a, QWidget *b)
    {
        auto *grid = qobject_cast<QGridLayout *>(holding(layout, a));
        if (!grid || grid != holding(layout, b))
            return false;
        int ra, ca, rsa, csa, rb, cb, rsb, csb;
        grid->getItemPosition(grid->indexOf(a), &ra, &ca, &rsa, &csa);
        grid->getItemPosition(grid->indexOf(b), &rb, &cb, &rsb, &csb);
        return ra < rb + rsb && rb < ra + rsa && ca < cb + csb && cb < ca + csa;
    }

    // A sheet or question stands centred over the window it belongs to.
    void checkCentred(QDialog *dialog)
    {
        QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        if (!owner || !owner->isVisible())
            return;
        const int off = dialog->frameGeometry().center().x() - owner->frameGeometry().center().x();
        if (std::abs(off) > slack)
            add(dialog, dialog, QStringLiteral("a sheet off the centre of its window"), QStringLiteral("%1 px aside").arg(off));
    }

    walk::Findings &m_findings;
    QList<walk::Pass> m_variants = variants(QStringLiteral("en"));
    walk::Pass m_pass;
    walk::Stop m_stop;
    bool m_found = false;
    QSet<QString> m_pictured;
};

// A layout that puts every widget at the same place: what a faulty layout of the program does.
class PileLayout : public QLayout {
public:
    using QLayout::QLayout;
    ~PileLayout() override { qDeleteAll(m_items); }
    void addItem(QLayoutItem *item) override { m_items << item; }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override { return index < m_items.size() ? m_items.takeAt(index) : nullptr; }
    QSize sizeHint() const override { return {200, 40}; }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        for (QLayoutItem *item : std::as_const(m_items))
            item->setGeometry(QRect(rect.topLeft(), QSize(120, 30)));
    }

private:
    QList<QLayoutItem *> m_items;
};

} // namespace

class WalkLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        Areas::provideAll();
        AppLook::install(false);
    }

    // The check itself, on widgets made here.
    void findsWhatIsCut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("finding");
        QTest::newRow("fits") << QStringLiteral("fits") << QString();
        QTest::newRow("label narrower than its text") << QStringLiteral("narrow label") << QStringLiteral("a text is cut");
        QTest::newRow("label without room") << QStringLiteral("no room") << QStringLiteral("a label with text has no room");
        QTest::newRow("wrapped label too short") << QStringLiteral("short wrap") << QStringLiteral("a wrapped text is cut at its foot");
        QTest::newRow("button narrower than its text") << QStringLiteral("narrow button") << QStringLiteral("a button's text is cut");
        QTest::newRow("siblings over each other") << QStringLiteral("overlap") << QStringLiteral("drawn over a sibling");
        QTest::newRow("badge in its icon's cell") << QStringLiteral("same cell") << QString();
        QTest::newRow("scroll area that does not scroll sideways") << QStringLiteral("no sideways scroll")
                                                                   << QStringLiteral("content wider than its scroll area");
        QTest::newRow("page wider than its view") << QStringLiteral("wide page") << QStringLiteral("a page wider than its view");
        QTest::newRow("wide table scrolling in its card") << QStringLiteral("side scroll") << QString();
        QTest::newRow("list row wider than its list") << QStringLiteral("wide row") << QStringLiteral("a row wider than its list");
        QTest::newRow("list row wider than its list scrolls") << QStringLiteral("wide row widget")
                                                              << QStringLiteral("a row wider than its list");
    }

    void findsWhatIsCut()
    {
        QFETCH(QString, kind);
        QFETCH(QString, finding);
        walk::Findings findings(QStringLiteral("layout"));
        LayoutCheck check(findings);
        QWidget window;
        window.resize(400, 300);
        const QString text = QStringLiteral("A text that is rather long for a narrow place");
        if (kind == QLatin1String("fits")) {
            auto *layout = new QVBoxLayout(&window);
            layout->addWidget(new QLabel(text));
            layout->addWidget(new QPushButton(QStringLiteral("Save")));
        } else if (kind == QLatin1String("narrow label")) {
            auto *layout = new QVBoxLayout(&window);
            auto *label = new QLabel(text);
            label->setFixedWidth(60);
            layout->addWidget(label);
        } else if (kind == QLatin1String("no room")) {
            auto *layout = new QHBoxLayout(&window);
            auto *label = new QLabel(QStringLiteral("Print"));
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            label->setMaximumWidth(0);
            layout->addWidget(label);
            layout->addWidget(new QPushButton(QStringLiteral("Save")));
        } else if (kind == QLatin1String("short wrap")) {
            auto *layout = new QVBoxLayout(&window);
            auto *label = new QLabel(text + QLatin1Char(' ') + text);
            label->setWordWrap(true);
            label->setFixedSize(80, 20);
            layout->addWidget(label);
        } else if (kind == QLatin1String("narrow button")) {
            auto *layout = new QVBoxLayout(&window);
            auto *button = new QPushButton(text);
            button->setFixedWidth(90);
            layout->addWidget(button);
        } else if (kind == QLatin1String("overlap")) {
            auto *layout = new PileLayout(&window);
            layout->addWidget(new QPushButton(QStringLiteral("One")));
            layout->addWidget(new QPushButton(QStringLiteral("Two")));
        } else if (kind == QLatin1String("same cell")) {
            auto *layout = new QGridLayout(&window);
            layout->addWidget(new QPushButton(QStringLiteral("Inbox")), 0, 0);
            layout->addWidget(new QLabel(QStringLiteral("3")), 0, 0, Qt::AlignTop | Qt::AlignRight);
        } else if (kind == QLatin1String("wide page") || kind == QLatin1String("side scroll")) {
            // A page whose table needs 900 px: on its own it widens the page; held by the
            // table card that scrolls sideways, the page keeps its view's width.
            window.setMinimumSize(400, 300); // looked at in its least size, as a window of its own
            auto *layout = new QVBoxLayout(&window);
            auto *area = new QScrollArea;
            area->setWidgetResizable(true);
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            auto *table = new QWidget;
            auto *cells = new QHBoxLayout(table);
            for (int c = 0; c < 6; ++c) {
                auto *cell = new QLabel(QStringLiteral("Per 100 visitors"));
                cell->setMinimumWidth(150);
                cells->addWidget(cell);
            }
            column->addWidget(kind == QLatin1String("wide page") ? table : new RBSideScroll(table));
            column->addWidget(new QLabel(QStringLiteral("Only 12 left")));
            area->setWidget(page);
            layout->addWidget(area);
        } else if (kind == QLatin1String("wide row")) {
            auto *layout = new QVBoxLayout(&window);
            auto *list = new QListWidget;
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto *item = new QListWidgetItem(list);
            item->setSizeHint(QSize(900, 30)); // the list makes its rows as wide as this
            list->setItemWidget(item, new QLabel(QStringLiteral("12/30")));
            layout->addWidget(list);
        } else if (kind == QLatin1String("wide row widget")) {
            // The list scrolls as far as its item reaches; the row's widget cannot be that narrow.
            auto *layout = new QVBoxLayout(&window);
            auto *list = new QListWidget;
            auto *item = new QListWidgetItem(list);
            item->setSizeHint(QSize(200, 30));
            auto *row = new QLabel(QStringLiteral("Last login: 28.12.2026"));
            row->setMinimumWidth(900);
            list->setItemWidget(item, row);
            layout->addWidget(list);
        } else {
            auto *layout = new QVBoxLayout(&window);
            auto *area = new QScrollArea;
            area->setWidgetResizable(true);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto *content = new QLabel(text + text + text);
            content->setMinimumWidth(900);
            area->setWidget(content);
            layout->addWidget(area);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        check.visit(&window, {QStringLiteral("app"), QStringLiteral("test"), {}});
        if (finding.isEmpty()) {
            QVERIFY2(findings.isEmpty(), qPrintable(findings.keys().join(QLatin1Char('\n'))));
        } else {
            const QStringList keys = findings.keys();
            QVERIFY2(std::any_of(keys.cbegin(), keys.cend(), [&](const QString &k) { return k.contains(finding); }),
                     qPrintable(keys.join(QLatin1Char('\n'))));
        }
    }

    // One walk per language (each within the test function's time); the verdict follows over
    // both.
    void everyScreenFits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("German") << QStringLiteral("de");
    }

    void everyScreenFits()
    {
        QFETCH(QString, language);
        LayoutCheck check(m_findings);
        check.setLanguage(language);
        walk::Pass pass;
        pass.language = language;
        pass.size = smallest;
        walk::run(pass, check, m_findings);
    }

    void nothingNewIsCut()
    {
        walk::judge(m_findings);
    }

private:
    walk::Findings m_findings{QStringLiteral("layout")};
};

WALK_TEST_MAIN(WalkLayoutTest)
#include "tst_walk_layout.moc"
