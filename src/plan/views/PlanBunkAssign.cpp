/*
 * Edits the occupant of one bunk slot. The constructor fills the chooser and the guest field from
 * the vehicle it is given; save() and clear() both go through run(), which writes via the shared
 * PlanBusModel and then calls the close callback. The model's changed signal leads back to
 * refresh(), which locks the buttons while the model is busy. In the chooser, index 0 means that
 * nobody is chosen and index -1 stands for a member missing from the people list; refresh() and
 * member() depend on that split.
 */
#include "plan/views/PlanBunkAssign.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBWidgets.h"
#include "plan/PlanBusModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

PlanBunkAssign::PlanBunkAssign(AppStore &store, const QString &slot, const PlanVehicle &vehicle, int decks,
                               const QList<PlanBunkPerson> &people, std::function<void()> close, QWidget *parent)
    : QWidget(parent), m_scope(store), m_slot(slot), m_vehicle(vehicle), m_close(std::move(close))
{
    setFixedWidth(popoverWidth());
    auto *column = RBBox::column(this, 12, {16, 16, 16, 16});
    QLabel *title = RBWidgets::textLabel(planSlotLabel(slot, decks), true);
    title->setObjectName(u"assignTitle"_s);
    title->setFont(Fs::headline());
    column->addWidget(title);

    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    m_person = new QComboBox;
    m_person->setObjectName(u"assignPerson"_s);
    m_person->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_person->setMinimumContentsLength(12);
    m_person->addItem(L10n::t("Free / guest"), QString());
    for (const PlanBunkPerson &p : people)
        m_person->addItem(personText(p), p.id);
    form->addRow(L10n::t("Person"), m_person);
    column->addLayout(form);

    m_guest = new QLineEdit;
    m_guest->setObjectName(u"assignGuest"_s);
    m_guest->setPlaceholderText(L10n::t("or guest name"));
    column->addWidget(m_guest);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_clear = new QPushButton(L10n::t("Clear bunk"));
    RBSecondaryButtonStyle::shared()->apply(m_clear);
    m_save = new QPushButton(L10n::t("Save"));
    RBPrimaryButtonStyle::shared()->apply(m_save);
    m_save->setDefault(true);
    row->addWidget(m_clear);
    row->addStretch(1);
    row->addSpacing(8);
    row->addWidget(m_save);
    column->addLayout(row);

    // The popover starts from whoever lies in the slot now.
    QString member, guest;
    for (const PlanBunkSlot &s : vehicle.slotList) {
        if (s.slot == slot) {
            member = s.memberId.value_or(QString());
            guest = s.guestName.value_or(QString());
            break;
        }
    }
    // findData gives -1 for an unknown id, and max turns that into row 0, "Free / guest"; the next
    // check then tells an unlisted member apart from an empty bunk.
    m_person->setCurrentIndex(std::max(0, m_person->findData(member)));
    if (!member.isEmpty() && m_person->findData(member) < 0) {
        // A member the plan no longer lists: nobody shows as chosen, and Save keeps them.
        m_person->setCurrentIndex(-1);
        m_stale = member;
    }
    m_guest->setText(guest);

    // Connected only after the start values are set, so filling the chooser doesn't trigger
    // refresh(); the call at the end sets the first state once.
    connect(m_person, &QComboBox::currentIndexChanged, this, &PlanBunkAssign::refresh);
    connect(m_guest, &QLineEdit::returnPressed, this, [this] { save(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { clear(); });
    connect(&PlanBusModel::shared(), &PlanBusModel::changed, this, &PlanBunkAssign::refresh);
    refresh();
}

QString PlanBunkAssign::personText(const PlanBunkPerson &person)
{
    QString text = person.name;
    if (person.group)
        text += u" · "_s + *person.group;
    if (const auto wish = planWishLabel(person.wish))
        text += u" ("_s + *wish + u')';
    return text;
}

int PlanBunkAssign::popoverWidth()
{
    const double scale = Fs::textScale();
    // At a text scale of 1.25 the width is 400; the fallback of 368 equals a scale of 1.15.
    return scale > 0 ? Fs::round(320 * scale) : 368;
}

QString PlanBunkAssign::member() const
{
    // The stale id counts only while no row is chosen: once the user picks one, even "Free /
    // guest" with its empty id, that row's data is used instead.
    return m_person->currentIndex() < 0 ? m_stale : m_person->currentData().toString();
}

QString PlanBunkAssign::guest() const
{
    return m_guest->text();
}

void PlanBunkAssign::refresh()
{
    // The guest field stands only while nobody is chosen; a stale member counts as chosen.
    m_guest->setVisible(m_person->currentIndex() == 0);
    const bool busy = PlanBusModel::shared().busy();
    m_save->setEnabled(!busy);
    m_clear->setEnabled(!busy);
}

QCoro::Task<> PlanBunkAssign::save()
{
    // A chosen person wins over a typed guest; the model ignores the guest then.
    return run(member(), guest());
}

QCoro::Task<> PlanBunkAssign::clear()
{
    return run(std::nullopt, std::nullopt);
}

QCoro::Task<> PlanBunkAssign::run(std::optional<QString> member, std::optional<QString> guest)
{
    // Return in the guest field calls save() whatever state the buttons are in, so the busy check
    // has to stand here too.
    if (PlanBusModel::shared().busy())
        co_return;
    // The popover can be destroyed during the wait, which self reveals. The callback is copied out
    // because calling it may destroy this widget, and m_close with it, while it is still running.
    QPointer<PlanBunkAssign> self = this;
    std::function<void()> close = m_close;
    co_await PlanBusModel::shared().assign(m_scope, m_vehicle, m_slot, member, guest);
    if (self && close)
        close();
}
