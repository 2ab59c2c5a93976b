#include "design/RBRowSelection.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>

#include <utility>

namespace RBRowSelection {

namespace {

// The state each row widget was last told, looked up by every label of a row as it paints
// (and by every widget outside a list, all the way up): a table rather than a property, whose
// lookup by name costs a walk through the class's properties at each level.
QHash<const QWidget *, bool> &rowStates()
{
    static QHash<const QWidget *, bool> states;
    return states;
}
const char *const followedProperty = "rbRowSelectionFollowed";
// The colour role a label had off the selection, to go back to.
const char *const ownRoleProperty = "rbRowOwnRole";

void setSelected(QWidget *row, bool selected)
{
    QHash<const QWidget *, bool> &states = rowStates();
    const auto now = states.find(row);
    if (now != states.end()) {
        if (*now == selected)
            return;
        *now = selected;
    } else {
        states.insert(row, selected);
        QObject::connect(row, &QObject::destroyed, [row] { rowStates().remove(row); });
        // A row told for the first time that it is not selected already draws that way: the
        // rows of a long list would all paint a second time when first told.
        if (!selected)
            return;
    }
    QList<QWidget *> widgets = row->findChildren<QWidget *>();
    widgets.prepend(row);
    for (QWidget *widget : std::as_const(widgets)) {
        // A label draws with its foreground role from the palette it inherits from the list,
        // also where it was given a colour of its own (which sets other roles).
        if (qobject_cast<QLabel *>(widget)) {
            if (selected && !widget->property(ownRoleProperty).isValid()) {
                widget->setProperty(ownRoleProperty, int(widget->foregroundRole()));
                widget->setForegroundRole(QPalette::HighlightedText);
            } else if (!selected && widget->property(ownRoleProperty).isValid()) {
                widget->setForegroundRole(QPalette::ColorRole(widget->property(ownRoleProperty).toInt()));
                widget->setProperty(ownRoleProperty, QVariant());
            }
        }
        widget->update();
    }
}

// Tells the row widgets of one list their state: at once when the selection changes (the rows
// whose state changed), and once the event loop turns for widgets put on rows (a widget joins
// the viewport before the list knows its row) or for a list given another model (every row).
class Follower : public QObject
{
public:
    explicit Follower(QAbstractItemView *list) : QObject(list), m_list(list)
    {
        list->viewport()->installEventFilter(this);
        watchSelection();
        // Rows put on the list before it was followed are told once too.
        if (list->model() && list->model()->rowCount(list->rootIndex()) > 0)
            scheduleAll();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType()) {
                m_added.append(static_cast<QWidget *>(child));
                schedule();
            }
        }
        return false;
    }

private:
    // Follows the list's selection model; true when it is another one than before.
    bool watchSelection()
    {
        QItemSelectionModel *selection = m_list->selectionModel();
        if (!selection || selection == m_selection)
            return false;
        if (m_selection)
            disconnect(m_selection, nullptr, this, nullptr);
        m_selection = selection;
        connect(selection, &QItemSelectionModel::selectionChanged, this, &Follower::changed);
        connect(selection, &QItemSelectionModel::modelChanged, this, &Follower::scheduleAll);
        return true;
    }

    void scheduleAll()
    {
        m_all = true;
        schedule();
    }

    void schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, [this] {
            m_pending = false;
            applyPending();
        }, Qt::QueuedConnection);
    }

    // The rows whose state changed: those in `selected` and `deselected`.
    void changed(const QItemSelection &selected, const QItemSelection &deselected)
    {
        if (watchSelection()) {
            applyAll();
            return;
        }
        const QModelIndex root = m_list->rootIndex();
        for (const QItemSelection *ranges : {&deselected, &selected}) {
            for (const QItemSelectionRange &range : *ranges) {
                if (range.parent() != root)
                    continue;
                for (int r = range.top(); r <= range.bottom(); ++r) {
                    for (int c = range.left(); c <= range.right(); ++c) {
                        const QModelIndex index = range.model()->index(r, c, root);
                        if (QWidget *row = m_list->indexWidget(index))
                            setSelected(row, m_selection->isSelected(index));
                    }
                }
            }
        }
    }

    void applyPending()
    {
        const QList<QPointer<QWidget>> added = std::exchange(m_added, {});
        if (std::exchange(m_all, false) || watchSelection()) {
            applyAll();
            return;
        }
        if (!m_selection || added.isEmpty())
            return;
        // The widgets on selected rows; every other widget put on a row is on an unselected one.
        const QModelIndex root = m_list->rootIndex();
        QList<QWidget *> chosen;
        for (const QModelIndex &index : m_selection->selectedIndexes()) {
            if (index.parent() == root) {
                if (QWidget *row = m_list->indexWidget(index))
                    chosen.append(row);
            }
        }
        for (const QPointer<QWidget> &widget : added) {
            if (widget && widget->parentWidget() == m_list->viewport())
                setSelected(widget, chosen.contains(widget.data()));
        }
    }

    void applyAll()
    {
        const QAbstractItemModel *model = m_list->model();
        if (!model || !m_selection)
            return;
        const QModelIndex root = m_list->rootIndex();
        const int rows = model->rowCount(root);
        const int columns = model->columnCount(root);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const QModelIndex index = model->index(r, c, root);
                if (QWidget *row = m_list->indexWidget(index))
                    setSelected(row, m_selection->isSelected(index));
            }
        }
    }

    QAbstractItemView *m_list;
    QPointer<QItemSelectionModel> m_selection;
    QList<QPointer<QWidget>> m_added;
    bool m_pending = false;
    bool m_all = false;
};

} // namespace

void follow(QAbstractItemView *list)
{
    if (!list || list->property(followedProperty).toBool())
        return;
    list->setProperty(followedProperty, true);
    new Follower(list);
}

bool inSelectedRow(const QWidget *widget)
{
    const QHash<const QWidget *, bool> &states = rowStates();
    if (states.isEmpty())
        return false;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const auto selected = states.constFind(w);
        if (selected != states.cend())
            return *selected;
        if (w->isWindow())
            break;
    }
    return false;
}

QColor textColour(const QWidget *widget, const QColor &normal)
{
    return inSelectedRow(widget) ? widget->palette().color(QPalette::HighlightedText) : normal;
}

QColor pillGround(const QWidget *widget)
{
    return inSelectedRow(widget) ? widget->palette().color(QPalette::Base) : QColor(Qt::transparent);
}

} // namespace RBRowSelection
