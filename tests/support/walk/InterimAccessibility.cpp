/*
 * Turns the accessibility tree below a widget into a list of problems in words. The tree is walked
 * depth first from the root's interface, and every level appends to the same list, from which
 * repeated lines are removed at the end. At each node the role decides whether a name is required,
 * and symbol views get a second test for names taken from the drawing. An invisible or offscreen
 * node is left out with everything below it, and both the depth and the number of rows are
 * limited.
 */
#include "support/walk/InterimAccessibility.h"

#include "support/walk/WalkWidgets.h"

#include "design/RBSymbolView.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

namespace walk {

namespace {

// The roles a reader speaks and the user acts on: each needs a name.
QString needsName(QAccessible::Role role)
{
    // The result answers two questions at once: an empty string means that the role needs no name,
    // any other is the word used in the message.
    switch (role) {
    case QAccessible::Button:
        return QStringLiteral("button");
    case QAccessible::CheckBox:
        return QStringLiteral("check box");
    case QAccessible::RadioButton:
        return QStringLiteral("radio button");
    case QAccessible::ComboBox:
        return QStringLiteral("choice");
    case QAccessible::SpinBox:
        return QStringLiteral("number field");
    case QAccessible::Slider:
        return QStringLiteral("slider");
    case QAccessible::ButtonMenu:
    // Two roles share one word, since both are a button that opens a menu.
    case QAccessible::ButtonDropDown:
        return QStringLiteral("menu button");
    case QAccessible::PageTab:
        return QStringLiteral("tab");
    case QAccessible::ListItem:
        return QStringLiteral("list row");
    case QAccessible::TreeItem:
        return QStringLiteral("tree row");
    case QAccessible::Cell:
        return QStringLiteral("cell");
    case QAccessible::Link:
        return QStringLiteral("link");
    case QAccessible::EditableText:
        return QStringLiteral("text field");
    default:
        return {};
    }
}

// A name that is the symbol's drawing: its identifier ("chevron.right") or a word of it.
bool namedAfterDrawing(const QString &name, const QString &symbol)
{
    // Matches two or more runs of small letters and digits joined by dots: "chevron.right" fits,
    // "Next" and "right" do not. Being static, the expression is built once and not for every
    // symbol.
    static const QRegularExpression identifier(QStringLiteral(R"(^[a-z0-9]+(\.[a-z0-9]+)+$)"));
    // An empty name is not called a drawing's name, so a symbol without a name gives no message
    // here.
    if (name.isEmpty())
        return false;
    // The comparison with the symbol also catches identifiers without a dot, which the expression
    // would let through.
    if (name == symbol || identifier.match(name).hasMatch())
        return true;
    // For the symbol "chevron.right" the names "chevron" and "right" are caught. The comparison
    // minds capitals, so "Right" passes.
    return symbol.split(QLatin1Char('.')).contains(name);
}

// Rows and cells of a long list: the first ones tell how every row is made.
constexpr int rowsLooked = 30;

void walkTree(QAccessibleInterface *iface, QWidget *root, const QString &around, QStringList &out, int depth)
{
    // The start and each child may be null, so the test sits here once for all callers. The depth
    // limit ends the walk if a tree is extremely deep or leads back into itself.
    if (!iface || !iface->isValid() || depth > 80)
        return;
    const QAccessible::State state = iface->state();
    // Returns before the children are visited, so rows scrolled out of view and all they contain
    // are not judged.
    if (state.invisible || state.offscreen)
        return;
    QWidget *widget = qobject_cast<QWidget *>(iface->object());
    if (widget && !widget->isVisible())
        return;
    const QString where = widget ? widgetPath(widget, root) : around;
    const QString name = iface->text(QAccessible::Name).trimmed();
    const QString kind = needsName(iface->role());
    // A disabled control may go without a name, but the walk still goes on into its children.
    if (!kind.isEmpty() && name.isEmpty() && !state.disabled)
        out << QStringLiteral("a %1 without a name: %2").arg(kind, where);
    if (auto *symbol = qobject_cast<RBSymbolView *>(iface->object()); symbol && namedAfterDrawing(name, symbol->name()))
        out << QStringLiteral("a symbol named after its drawing (\"%1\"): %2").arg(name, where);
    const int children = iface->childCount();
    const bool items = iface->role() == QAccessible::List || iface->role() == QAccessible::Table
                    || iface->role() == QAccessible::Tree;
    // The limit counts direct children of a list, table or tree only. A table's children are its
    // cells, so with six columns thirty children are at most five rows. Other nodes have all their
    // children visited.
    for (int i = 0; i < children && (!items || i < rowsLooked); ++i) {
        QAccessibleInterface *child = iface->child(i);
        // Rows and cells are no widgets: they are named after their view.
        const QString inner = child && !qobject_cast<QWidget *>(child->object()) ? where + QStringLiteral(" > item") : where;
        walkTree(child, root, inner, out, depth + 1);
    }
}

} // namespace

QStringList interimAccessibilityProblems(QWidget *root)
{
    QStringList out;
    walkTree(QAccessible::queryAccessibleInterface(root), root, QString(), out, 0);
    // Items carry the path of their view and no row number, so thirty nameless rows of one list
    // give the same line thirty times and are reported once.
    out.removeDuplicates();
    return out;
}

} // namespace walk
