/*
 * Shows the draft checklist as a card with a row for each item, a line for adding one and a done
 * count in the header. The widgets hold no state of their own: clicks and typing go to the model,
 * and its changed signal brings the result back through refresh. Refresh compares the model's list
 * with the copy the rows were built from and rebuilds them only when the two differ.
 */
#include "advance/views/AdvanceChecklistCard.h"

#include "design/RBBox.h"
#include "design/RBContextMenu.h"
#include "advance/AdvanceModel.h"
#include "advance/views/AdvanceUi.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBCard.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

AdvanceChecklistCard::AdvanceChecklistCard(AdvanceModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 10);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(6);
    column->addLayout(m_rows);
    auto *adding = new QHBoxLayout;
    adding->setSpacing(8);
    m_field = new QLineEdit;
    m_field->setPlaceholderText(L10n::t("New checklist item"));
    m_field->setAccessibleName(L10n::t("New checklist item"));
    m_field->setFont(Fs::body());
    m_add = new QPushButton(L10n::t("Add"));
    adding->addWidget(m_field, 1);
    adding->addWidget(m_add);
    column->addLayout(adding);
    // textEdited fires for the user's typing but not for setText, so refresh can write the field
    // without feeding the text back into the model.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) { m_model.setNewItem(text); });
    // Enter gets here even while the Add button is disabled, so the model has to turn blank input
    // away itself.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { m_model.addItem(); });
    connect(m_add, &QPushButton::clicked, this, [this] { m_model.addItem(); });

    m_count = DayUi::label(QString(), Fs::callout());
    m_count->setToolTip(L10n::t("Checklist"));
    auto *card = new RBCard(L10n::t("Checklist"), QStringLiteral("checklist"), 16, content, m_count);
    auto *outer = RBBox::column(this);
    outer->addWidget(card);
    connect(&m_model, &AdvanceModel::changed, this, &AdvanceChecklistCard::refresh);
    // Fills the card at once, since the model may already hold a sheet and not signal again soon.
    refresh();
}

void AdvanceChecklistCard::rebuildRows()
{
    DayUi::clear(m_rows);
    // The map points at check boxes of the rows just cleared, so it has to be emptied together
    // with them.
    m_boxes.clear();
    // This copy is what refresh compares against, and the loop below reads from it rather than
    // from the model's live list.
    m_built = m_model.checklist();
    m_builtOnce = true;
    for (const AdvanceDraftCheck &item : std::as_const(m_built)) {
        auto *row = new QWidget;
        auto *layout = RBBox::row(row, 8);
        auto *box = new QCheckBox(RBText::literal(L10n::t(item.label)));
        box->setFont(Fs::body());
        box->setChecked(item.done);
        if (item.done)
            RBWidgets::setForeground(box, RB::secondaryLabel());
        // Copied so the handlers own their value; a reference to the item would dangle once the
        // next rebuild replaces the list. The id also keeps naming the same item when others are
        // added or removed, which a row index would not.
        const QUuid id = item.id;
        connect(box, &QCheckBox::clicked, this, [this, id](bool on) { m_model.setItemDone(id, on); });
        auto *remove = new QToolButton;
        remove->setAutoRaise(true);
        remove->setIcon(RBSymbol::icon(QStringLiteral("xmark"), RB::secondaryLabel()));
        remove->setToolTip(L10n::t("Remove"));
        remove->setAccessibleName(L10n::t("Remove"));
        connect(remove, &QToolButton::clicked, this, [this, id] { m_model.removeItem(id); });
        layout->addWidget(box, 1);
        layout->addSpacing(4);
        layout->addWidget(remove);
        rbCopyable(row, QString());
        rbRevealOnHover(remove);
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(row, &QWidget::customContextMenuRequested, this, [this, row, id](const QPoint &at) {
            QMenu *menu = RBContextMenu::make(row);
            // The action captures the model and the id, not the row, so it needs nothing from a
            // row that a rebuild may have removed while the menu was open.
            RBContextMenu::add(menu, L10n::t("Remove"), &m_model, [model = &m_model, id] { model->removeItem(id); });
            RBContextMenu::popUp(menu, row->mapToGlobal(at));
        });
        m_rows->addWidget(row);
        m_boxes.insert(item.id, box);
    }
}

void AdvanceChecklistCard::refresh()
{
    if (!m_builtOnce || m_model.checklist() != m_built)
        rebuildRows();
    // Written only on a real difference, because setText moves the cursor to the end and would
    // disturb typing in the middle of the text.
    if (m_field->text() != m_model.newItem())
        m_field->setText(m_model.newItem());
    QString blanks = m_model.newItem();
    // Works on a copy, as remove changes the string in place; input of only spaces and tabs leaves
    // the button disabled.
    m_add->setEnabled(!blanks.remove(QLatin1Char('\t')).trimmed().isEmpty());
    const QList<AdvanceDraftCheck> &items = m_model.checklist();
    const auto done = std::count_if(items.cbegin(), items.cend(), [](const AdvanceDraftCheck &c) { return c.done; });
    m_count->setText(QStringLiteral("%1/%2").arg(done).arg(items.size()));
    // An empty list gives 0/0, which must not count as complete; 3/3 gets the accent colour and
    // 2/3 stays secondary.
    const bool complete = done > 0 && done == items.size();
    RBWidgets::setForeground(m_count, complete ? QColor(RB::accent()) : QColor(RB::secondaryLabel()));
}
