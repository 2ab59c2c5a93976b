#include "design/UnsavedWork.h"

#include "core/AppEvents.h"
#include "core/L10n.h"
#include "design/Ask.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace {

constexpr const char *kTyped = "rbTypedInput";

QList<UnsavedWork::Entry> &entries()
{
    static QList<UnsavedWork::Entry> list;
    return list;
}

bool takesText(QObject *target)
{
    if (auto *line = qobject_cast<QLineEdit *>(target))
        return !line->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(target))
        return !plain->isReadOnly();
    if (auto *rich = qobject_cast<QTextEdit *>(target))
        return !rich->isReadOnly();
    return qobject_cast<QAbstractSpinBox *>(target) != nullptr;
}

// A key that changes a field's text: a character, or one that deletes.
bool edits(const QKeyEvent *key)
{
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return true;
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut);
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Marks the sheet a field belongs to when a key edits the field. A text field's own sheet,
// never the main window: its pages say themselves what they hold.
class TypingWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !takesText(watched))
            return false;
        auto *field = static_cast<QWidget *>(watched);
        auto *sheet = qobject_cast<QDialog *>(field->window());
        if (!sheet || sheet->property(kTyped).toBool() || !edits(static_cast<QKeyEvent *>(event)))
            return false;
        sheet->setProperty(kTyped, true);
        UnsavedWork::add(sheet, [sheet = QPointer<QDialog>(sheet)] { return sheet && sheet->isVisible(); });
        return false;
    }
};

QCoro::Task<> saveThenGo(QList<UnsavedWork::Entry> pending, std::function<void()> go)
{
    for (const UnsavedWork::Entry &entry : pending) {
        if (!entry.page)
            continue; // its page is gone, and its input with it
        if (!entry.save || !co_await entry.save())
            co_return; // the page shows why; everything typed stays
    }
    go();
}

} // namespace

void UnsavedWork::add(QWidget *page, std::function<bool()> dirty, std::function<QCoro::Task<bool>()> save,
                      std::function<void()> discard)
{
    entries().removeIf([](const Entry &e) { return !e.page; });
    entries().append(Entry{page, std::move(dirty), std::move(save), std::move(discard)});
}

QList<UnsavedWork::Entry> UnsavedWork::pending()
{
    entries().removeIf([](const Entry &e) { return !e.page; });
    QList<Entry> out;
    for (const Entry &e : std::as_const(entries()))
        if (e.dirty && e.dirty())
            out.append(e);
    return out;
}

void UnsavedWork::watchTyping()
{
    static bool watching = false;
    if (watching || !QCoreApplication::instance())
        return;
    watching = true;
    AppEvents::add(new TypingWatch(QCoreApplication::instance()), {QEvent::KeyPress});
}

void UnsavedWork::beforeDropping(const QString &question, std::function<void()> go)
{
    const QList<Entry> now = pending();
    if (now.isEmpty()) {
        go();
        return;
    }
    const bool canSave = std::all_of(now.cbegin(), now.cend(), [](const Entry &e) { return bool(e.save); });
    std::function<void()> save;
    if (canSave)
        save = [now, go] { saveThenGo(now, go); };
    // Dropped as the user chose: nothing of it is written on the way out.
    auto drop = [now, go] {
        for (const Entry &entry : now)
            if (entry.page && entry.discard)
                entry.discard();
        go();
    };
    // Over the sheet or page that holds the input, where the user looks.
    Ask::unsaved(now.last().page, question, nullptr, save, drop);
}

void UnsavedWork::beforeSwitchingTour(std::function<void()> go)
{
    beforeDropping(L10n::t("Save your changes before switching tours?"), std::move(go));
}
