// Every screen, sheet and card of every area at the default window (1200×780) and at a large one
// (1920×1200), in English and German, light and dark. It finds a text that is cut (a label or
// button narrower than its text, a wrapped label shorter than its lines), a label with text laid
// out without room, siblings of one layout drawn over each other, a widget that its layout pushed
// out of its parent, content wider or taller than a scroll area that does not scroll that way,
// a main window that cannot be as small as asked, and a sheet that does not stand centred over
// its window. A picture of every stop with a finding is left for whoever mends it.

#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "app/views/MainWindow.h"
#include "design/AppLook.h"
#include "support/Screenshot.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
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

// The room a push button's text has: its width less the style's margins and the icon.
int textRoom(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // No text: the style's least width of a button with text is not part of the measure.
    const int margins = button->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), button).width();
    int icon = 0;
    if (!button->icon().isNull())
        icon = button->iconSize().width() + 4;
    return button->width() - margins - icon;
}

class LayoutCheck : public walk::Check {
public:
    LayoutCheck(walk::Findings &findings) : m_findings(findings) {}

    walk::Pass pass;

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        m_stop = stop;
        m_found = false;
        if (qobject_cast<MainWindow *>(root) && root->size() != pass.size)
            add(root, root, QStringLiteral("the main window cannot be %1\u00D7%2").arg(pass.size.width()).arg(pass.size.height()),
                QStringLiteral("it is %1\u00D7%2").arg(root->width()).arg(root->height()));
        if (auto *dialog = qobject_cast<QDialog *>(root))
            checkCentred(dialog);
        for (QWidget *w : walk::visibleWidgets(root)) {
            checkText(w, root);
            checkInsideParent(w, root);
            checkScrollArea(w, root);
            checkSiblings(w, root);
        }
        if (m_found) {
            QString name = pass.name() + QLatin1Char('-') + stop.name() + QLatin1Char('-') + QString::fromLatin1(root->metaObject()->className());
            name.replace(QRegularExpression(QStringLiteral(R"([^\w\-]+)")), QStringLiteral("_"));
            test::screenshot(root, QStringLiteral("walk/layout"), name);
        }
    }

private:
    void add(QWidget *w, QWidget *root, const QString &what, const QString &detail)
    {
        m_found = true;
        const QString text = walk::shownText(w);
        m_findings.add(m_stop, what + QStringLiteral(": ") + walk::widgetPath(w, root),
                       QStringLiteral("%1 | %2%3").arg(pass.name(), detail,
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
        const int textWidth = button->fontMetrics().horizontalAdvance(walk::shownText(button));
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            const int room = textRoom(push);
            if (textWidth > room + slack)
                add(w, root, QStringLiteral("a button's text is cut"), QStringLiteral("needs %1 px, has %2 px").arg(textWidth).arg(room));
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
    walk::Stop m_stop;
    bool m_found = false;
};

QList<walk::Pass> passes()
{
    QList<walk::Pass> out;
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("de")}) {
        for (const QString &appearance : {QStringLiteral("light"), QStringLiteral("dark")}) {
            for (const QSize &size : {QSize(1200, 780), QSize(1920, 1200)}) {
                walk::Pass pass;
                pass.language = language;
                pass.appearance = appearance;
                pass.size = size;
                out << pass;
            }
        }
    }
    return out;
}

} // namespace

class WalkLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::provideEverything();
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
            auto *layout = new QVBoxLayout(&window);
            layout->setSpacing(-30);
            layout->addWidget(new QPushButton(QStringLiteral("One")));
            layout->addWidget(new QPushButton(QStringLiteral("Two")));
            layout->addStretch();
        } else if (kind == QLatin1String("same cell")) {
            auto *layout = new QGridLayout(&window);
            layout->addWidget(new QPushButton(QStringLiteral("Inbox")), 0, 0);
            layout->addWidget(new QLabel(QStringLiteral("3")), 0, 0, Qt::AlignTop | Qt::AlignRight);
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

    void everyScreenFits()
    {
        walk::Findings findings(QStringLiteral("layout"));
        LayoutCheck check(findings);
        for (const walk::Pass &pass : passes()) {
            check.pass = pass;
            walk::run(pass, check, findings);
        }
        walk::judge(findings);
    }
};

WALK_TEST_MAIN(WalkLayoutTest)
#include "tst_walk_layout.moc"
