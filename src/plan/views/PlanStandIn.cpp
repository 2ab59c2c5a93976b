#include "plan/views/PlanStandIn.h"

#include "core/L10n.h"
#include "design/TypeChip.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "plan/views/PlanBareButton.h"

#include <QtCore/QHash>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QToolButton>

namespace {

// What an auto-raised tool button with a symbol of this size asks for, as the application's
// style measures it: measured on one such button the first time, then remembered.
QSize symbolButtonSize(int symbolSize)
{
    static QHash<int, QSize> sizes;
    if (const auto known = sizes.constFind(symbolSize); known != sizes.constEnd())
        return *known;
    QToolButton probe;
    probe.setAutoRaise(true);
    probe.setIconSize(QSize(symbolSize, symbolSize));
    const QSize size = probe.sizeHint();
    sizes.insert(symbolSize, size);
    return size;
}

} // namespace

PlanStandIn::PlanStandIn(Kind kind, const QString &toolTip, Make make, QWidget *parent)
    : QPushButton(parent), m_kind(kind), m_make(std::move(make))
{
    setFlat(true);
    setAutoDefault(false);
    setToolTip(toolTip);
    connect(this, &QPushButton::clicked, this, &PlanStandIn::clickControl);
}

PlanStandIn *PlanStandIn::bare(const QString &symbol, const QString &text, const QFont &font,
                               const RBDynamicColor &color, const QString &toolTip, Make make, QWidget *parent)
{
    auto *standIn = new PlanStandIn(Kind::Bare, toolTip, std::move(make), parent);
    standIn->setStyle(PlanBareButton::bareStyle());
    standIn->setFont(font);
    standIn->setText(text);
    standIn->m_symbol = symbol;
    standIn->m_color = &color;
    standIn->m_size = PlanBareButton::contentSize(font, standIn->iconSize(), text);
    return standIn;
}

PlanStandIn *PlanStandIn::symbol(const QString &symbol, int symbolSize, const QString &toolTip, Make make,
                                 QWidget *parent)
{
    auto *standIn = new PlanStandIn(Kind::Symbol, toolTip, std::move(make), parent);
    // Tab alone gives this kind the focus; a pointer press does not, so its click arrives without
    // a focus event before it.
    standIn->setFocusPolicy(Qt::TabFocus);
    standIn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    standIn->setAccessibleName(toolTip);
    standIn->m_symbol = symbol;
    standIn->m_symbolSize = symbolSize;
    standIn->m_color = &RB::secondaryLabel();
    standIn->m_size = symbolButtonSize(symbolSize);
    return standIn;
}

PlanStandIn *PlanStandIn::chip(const QString &type, const QSize &after, const QString &name, const QString &toolTip,
                               Make make, QWidget *parent)
{
    auto *standIn = new PlanStandIn(Kind::Chip, toolTip, std::move(make), parent);
    standIn->setStyle(PlanBareButton::bareStyle());
    standIn->setAccessibleName(name);
    standIn->m_text = L10n::t(type);
    standIn->m_tone = TypeChip::tone(type);
    const QSize capsule = RBPill::capsuleSize(standIn->m_text, RBPill::pillFont());
    // The room for `after` is added beside the capsule and the taller of the two sets the height:
    // a 60x20 capsule with 24x16 after it asks for 84x20.
    standIn->m_size = QSize(capsule.width() + after.width(), std::max(capsule.height(), after.height()));
    standIn->m_chipSize = capsule;
    return standIn;
}

QWidget *PlanStandIn::control()
{
    if (m_control || !m_make)
        return m_control;
    // The maker leaves the member before it runs, so a nested call of control() during make()
    // finds nothing to run and returns null instead of making a second widget.
    const Make make = std::move(m_make);
    m_make = nullptr;
    QWidget *made = make();
    m_control = made;
    if (!made)
        return nullptr;
    RBAccessible::passName(this, made);
    // In the stand-in's place: in the layout, on screen and in the Tab order.
    if (QLayout *layout = parentWidget() ? parentWidget()->layout() : nullptr)
        delete layout->replaceWidget(this, made);
    made->setGeometry(geometry());
    if (!made->testAttribute(Qt::WA_WState_ExplicitShowHide))
        made->setVisible(!isHidden());
    if (focusPolicy() != Qt::NoFocus && made->focusPolicy() != Qt::NoFocus)
        QWidget::setTabOrder(this, made);
    // The focus moves before hide(), since hiding the focused widget would make Qt pass the focus
    // on to another one.
    if (hasFocus())
        made->setFocus(m_focusReason);
    hide();
    deleteLater();
    return made;
}

void PlanStandIn::clickControl()
{
    // A null result or a control that is no button gets no click.
    if (auto *button = qobject_cast<QAbstractButton *>(control()))
        button->click();
}

void PlanStandIn::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    // A press of the pointer gives the focus before its click, which makes the control.
    if (event->reason() == Qt::MouseFocusReason)
        return;
    // Kept for control(), which hands it to setFocus(), so a focus that came by Tab reaches the
    // control as a Tab focus.
    m_focusReason = event->reason();
    control();
}

void PlanStandIn::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    // Pointed at: made for the control's own look under the pointer, once this event is
    // through; not while the stand-in is held down, whose click makes it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isDown())
                control();
        },
        Qt::QueuedConnection);
}

void PlanStandIn::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        // The control takes the key, and the focus with it.
        m_focusReason = Qt::OtherFocusReason;
        // Only the press is forwarded. With Space, the release then goes straight to the control,
        // because control() has already moved the focus there. Without a control the key falls
        // through to the push button's own handling.
        if (QWidget *made = control()) {
            QCoreApplication::sendEvent(made, event);
            return;
        }
        break;
    default: break;
    }
    QPushButton::keyPressEvent(event);
}

void PlanStandIn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    switch (m_kind) {
    case Kind::Bare: {
        QStyleOptionButton option;
        initStyleOption(&option);
        option.icon = RBSymbol::icon(m_symbol, *m_color);
        option.palette = RBWidgets::withForeground(option.palette, *m_color); // as the button is given it
        PlanBareButton::paint(this, painter, option, Qt::AlignLeft);
        break;
    }
    case Kind::Chip: {
        // Centred in height and flush left, leaving the `after` room free on the right: a capsule
        // 20 high in a widget 30 high starts at y = 5.
        const QRect capsule(0, (height() - m_chipSize.height()) / 2, m_chipSize.width(), m_chipSize.height());
        RBPill::paintCapsuleOn(this, painter, capsule, m_text, m_tone, RBPill::Style::Soft, RBPill::pillFont());
        QStyleOptionButton option;
        initStyleOption(&option);
        PlanBareButton::paint(this, painter, option, Qt::AlignHCenter); // the focus mark
        break;
    }
    case Kind::Symbol: {
        // Filled by hand, because a QPushButton can only initialise the option of a push button,
        // and the style needs a tool button's option here.
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.subControls = QStyle::SC_ToolButton;
        option.activeSubControls = QStyle::SC_None;
        option.features = QStyleOptionToolButton::None;
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        option.arrowType = Qt::NoArrow;
        option.state |= QStyle::State_AutoRaise;
        if (isDown())
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        option.icon = RBSymbol::icon(m_symbol, *m_color);
        option.iconSize = QSize(m_symbolSize, m_symbolSize);
        option.font = font();
        // Drawn by the application's style, the same one that measured the size in
        // symbolButtonSize().
        QApplication::style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
        break;
    }
    }
}
