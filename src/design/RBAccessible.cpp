#include "design/RBAccessible.h"

#include "core/L10n.h"
#include "design/RBAccessibleChoice.h"
#include "design/RBAccessibleContainer.h"
#include "design/RBAccessibleRegistry.h"
#include "design/RBAccessibleRow.h"
#include "design/RBAccessibleSymbol.h"
#include "design/RBAccessibleTable.h"
#include "design/RBAccessibleWidgetList.h"
#include "design/RBCountBadge.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace {

// A widget of this program's own classes only, down to QWidget: Qt describes it as a plain
// widget. A widget of one of Qt's classes gets Qt's own description.
bool isPlainWidget(const QObject *widget)
{
    for (const QMetaObject *meta = widget->metaObject(); meta && meta != &QWidget::staticMetaObject;
         meta = meta->superClass()) {
        const char *name = meta->className();
        if (name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z')
            return false;
    }
    return true;
}

constexpr const char *kPageTab = "rbAccessiblePageTab";   // selected (a checkable tab: checked)
constexpr const char *kExpanded = "rbAccessibleExpanded"; // open

// A button read with the states Qt gives no button: a page tab's selected state, a fold's
// expanded or collapsed one.
class StatedButton : public QAccessibleWidget {
public:
    explicit StatedButton(QWidget *widget) : QAccessibleWidget(widget, QAccessible::PushButton) {}

    QAccessible::Role role() const override
    {
        return widget()->property(kPageTab).isValid() ? QAccessible::PageTab : QAccessible::PushButton;
    }

    QString text(QAccessible::Text t) const override
    {
        QString out = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && out.isEmpty())
            if (auto *button = qobject_cast<QAbstractButton *>(widget()))
                out = button->text().remove(QLatin1Char('&'));
        return out;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        auto *button = qobject_cast<QAbstractButton *>(widget());
        if (const QVariant selected = widget()->property(kPageTab); selected.isValid()) {
            s.selectable = true;
            s.selected = button && button->isCheckable() ? button->isChecked() : selected.toBool();
        }
        if (const QVariant open = widget()->property(kExpanded); open.isValid()) {
            s.expandable = true;
            s.expanded = open.toBool();
            s.collapsed = !open.toBool();
        }
        return s;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString &name) override
    {
        if (name == pressAction()) {
            if (auto *button = qobject_cast<QAbstractButton *>(widget()))
                button->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// Sets a stated button's state and tells a listening reader of the change.
void setState(QWidget *widget, const char *property, bool on, QAccessible::State changed)
{
    const QVariant before = widget->property(property);
    widget->setProperty(property, on);
    if (!before.isValid()) {
        // Marked for the first time: a description Qt made before (setting a name asks for
        // one) goes, and the next reader to ask gets this one.
        if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && !dynamic_cast<StatedButton *>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        return;
    }
    if (before.isValid() && before.toBool() != on && QAccessible::isActive()) {
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

QAccessibleInterface *describe(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Qt asks once for each class of the object, the most derived first; the answer is given
    // at that first ask, before Qt's own description of a base class.
    if (className != QLatin1StringView(object->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *symbol = qobject_cast<RBSymbolView *>(widget))
        return new RBAccessibleSymbol(symbol);
    if (auto *choice = qobject_cast<QComboBox *>(widget))
        return new RBAccessibleChoice(choice);
    if (RBWidgets::mark(widget, kPageTab).isValid() || RBWidgets::mark(widget, kExpanded).isValid())
        return new StatedButton(widget);
    if (RBAccessibleRegistry::row(widget))
        return new RBAccessibleRow(widget);
    if (RBAccessibleRegistry::tableColumns(widget))
        return new RBAccessibleTable(widget);
    if (RBAccessibleRegistry::hasWidgetRows(widget))
        return new RBAccessibleWidgetList(static_cast<QListWidget *>(widget));
    if (qobject_cast<QAbstractItemView *>(widget)) {
        RBAccessibleRegistry::noteDescribedByQt(widget);
        return nullptr;
    }
    if (RBAccessibleRegistry::isList(widget))
        return new RBAccessibleContainer(widget, QAccessible::List);
    if (qobject_cast<RBCountBadge *>(widget))
        return new RBAccessibleContainer(widget, QAccessible::StaticText);
    if (isPlainWidget(widget))
        return new RBAccessibleContainer(widget);
    return nullptr;
}

void announce(QWidget *row)
{
    if (!row || !QAccessible::isActive())
        return;
    QAccessibleEvent event(row, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

// Says the current row of a list of widget rows once Qt has said the list itself, which it
// does for the focus and for every change of the current item.
void announceCurrentRow(QListWidget *list)
{
    if (!QAccessible::isActive() || !list->hasFocus() || !list->currentItem())
        return;
    QMetaObject::invokeMethod(
        list,
        [list = QPointer(list)] {
            if (list && list->hasFocus() && list->currentItem())
                announce(list->itemWidget(list->currentItem()));
        },
        Qt::QueuedConnection);
}

} // namespace

namespace RBAccessible {

QString description(const Row &row)
{
    QStringList parts;
    if (row.unread)
        parts << L10n::t("Unread");
    for (const QString &detail : row.details) {
        const QString text = detail.simplified();
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QStringLiteral(", "));
}

void setTable(QWidget *table, std::function<QStringList()> columns)
{
    install();
    RBAccessibleRegistry::addTable(table, std::move(columns));
}

void setGridTable(QWidget *host)
{
    install();
    // No columns given: they are the grid's.
    RBAccessibleRegistry::addTable(host, {});
}

void setRow(QWidget *row, std::function<Row()> texts)
{
    install();
    RBAccessibleRegistry::addRow(row, std::move(texts));
}

void rowChanged(QWidget *row)
{
    if (!QAccessible::isActive())
        return;
    for (const QAccessible::Event type : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        QAccessibleEvent event(row, type);
        QAccessible::updateAccessibility(&event);
    }
}

void setList(QWidget *list)
{
    install();
    RBAccessibleRegistry::addList(list);
}

void setWidgetRows(QListWidget *list)
{
    install();
    if (RBAccessibleRegistry::hasWidgetRows(list))
        return;
    RBAccessibleRegistry::addWidgetRows(list);
    // Qt's description of a list of items, made before the list was marked, goes: the next
    // reader to ask gets the list of its widgets.
    if (RBAccessibleRegistry::takeDescribedByQt(list))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(list)));
    QObject::connect(list, &QListWidget::currentItemChanged, list, [list] { announceCurrentRow(list); });
}

void setRowMenus(QListWidget *list, std::function<bool(QListWidgetItem *)> offers)
{
    setWidgetRows(list);
    RBAccessibleRegistry::setRowMenus(list, std::move(offers));
}

void setPageTab(QWidget *tab, bool selected)
{
    install();
    QAccessible::State changed;
    changed.selected = true;
    setState(tab, kPageTab, selected, changed);
    if (auto *button = qobject_cast<QAbstractButton *>(tab); button && button->isCheckable()
                                                              && !button->property("rbPageTabFollows").toBool()) {
        button->setProperty("rbPageTabFollows", true);
        QObject::connect(button, &QAbstractButton::toggled, button, [button](bool on) {
            QAccessible::State state;
            state.selected = true;
            setState(button, kPageTab, on, state);
        });
    }
}

void setExpanded(QWidget *button, bool expanded)
{
    install();
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    setState(button, kExpanded, expanded, changed);
}

void nameAfter(QWidget *container, const QString &subject)
{
    const QString what = subject.simplified();
    if (!container || what.isEmpty())
        return;
    constexpr const char *kOwnName = "rbAccessibleOwnName"; // also read by passName()
    std::optional<QList<QLabel *>> labels; // looked for once a field has no name of its own
    for (QWidget *control : container->findChildren<QWidget *>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
            continue;
        auto *button = qobject_cast<QAbstractButton *>(control);
        auto *field = qobject_cast<QLineEdit *>(control);
        auto *choice = qobject_cast<QComboBox *>(control);
        if (!button && !field && !choice)
            continue;
        // What the control says of itself, kept from the first call so that a second one
        // names it anew instead of adding the subject twice.
        QVariant own = RBWidgets::mark(control, kOwnName);
        if (!own.isValid()) {
            QString base = control->accessibleName();
            if (base.isEmpty() && button)
                base = button->text();
            if (base.isEmpty() && !button) {
                if (!labels)
                    labels = container->window()->findChildren<QLabel *>();
                for (QLabel *label : *labels) {
                    if (label->buddy() == control) {
                        base = label->text();
                        break;
                    }
                }
            }
            if (base.isEmpty() && field)
                base = field->placeholderText();
            if (base.isEmpty())
                base = control->toolTip();
            own = RBAccessibleChoice::spoken(base);
            control->setProperty(kOwnName, own);
        }
        const QString name = own.toString().isEmpty() ? what : own.toString() + u' ' + what;
        if (control->accessibleName() != name)
            control->setAccessibleName(name);
    }
}

void passName(QWidget *from, QWidget *to)
{
    if (from && to && from->property("rbAccessibleOwnName").isValid())
        to->setAccessibleName(from->accessibleName());
}

void install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    // Asked before Qt's own descriptions, which the application object installs.
    QAccessible::installFactory(describe);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        if (now && RBAccessibleRegistry::hasWidgetRows(now))
            announceCurrentRow(static_cast<QListWidget *>(now));
    });
}

} // namespace RBAccessible
