#include "money/views/MoneyListView.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RB.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "money/MoneyModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

MoneyListView::MoneyListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    m_list = new QListWidget;
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(16, 16));
    m_list->setSpacing(2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_list);

    connect(m_list, &QListWidget::itemClicked, this, [](QListWidgetItem *item) {
        MoneyModel::shared().setSelection(item->data(Qt::UserRole).toString());
    });
    connect(&MoneyModel::shared(), &MoneyModel::changed, this, &MoneyListView::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, &MoneyListView::load);
    connect(&store, &AppStore::lastUpdateChanged, this, &MoneyListView::load);
    refresh();
}

void MoneyListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    load();
}

void MoneyListView::load()
{
    QPointer<AppStore> store = &m_store;
    [](QPointer<AppStore> store) -> QCoro::Task<> {
        if (store)
            co_await MoneyModel::shared().load(*store);
    }(store);
}

QStringList MoneyListView::keys() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->data(Qt::UserRole).toString();
    return out;
}

void MoneyListView::refresh()
{
    const MoneyModel &model = MoneyModel::shared();
    struct Entry {
        QString key;
        const char *title;
        QString symbol;
    };
    QList<Entry> entries{{u"overview"_s, "Overview", u"banknote"_s}};
    if (model.overview() && model.overview()->rights.admin) {
        entries.append({u"papers"_s, "Contracts & riders", u"doc.on.doc"_s});
        entries.append({u"access"_s, "Money access", u"person.badge.key"_s});
    }
    QStringList wanted;
    for (const Entry &entry : entries)
        wanted << entry.key;
    if (wanted != keys()) {
        m_list->clear();
        for (const Entry &entry : entries) {
            auto *item = new QListWidgetItem(RBSymbol::icon(entry.symbol), L10n::t(entry.title));
            item->setData(Qt::UserRole, entry.key);
            m_list->addItem(item);
        }
    }
    const QString selection = model.selection().value_or(u"overview"_s);
    const qsizetype row = wanted.indexOf(selection);
    if (row >= 0 && m_list->currentRow() != row)
        m_list->setCurrentRow(int(row));
    else if (row < 0)
        m_list->clearSelection();
}
