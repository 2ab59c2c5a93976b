/*
 * Turns a live widget tree into lists, texts and stable names that can be compared between runs. A
 * caller takes the windows from shownWindows, passes one to visibleWidgets for a flat list, and
 * then asks for each widget's text and path. The text functions follow Qt's own display rules, so
 * mnemonic marks and markup drop out where Qt would not draw them. The one state kept between
 * calls is how tool tips are drawn, probed on first use.
 */
#include "support/walk/WalkWidgets.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolTip>

namespace walk {

namespace {

// Containers that say nothing about where a widget is: left out of its path unless their
// parent holds several of them.
bool isGeneric(const QWidget *widget)
{
    const QString cls = QString::fromLatin1(widget->metaObject()->className());
    // Names are compared exactly, so a subclass with its own meta-object counts as meaningful even
    // if it derives from one of these.
    return cls == QLatin1String("QWidget") || cls == QLatin1String("QFrame") || cls == QLatin1String("QStackedWidget")
        || cls == QLatin1String("QScrollArea") || cls == QLatin1String("QSplitter")
        || widget->objectName().startsWith(QLatin1String("qt_"));
}

// An object name as it reads on every day: a day in it ("routingRow-2026-03-01") is written
// as its distance from today ("routingRow-today+3"), as the demo data's days are.
QString steadyName(QString name)
{
    static const QRegularExpression day(QStringLiteral(R"(\d{4}-\d{2}-\d{2})"));
    // The iterator keeps the text it was started on, so changing `name` inside the loop does not
    // disturb the matching.
    for (auto match = day.globalMatch(name); match.hasNext();) {
        const auto m = match.next();
        const QDate date = QDate::fromString(m.captured(), Qt::ISODate);
        // Digits that only look like a day, such as 2026-13-40, stay as they are.
        if (!date.isValid())
            continue;
        const qint64 offset = QDate::currentDate().daysTo(date);
        // With today at 2026-03-01, "row-2026-03-04" becomes "row-today+3" and 2026-02-28 becomes
        // "today-1", the minus coming from the number itself. Today reads "today+0".
        name.replace(m.captured(), QStringLiteral("today%1%2").arg(offset < 0 ? QString() : QStringLiteral("+")).arg(offset));
    }
    return name;
}

void collect(QWidget *widget, QList<QWidget *> &out)
{
    for (QObject *child : widget->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Skipping a child skips its whole subtree, so a dialog parented to this window brings
        // none of its widgets in.
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        // Parents come before their children, in the order of the child lists.
        out << w;
        collect(w, out);
    }
}

} // namespace

QList<QWidget *> shownWindows(QWidget *except)
{
    QList<QWidget *> out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == except || !top->isVisible() || top->size().isEmpty())
            continue;
        // The combo box's popup and the tip label are private Qt classes, so they can only be
        // recognised by class name.
        if (qobject_cast<QMenu *>(top) || top->windowType() == Qt::ToolTip
            || top->inherits("QComboBoxPrivateContainer") || top->inherits("QTipLabel"))
            continue;
        if (qobject_cast<QMainWindow *>(top))
            out.prepend(top);
        else
            out << top;
    }
    return out;
}

QList<QWidget *> visibleWidgets(QWidget *root)
{
    QList<QWidget *> out;
    if (!root || !root->isVisible())
        return out;
    out << root;
    collect(root, out);
    return out;
}

QString withoutMnemonic(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after an "&" is copied unseen: "Save && &Quit" gives "Save & Quit". A lone
        // "&" at the end is dropped.
        if (text.at(i) == QLatin1Char('&')) {
            ++i;
            if (i == text.size())
                break;
        }
        out += text.at(i);
    }
    return out;
}

bool drawnAsRichText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        return label->textFormat() == Qt::RichText || label->textFormat() == Qt::MarkdownText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    }
    return false;
}

// Qt shows every tool tip in one label of its own; it draws a text that looks like markup as
// rich text unless the application's style has made that label plain. Which of the two holds
// is read once off the label itself, as it shows a marked-up tip.
static bool tipsShowPlain()
{
    // Runs once per process, so the application's style has to be in place before the first tool
    // tip is read.
    static const bool plain = [] {
        const QString probe = QStringLiteral("<b>walk</b> &amp;");
        QToolTip::showText(QPoint(0, 0), probe);
        // Stays false if no tip label carrying the probe is found; tips then count as rich text.
        bool shownPlain = false;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            const auto *label = qobject_cast<const QLabel *>(top);
            if (label && top->objectName() == QLatin1String("qtooltip_label") && label->text() == probe)
                shownPlain = label->textFormat() == Qt::PlainText;
        }
        QToolTip::hideText();
        return shownPlain;
    }();
    return plain;
}

QString shownToolTip(const QString &tip)
{
    if (tipsShowPlain() || !Qt::mightBeRichText(tip))
        return tip;
    return QTextDocumentFragment::fromHtml(tip).toPlainText();
}

QString shownActionText(const QAction *action)
{
    return withoutMnemonic(action->text());
}

QString shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        // Has to come before the rich text check, which is also true for Markdown and would have
        // the source parsed as HTML.
        if (label->textFormat() == Qt::MarkdownText)
            return QTextDocumentFragment::fromMarkdown(label->text()).toPlainText();
        if (drawnAsRichText(label))
            return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        // A plain label with a buddy reads its "&" as the buddy's mnemonic.
        return label->buddy() ? withoutMnemonic(label->text()) : label->text();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return withoutMnemonic(button->text());
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return withoutMnemonic(box->title());
    return {};
}

QString widgetPath(const QWidget *widget, const QWidget *root)
{
    QStringList parts;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        int index = 0;
        int same = 0;
        // The root gets no index, so its own siblings cannot change the path.
        if (parent && w != root) {
            for (QObject *child : parent->children()) {
                auto *sibling = qobject_cast<QWidget *>(child);
                // Hidden siblings are counted too, so showing or hiding one does not renumber the
                // others.
                if (!sibling || sibling->isWindow() || qstrcmp(sibling->metaObject()->className(), w->metaObject()->className()) != 0)
                    continue;
                if (sibling == w)
                    index = same;
                ++same;
            }
        }
        // A lone QWidget container is skipped, but one of two is kept as "QWidget[0]" or
        // "QWidget[1]", since the path would otherwise be ambiguous. The widget itself and the
        // root are kept whatever their class.
        if (w == widget || w == root || !isGeneric(w) || same > 1) {
            QString part = QString::fromLatin1(w->metaObject()->className());
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                part += QLatin1Char('#') + steadyName(w->objectName());
            if (same > 1)
                part += QStringLiteral("[%1]").arg(index);
            parts.prepend(part);
        }
        if (w == root)
            break;
    }
    return parts.join(QStringLiteral(" > "));
}

} // namespace walk
