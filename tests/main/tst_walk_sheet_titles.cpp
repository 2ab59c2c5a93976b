// Every sheet and question of every area as a screen reader announces it when it opens, in
// English and German: the window's accessible name is the title the sheet shows (the title row
// of an editor sheet, the question of a question box). A sheet without a title, or announced by
// another name than its title, is a finding.

#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "main/Areas.h"

#include <QtGui/QAccessible>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

namespace {

// The title a sheet shows: an editor sheet's title row, a question box's question, else the
// window title the sheet was given.
QString shownTitle(QWidget *window)
{
    for (SheetFrame *frame : window->findChildren<SheetFrame *>()) {
        if (frame->sheet() == window)
            return frame->titleLabel()->text();
    }
    if (auto *box = qobject_cast<QMessageBox *>(window))
        return box->text();
    return window->windowTitle();
}

// What a reader announces when the window opens.
QString announcedName(QWidget *window)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The checker: the problems of one window, in the walk's words.
QStringList titleProblems(QWidget *window)
{
    if (!qobject_cast<QDialog *>(window))
        return {};
    const QString title = shownTitle(window).trimmed();
    const QString name = announcedName(window).trimmed();
    const QString where = QString::fromLatin1(window->metaObject()->className());
    if (title.isEmpty())
        return {QStringLiteral("a sheet without a title: ") + where};
    if (name != title)
        return {QStringLiteral("a sheet announced by another name than its title: ") + where};
    return {};
}

class SheetTitleCheck : public walk::Check {
public:
    explicit SheetTitleCheck(walk::Findings &findings) : m_findings(findings) {}

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        for (const QString &problem : titleProblems(root))
            m_findings.add(stop, problem,
                           QStringLiteral("shows \"%1\", announced as \"%2\"").arg(shownTitle(root), announcedName(root)));
    }

private:
    walk::Findings &m_findings;
};

} // namespace

class WalkSheetTitlesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        Areas::provideAll();
        AppLook::install(false);
    }

    // The checker, on sheets made here.
    void findsASheetAnnouncedWithoutItsTitle_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("editor sheet") << QStringLiteral("frame") << QString();
        QTest::newRow("editor sheet named otherwise") << QStringLiteral("frame named otherwise")
                                                      << QStringLiteral("another name than its title");
        QTest::newRow("question box") << QStringLiteral("box") << QString();
        QTest::newRow("dialog with a window title") << QStringLiteral("titled dialog") << QString();
        QTest::newRow("dialog without a title") << QStringLiteral("bare dialog") << QStringLiteral("without a title");
    }

    void findsASheetAnnouncedWithoutItsTitle()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        QWidget window;
        window.resize(600, 400);
        window.show();
        QDialog *sheet = nullptr;
        if (kind.startsWith(QLatin1String("frame"))) {
            sheet = new QDialog(&window);
            new SheetFrame(sheet, QStringLiteral("New note"), QStringLiteral("Save"));
            if (kind.endsWith(QLatin1String("otherwise")))
                sheet->setAccessibleName(QStringLiteral("Dialog"));
        } else if (kind == QLatin1String("box")) {
            auto *box = new QMessageBox(&window);
            box->setText(QStringLiteral("Delete this note?"));
            box->setWindowTitle(box->text());
            sheet = box;
        } else {
            sheet = new QDialog(&window);
            if (kind == QLatin1String("titled dialog"))
                sheet->setWindowTitle(QStringLiteral("Choose a file"));
        }
        sheet->open();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        const QStringList problems = titleProblems(sheet);
        if (problem.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        else
            QVERIFY2(problems.filter(problem).size() == 1, qPrintable(problems.join(QLatin1Char('\n'))));
        sheet->deleteLater();
    }

    // One walk per language; the verdict follows.
    void everySheetIsAnnouncedWithItsTitle_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("German") << QStringLiteral("de");
    }

    void everySheetIsAnnouncedWithItsTitle()
    {
        QFETCH(QString, language);
        SheetTitleCheck check(m_findings);
        walk::Pass pass;
        pass.language = language;
        walk::run(pass, check, m_findings);
    }

    void nothingNewIsAnnouncedOtherwise()
    {
        walk::judge(m_findings);
    }

private:
    walk::Findings m_findings{QStringLiteral("sheet-titles")};
};

WALK_TEST_MAIN(WalkSheetTitlesTest)
#include "tst_walk_sheet_titles.moc"
