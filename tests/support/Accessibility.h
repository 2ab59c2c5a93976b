#pragma once

// What a screen reader meets in a window, read the way Qt's accessibility bridge hands it to
// AT-SPI: from a widget's accessible interface down through child() to every object shown.

#include "design/RBSymbol.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

#include <functional>

namespace test {

// One object as a reader meets it.
struct Heard {
    QAccessibleInterface *iface = nullptr;
    QString name, description;
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::State state;
    QString path; // where it sits: the classes (and object names) from the root down
};

inline QString roleName(QAccessible::Role role)
{
    const char *key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(int(role));
}

// Calls `visit` for every object shown under `root` (itself included), parents first. Objects
// readers are told are invisible (hidden widgets, pages not on top, silent symbols) are left
// out with everything under them.
inline void walkAccessible(QAccessibleInterface *root, const std::function<void(const Heard &)> &visit)
{
    QSet<QAccessibleInterface *> seen;
    const std::function<void(QAccessibleInterface *, const QString &, int)> walk = [&](QAccessibleInterface *iface,
                                                                                         const QString &above, int depth) {
        if (!iface || !iface->isValid() || seen.contains(iface) || depth > 80)
            return;
        seen.insert(iface);
        const QAccessible::State state = iface->state();
        if (state.invisible)
            return;
        Heard heard;
        heard.iface = iface;
        heard.role = iface->role();
        heard.state = state;
        heard.name = iface->text(QAccessible::Name).trimmed();
        heard.description = iface->text(QAccessible::Description).trimmed();
        QString step = roleName(heard.role);
        if (QObject *object = iface->object()) {
            step = QString::fromLatin1(object->metaObject()->className());
            if (!object->objectName().isEmpty())
                step += u'#' + object->objectName();
        }
        if (!heard.name.isEmpty())
            step += QStringLiteral(" \"") + heard.name + u'"';
        heard.path = above.isEmpty() ? step : above + QStringLiteral(" > ") + step;
        visit(heard);
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), heard.path, depth + 1);
    };
    walk(root, QString(), 0);
}

inline void walkAccessible(QWidget *root, const std::function<void(const Heard &)> &visit)
{
    walkAccessible(QAccessible::queryAccessibleInterface(root), visit);
}

// Whether a name only says what a symbol looks like: a symbol's name ("chevron.right") or the
// part before its first dot ("chevron", "bell", "calendar"), which is what a symbol without a
// label of its own was named after. No table of the lookup holds these, so they read the same
// in every language; the symbol table's labels ("Add", "Back") are names.
inline bool isDrawingName(const QString &name)
{
    static const QSet<QString> drawings = [] {
        QSet<QString> out;
        for (const QString &symbol : RBSymbol::names()) {
            out.insert(symbol);
            out.insert(symbol.section(u'.', 0, 0));
        }
        return out;
    }();
    return drawings.contains(name);
}

// What a reader misses in a table: headers of its columns, and each cell of a row heard with
// its column's header.
inline QStringList tableProblems(QAccessibleInterface *table)
{
    QAccessibleTableInterface *cells = table->tableInterface();
    if (!cells)
        return {QStringLiteral("Table without cells")};
    if (cells->columnCount() == 0)
        return {QStringLiteral("Table without columns")};
    QStringList problems;
    for (int r = 0; r < cells->rowCount(); ++r) {
        for (int c = 0; c < cells->columnCount(); ++c) {
            QAccessibleInterface *cell = cells->cellAt(r, c);
            QAccessibleTableCellInterface *place = cell ? cell->tableCellInterface() : nullptr;
            if (!place || place->rowIndex() != r || place->columnIndex() != c) {
                problems << QStringLiteral("Table with a cell out of place");
                return problems;
            }
            const QList<QAccessibleInterface *> headers = place->columnHeaderCells();
            if (headers.isEmpty() || headers.first()->text(QAccessible::Name).trimmed().isEmpty()) {
                // The first column may go without a header where it names the row, and a
                // column that says nothing (a bar) needs none.
                if (c == 0 || cell->text(QAccessible::Name).trimmed().isEmpty())
                    continue;
                problems << QStringLiteral("Table cell without its column header");
                return problems;
            }
        }
    }
    return problems;
}

// Each row of a table as a reader hears it cell by cell, "header: text" joined by ", " (a
// cell without a header or text is left out).
inline QStringList heardTable(QAccessibleInterface *table)
{
    QStringList out;
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    if (!cells)
        return out;
    for (int r = 0; r < cells->rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < cells->columnCount(); ++c) {
            QAccessibleInterface *cell = cells->cellAt(r, c);
            const QString text = cell ? cell->text(QAccessible::Name).trimmed() : QString();
            if (text.isEmpty())
                continue;
            const QList<QAccessibleInterface *> headers = cell->tableCellInterface()->columnHeaderCells();
            const QString header = headers.isEmpty() ? QString() : headers.first()->text(QAccessible::Name).trimmed();
            line << (header.isEmpty() ? text : header + QStringLiteral(": ") + text);
        }
        out << line.join(QStringLiteral(", "));
    }
    return out;
}

// Everything a reader cannot use under `root`, one line each ("<role> <problem>: <where>"),
// empty when there is nothing: rows (list and tree items), buttons and controls without a name
// to speak, and symbols, buttons and controls named after a drawing ("bell") instead of what
// they mean. Only what is shown counts.
inline QStringList accessibilityProblems(QWidget *root)
{
    static const QSet<QAccessible::Role> rows{QAccessible::ListItem, QAccessible::TreeItem, QAccessible::Row};
    static const QSet<QAccessible::Role> controls{
        QAccessible::PushButton,   QAccessible::CheckBox,   QAccessible::RadioButton,  QAccessible::ButtonDropDown,
        QAccessible::ButtonMenu,   QAccessible::ButtonDropGrid, QAccessible::Link,     QAccessible::PageTab,
        QAccessible::EditableText, QAccessible::ComboBox,   QAccessible::SpinBox,      QAccessible::Slider,
        QAccessible::Dial,         QAccessible::MenuItem,   QAccessible::Graphic};
    QStringList problems;
    walkAccessible(root, [&](const Heard &heard) {
        if (heard.role == QAccessible::Table) {
            for (const QString &problem : tableProblems(heard.iface))
                problems << problem + QStringLiteral(": ") + heard.path;
            return;
        }
        const bool row = rows.contains(heard.role);
        if (!row && !controls.contains(heard.role))
            return;
        // A text field that shows a text the user cannot change is read as that text.
        if (heard.role == QAccessible::EditableText && heard.state.readOnly)
            return;
        const QString what = roleName(heard.role);
        // A state is a state (a page tab's selected, a fold's expanded), never only words of
        // the description a reader may not read out.
        static const QSet<QString> stateWords{QStringLiteral("selected"), QStringLiteral("expanded"),
                                              QStringLiteral("collapsed"), QStringLiteral("aufgeklappt"),
                                              QStringLiteral("eingeklappt"), QStringLiteral("ausgewählt")};
        if (stateWords.contains(heard.description.toLower()))
            problems << what + QStringLiteral(" with its state as its description: ") + heard.path;
        if (heard.role == QAccessible::PageTab && !heard.state.selectable)
            problems << what + QStringLiteral(" without a selected state: ") + heard.path;
        if (heard.name.isEmpty())
            problems << what + QStringLiteral(" without a name: ") + heard.path;
        else if (!row && isDrawingName(heard.name))
            problems << what + QStringLiteral(" named after its drawing: ") + heard.path;
    });
    return problems;
}

// The rows a reader hears in a list (the list items directly under it), as "name" or
// "name (description)".
inline QStringList heardRows(QAccessibleInterface *list)
{
    QStringList out;
    if (!list)
        return out;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *row = list->child(i);
        if (!row || (row->role() != QAccessible::ListItem && row->role() != QAccessible::Row) || row->state().invisible)
            continue;
        const QString name = row->text(QAccessible::Name);
        const QString description = row->text(QAccessible::Description);
        out << (description.isEmpty() ? name : name + QStringLiteral(" (") + description + u')');
    }
    return out;
}

inline QStringList heardRows(QWidget *list)
{
    return heardRows(QAccessible::queryAccessibleInterface(list));
}

} // namespace test
