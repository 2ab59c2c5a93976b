/*
 * Offers one drop-down per bunk of a vehicle. The constructor builds the rows from its own copy of
 * the vehicle, and a row's index is at once its place in slotList, in the grid and in m_pickers,
 * which choose() relies on. A choice goes to the shared PlanBusModel, whose changed signal only
 * locks or unlocks the boxes through refresh(); the vehicle copy is never updated.
 */
#include "plan/views/PlanBunkList.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "plan/PlanBusModel.h"
#include "plan/views/PlanBunkAssign.h"
#include "plan/views/PlanPieces.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

PlanBunkList::PlanBunkList(AppStore &store, const PlanVehicle &v, const QList<PlanBunkPerson> &people, QWidget *parent)
    : QWidget(parent), m_scope(store), m_v(v), m_people(people)
{
    auto *column = RBBox::column(this, 8, {0, 8, 0, 0});
    auto *grid = RBBox::grid(nullptr, 12, 4);
    grid->setColumnStretch(2, 1);
    for (qsizetype i = 0; i < v.slotList.size(); ++i) {
        const PlanBunkSlot &slot = v.slotList.at(i);
        auto *label = new QLabel(planSlotLabel(slot.slot, v.decks));
        label->setTextFormat(Qt::PlainText);
        label->setFont(Fs::callout());
        grid->addWidget(label, int(i), 0);
        QComboBox *box = picker(slot);
        // activated comes from the user alone, not from setCurrentIndex, so choose() can put a box
        // back without starting another write.
        connect(box, &QComboBox::activated, this, [this, i, box](int index) { choose(int(i), box->itemData(index).toString()); });
        grid->addWidget(box, int(i), 1);
        m_pickers << box;
    }
    column->addLayout(grid);
    column->addWidget(planNote(L10n::t(
        "Choosing a person who already has a bunk in this vehicle moves them. Guests: click the bunk in the drawing.")));
    connect(&PlanBusModel::shared(), &PlanBusModel::changed, this, &PlanBunkList::refresh);
    refresh();
}

QString PlanBunkList::currentValue(const PlanBunkSlot &slot)
{
    if (slot.memberId)
        return *slot.memberId;
    if (slot.guestName)
        return u"guest"_s;
    return QString();
}

QComboBox *PlanBunkList::picker(const PlanBunkSlot &slot)
{
    auto *box = new QComboBox;
    box->setObjectName(u"bunkPicker"_s);
    box->setMaximumWidth(PlanBunkAssign::popoverWidth());
    box->addItem(u"–"_s, QString());
    // The guest entry exists just for a slot that has a guest name now; its data "guest" is a
    // marker, not a member id.
    if (slot.guestName)
        box->addItem(L10n::t("Guest") + u": "_s + *slot.guestName, u"guest"_s);
    for (const PlanBunkPerson &p : m_people) {
        QString text = p.name;
        if (const auto wish = planWishLabel(p.wish))
            text += u" ("_s + *wish + u')';
        box->addItem(text, p.id);
    }
    // A member who isn't in the people list gives -1, and the box then shows no choice.
    box->setCurrentIndex(box->findData(currentValue(slot)));
    return box;
}

void PlanBunkList::refresh()
{
    const bool busy = PlanBusModel::shared().busy();
    for (QComboBox *box : std::as_const(m_pickers))
        box->setEnabled(!busy);
}

QCoro::Task<> PlanBunkList::choose(int row, QString value)
{
    if (row < 0 || row >= m_v.slotList.size())
        co_return;
    const PlanBunkSlot slot = m_v.slotList.at(row);
    // The list can be destroyed while the write is running, so its boxes are touched afterwards
    // only if self still stands.
    QPointer<PlanBunkList> self = this;
    // Picking the guest entry again writes nothing. An empty value, the "–" row, becomes nullopt,
    // which together with the absent guest clears the bunk.
    if (value != u"guest"_s) {
        const std::optional<QString> member = value.isEmpty() ? std::nullopt : std::optional(value);
        const std::optional<QString> guest;
        co_await PlanBusModel::shared().assign(m_scope, m_v, slot.slot, member, guest);
    }
    // The row shows the bunk as it stands; a new plan rebuilds the list anyway.
    if (self)
        m_pickers.at(row)->setCurrentIndex(m_pickers.at(row)->findData(currentValue(slot)));
}
