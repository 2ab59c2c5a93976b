/*
 * Builds the key sequences in one place, so that menus and help texts name the same keys, and
 * picks mnemonics for menu titles.
 */
#include "app/Shortcuts.h"

namespace Shortcuts {

QKeySequence goToToday() { return QKeySequence(Qt::CTRL | Qt::Key_T); }
QKeySequence refresh() { return QKeySequence(Qt::CTRL | Qt::Key_R); }
QList<QKeySequence> refreshKeys() { return {refresh(), QKeySequence(Qt::Key_F5)}; }
QKeySequence daySheetPdf() { return QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P); }
QKeySequence openInBrowser() { return QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_O); }
QKeySequence newTour() { return QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_N); }
QKeySequence platform() { return QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_A); }
QKeySequence switchTour() { return QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_T); }
QKeySequence inbox() { return QKeySequence(Qt::CTRL | Qt::Key_0); }
QKeySequence settings() { return QKeySequence(Qt::CTRL | Qt::Key_Comma); }
QKeySequence quit() { return QKeySequence(Qt::CTRL | Qt::Key_Q); }

QKeySequence tab(int position)
{
    if (position < 0 || position > 8)
        return QKeySequence();
    // Qt's digit key codes are consecutive, so position 0 gives Key_1 and position 8 gives Key_9.
    // The check above keeps the sum from running past the digits.
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + position));
}

// Titles sharing one `taken` string must be passed in turn, as earlier ones choose first. With "t"
// taken, "Tour" skips its T, becomes "T&our" and leaves "to" in `taken`.
QString withMnemonic(const QString &title, QString &taken)
{
    QString shown = title;
    // Doubling comes before the search, so the single "&" inserted below is the only one Qt reads
    // as a mnemonic mark.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        if (c == QLatin1Char('&')) {
            ++i; // an "&&" stays a shown "&"
            continue;
        }
        if (!c.isLetterOrNumber() || taken.contains(c.toLower()))
            continue;
        taken.append(c.toLower());
        shown.insert(i, QLatin1Char('&'));
        return shown;
    }
    // No free letter or digit was found: the title goes without a mnemonic and `taken` is
    // unchanged.
    return shown;
}

QString text(const QKeySequence &sequence)
{
    return sequence.toString(QKeySequence::NativeText);
}

QString help(const QString &helpText, const QKeySequence &sequence)
{
    return helpText + QStringLiteral(" (") + text(sequence) + QLatin1Char(')');
}

} // namespace Shortcuts
