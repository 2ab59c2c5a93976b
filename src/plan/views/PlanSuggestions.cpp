/*
 * Turns a list of strings into flat buttons and reports the one clicked. setItems() replaces all
 * buttons when the list differs, and a click goes through pick() to the signal, whose receiver may
 * call setItems() again at once.
 */
#include "plan/views/PlanSuggestions.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBFlowLayout.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtWidgets/QPushButton>

PlanSuggestions::PlanSuggestions(QWidget *parent) : QWidget(parent)
{
    new RBFlowLayout(4, 4, this);
    // Needed here, because a first setItems() with an empty list equals m_items and returns before
    // it sets the visibility.
    hide();
}

void PlanSuggestions::setItems(const QStringList &items, std::function<QString(const QString &)> shown)
{
    if (items == m_items)
        return;
    m_items = items;
    QLayout *flow = layout();
    while (QLayoutItem *item = flow->takeAt(0)) {
        // A pick usually changes the items, from inside the clicked button's own signal.
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    for (const QString &item : items) {
        const QString text = shown ? shown(item) : item;
        auto *button = new QPushButton(RBText::literal(text), this);
        button->setObjectName(QStringLiteral("suggestion"));
        button->setFlat(true);
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(Fs::callout());
        RBWidgets::setPlainToolTip(button, L10n::t("Use") + QStringLiteral(": ") + text);
        const QColor fill = RB::neutralSoft();
        // Half the height hint rounds the ends, in whole pixels: a hint of 25 gives a radius of
        // 12.
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: %1px; padding: 3px 8px; background: %2; }")
                                  .arg(button->sizeHint().height() / 2)
                                  .arg(fill.name(QColor::HexArgb)));
        // The item is captured by value, since the caller's list may be gone by the time of the
        // click.
        connect(button, &QPushButton::clicked, this, [this, item] { pick(item); });
        flow->addWidget(button);
    }
    setVisible(!items.isEmpty());
}

void PlanSuggestions::pick(const QString &item)
{
    emit picked(item);
}
