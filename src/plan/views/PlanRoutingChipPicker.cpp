#include "plan/views/PlanRoutingChipPicker.h"

#include "design/Popover.h"
#include "core/L10n.h"
#include "design/DayTypeOption.h"
#include "design/RBBox.h"
#include "design/TypeChip.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "plan/views/PlanBareButton.h"
#include "plan/views/PlanStandIn.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

// Between the chip and its chevron.
constexpr int chevronSpacing = 4;

// The chevron's place after the chip: the spacing before it and the chevron, as wide as tall.
QSize chipChevronRoom()
{
    // With a font height of 13 the room is 17 wide (4 + 13) and 13 tall.
    const int chevron = QFontMetrics(Fs::caption2()).height();
    return QSize(chevronSpacing + chevron, chevron);
}

QString chipAccessibleName(const QString &type)
{
    return L10n::t("Day type") + QStringLiteral(": ") + L10n::t(type);
}

} // namespace

PlanTypeChipPicker::PlanTypeChipPicker(const std::optional<QString> &current, const QStringList &types, bool canEdit,
                                       bool busy, std::function<void(const QString &)> pick, QWidget *parent)
    : QWidget(parent), m_current(current), m_types(types), m_canEdit(canEdit), m_pick(std::move(pick))
{
    auto *outer = RBBox::row(this);
    // Read-only leaves both m_standIn and m_button null, which is why button() returns null and
    // open() does nothing.
    if (!canEdit) {
        m_chip = new TypeChip(shownType(), this);
        outer->addWidget(m_chip, 0, Qt::AlignLeft);
        outer->addStretch(1);
        return;
    }
    // The button is drawn by a stand-in until it is first used: a table has many chips, and
    // few are ever pointed at.
    m_standIn = PlanStandIn::chip(shownType(), chipChevronRoom(), chipAccessibleName(shownType()), L10n::t("Change day type"),
                                  [this] { return makeButton(); }, this);
    m_standIn->setFixedSize(m_standIn->sizeHint());
    outer->addWidget(m_standIn, 0, Qt::AlignLeft);
    outer->addStretch(1);
    // Goes through setBusy() so that m_busy is also remembered for the button made later.
    setBusy(busy);
}

QPushButton *PlanTypeChipPicker::makeButton()
{
    // Cleared first, so that setBusy(), button() and chip() turn to the real button from now on.
    m_standIn = nullptr;
    m_button = new PlanBareButton(QString(), Qt::AlignHCenter, this);
    m_button->setAutoDefault(false);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setToolTip(L10n::t("Change day type"));
    m_button->setAccessibleName(chipAccessibleName(shownType()));
    auto *label = RBBox::row(m_button, chevronSpacing);
    m_chip = new TypeChip(shownType(), m_button);
    // Lets the mouse through to the button, so a click on the chip counts as a click on the
    // button.
    m_chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->addWidget(m_chip, 0, Qt::AlignVCenter);
    // The chevron's place is kept from the start, so that the chip never moves; the chevron
    // itself is made the first time it shows (a table has many chips, few are pointed at).
    // (A place takes no spacing before it: the spacing is in its width.)
    const QSize room = chipChevronRoom();
    m_chevronPlace = new QSpacerItem(room.width(), room.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->addItem(m_chevronPlace);
    m_button->setFixedSize(label->sizeHint());
    m_button->installEventFilter(this);
    connect(m_button, &QPushButton::clicked, this, &PlanTypeChipPicker::open);
    m_button->setEnabled(!m_busy);
    refreshChevron();
    return m_button;
}

QPushButton *PlanTypeChipPicker::button() const
{
    if (m_standIn)
        m_standIn->control();
    return m_button;
}

TypeChip *PlanTypeChipPicker::chip() const
{
    if (m_standIn)
        m_standIn->control();
    return m_chip;
}

QString PlanTypeChipPicker::shownType() const
{
    return m_current.value_or(QStringLiteral("TBD"));
}

int PlanTypeChipPicker::listWidth()
{
    const double s = Fs::textScale();
    // A scale of 1.2 gives 204; zero or less counts as unset.
    return s > 0 ? Fs::round(170 * s) : 195;
}

void PlanTypeChipPicker::setBusy(bool busy)
{
    m_busy = busy;
    if (m_button)
        m_button->setEnabled(!busy);
    else if (m_standIn)
        m_standIn->setEnabled(!busy);
}

bool PlanTypeChipPicker::isOpen() const
{
    return m_popover && m_popover->isVisible();
}

QWidget *PlanTypeChipPicker::list() const
{
    // A closed popover is deleted a little later, so m_list can still be set after closing;
    // isOpen() decides instead.
    return isOpen() ? m_list.data() : nullptr;
}

bool PlanTypeChipPicker::chevronShown() const
{
    return m_hover || isOpen();
}

void PlanTypeChipPicker::open()
{
    // button() comes first because it may have to build m_button; a disabled button means busy.
    if (!button() || !m_button->isEnabled() || isOpen())
        return;
    auto *content = new QWidget;
    content->setMinimumWidth(listWidth());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    for (const QString &type : std::as_const(m_types)) {
        QPointer<PlanTypeChipPicker> self = this;
        auto *option = new DayTypeOption(L10n::t(type), m_current && *m_current == type, [self, type] {
            if (!self)
                return;
            // The list closes before the type is handed on, so m_pick runs with no list open.
            if (self->m_popover)
                self->m_popover->close();
            if (self->m_pick)
                self->m_pick(type);
        });
        column->addWidget(option);
    }
    m_list = content;
    m_popover = new Popover(content, this);
    // The popover is gone after closing and m_popover turns null by itself, so each open() builds
    // a new list with the current type marked.
    m_popover->setAttribute(Qt::WA_DeleteOnClose);
    // The pointer may have left the button while the list was open, and then no further Leave
    // event would hide the chevron.
    connect(m_popover, &Popover::closed, this, &PlanTypeChipPicker::refreshChevron);
    m_popover->showBelow(m_button);
    refreshChevron();
}

bool PlanTypeChipPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        m_hover = event->type() == QEvent::Enter;
        refreshChevron();
    }
    return QWidget::eventFilter(watched, event);
}

void PlanTypeChipPicker::refreshChevron()
{
    // Runs once: the place is swapped for the real chevron at the same index, and m_chevronPlace
    // is null afterwards.
    if (!m_chevron && m_chevronPlace && chevronShown()) {
        auto *label = static_cast<QHBoxLayout *>(m_button->layout());
        const int at = label->indexOf(m_chevronPlace);
        // Read before the place is deleted. takeAt() hands the item to the caller, who has to
        // delete it.
        const int size = m_chevronPlace->sizeHint().height();
        delete label->takeAt(at);
        m_chevronPlace = nullptr;
        m_chevron = new RBSymbolView(QStringLiteral("chevron.down"), m_button);
        m_chevron->setSymbolSize(size);
        m_chevron->setColor(RB::secondaryLabel());
        m_chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The row now adds its own spacing of 4 before the chevron, so 4 + 13 takes the same 17
        // that the place took.
        label->insertWidget(at, m_chevron, 0, Qt::AlignVCenter);
        m_chevron->show();
    }
    if (!m_chevron)
        return;
    // Kept in place, only invisible, so that the chip never moves.
    m_chevron->setColorSource([shown = chevronShown()] {
        // shown is fixed when the source is set, so each refresh sets a new one; the colour itself
        // is looked up whenever the source is asked.
        QColor color = RB::secondaryLabel();
        if (!shown)
            color.setAlpha(0);
        return color;
    });
    m_chevron->update();
}
