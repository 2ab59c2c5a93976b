#include "design/RBAppStyle.h"

#include "design/RBBands.h"
#include "design/RBKeptPictures.h"
#include "design/RBMenuButton.h"
#include "design/RBSymbol.h"
#include "design/RBTextLine.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

namespace {

// Fusion strokes a field's rounded outline anew at every paint (about a million instructions for
// one search field), and a check box's about a tenth of that. It keeps pictures of its buttons,
// but under the identity of the palette, and every widget has a palette of its own: each button
// of a screen made again drew its bevel anew. These are kept by their colours instead.

// The width of a panel's end in its picture: its rounded corner and the soft pixels around it.
constexpr int keptEnd = 8;

bool keepsPicture(QStyle::PrimitiveElement element, const QStyleOption *option, const QWidget *widget)
{
    if (!option)
        return false;
    switch (element) {
    case QStyle::PE_PanelLineEdit:
        // A field inside a combo or spin box is drawn with its box.
        if (!qstyleoption_cast<const QStyleOptionFrame *>(option))
            return false;
        if (widget && (qobject_cast<const QAbstractSpinBox *>(widget->parentWidget())
                       || qobject_cast<const QComboBox *>(widget->parentWidget())))
            return false;
        break;
    case QStyle::PE_IndicatorCheckBox:
    case QStyle::PE_IndicatorRadioButton:
    case QStyle::PE_PanelButtonCommand:
        break;
    case QStyle::PE_PanelButtonTool:
        // A dock widget's title buttons are drawn their own way.
        if (widget && widget->inherits("QDockWidgetTitleButton"))
            return false;
        break;
    default:
        return false;
    }
    // Only the kinds of option a picture can be drawn from whole.
    switch (option->type) {
    case QStyleOption::SO_Default:
    case QStyleOption::SO_Frame:
    case QStyleOption::SO_Button:
    case QStyleOption::SO_ToolButton:
        break;
    default:
        return false;
    }
    // Every colour plain.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button, QPalette::Highlight})
        if (option->palette.brush(role).style() != Qt::SolidPattern)
            return false;
    return true;
}

QByteArray pictureKey(QStyle::PrimitiveElement element, const QStyleOption *option)
{
    QList<quint64> words{quint64(element),
                         quint64(option->type),
                         quint64(option->version),
                         quint64(option->state.toInt()),
                         quint64(option->direction),
                         quint64(option->palette.currentColorGroup())};
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        words.append(option->palette.color(QPalette::ColorRole(role)).rgba());
    if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option))
        words << quint64(frame->lineWidth) << quint64(frame->midLineWidth) << quint64(frame->features.toInt())
              << quint64(frame->frameShape);
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
        words << quint64(button->features.toInt());
    if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option))
        words << quint64(tool->features.toInt()) << quint64(tool->activeSubControls.toInt())
              << quint64(tool->subControls.toInt()) << quint64(tool->arrowType) << quint64(tool->toolButtonStyle);
    return RBKeptPictures::key(words.constData(), words.size());
}

} // namespace

RBAppStyle::RBAppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void RBAppStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                              const QString &text, QPalette::ColorRole textRole) const
{
    // Fusion sets the pen of the role (enabled or not) and leaves the rest to QPainter::drawText;
    // a mnemonic flag changes nothing in a text without "&".
    constexpr int placing = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
    constexpr int mnemonics = Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    const int other = flags & ~placing & ~mnemonics & ~Qt::TextForceLeftToRight;
    if (text.isEmpty() || other != 0 || ((flags & mnemonics) && text.contains(u'&'))
        || painter->layoutDirection() != Qt::LeftToRight) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QPen saved = painter->pen();
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(textRole), saved.widthF()));
    RBTextLine::draw(*painter, rect, text, Qt::Alignment(flags & placing));
    painter->setPen(saved);
}

int RBAppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void RBAppStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Rich text is only what our code marks as its own (RBText::setOwnRichText).
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->textFormat() == Qt::AutoText)
        label->setTextFormat(Qt::PlainText);
    // A scroll area is no stop of the Tab order: Tab goes to the controls inside it, which it
    // scrolls into sight, and a click still gives it the keyboard for scrolling. As a stop it
    // was an unnamed container between the controls.
    if (auto *scroll = qobject_cast<QScrollArea *>(widget); scroll && (scroll->focusPolicy() & Qt::TabFocus))
        scroll->setFocusPolicy(Qt::ClickFocus);
}

QColor RBAppStyle::darkIndicatorGround()
{
    return QColor(0xD8, 0xD8, 0xDE);
}

void RBAppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const bool indicator = element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton
        || element == PE_IndicatorItemViewItemCheck;
    const bool dark = option && option->palette.color(QPalette::Window).lightness() < 128;
    if (!indicator || !dark) {
        drawKept(element, option, painter, widget);
        return;
    }
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
        QStyleOptionButton copy(*button);
        copy.palette.setColor(QPalette::Window, darkIndicatorGround());
        drawKept(element, &copy, painter, widget);
    } else if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
        QStyleOptionViewItem copy(*item);
        copy.palette.setColor(QPalette::Window, darkIndicatorGround());
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
    } else {
        QStyleOption copy(*option);
        copy.palette.setColor(QPalette::Window, darkIndicatorGround());
        drawKept(element, &copy, painter, widget);
    }
}

void RBAppStyle::drawKept(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                          const QWidget *widget) const
{
    if (!keepsPicture(element, option, widget) || !RBKeptPictures::fits(*painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Panels and bevels are alike along their middle; boxes are kept whole.
    const bool box = element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton;
    RBKeptPictures::draw(*painter, option->rect, pictureKey(element, option), box ? 0 : keptEnd,
                         [&](QPainter &onPicture, const QRect &at) {
                             auto drawAt = [&](auto copy) {
                                 copy.rect = at;
                                 QProxyStyle::drawPrimitive(element, &copy, &onPicture, widget);
                             };
                             if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option))
                                 drawAt(QStyleOptionFrame(*frame));
                             else if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
                                 drawAt(QStyleOptionButton(*button));
                             else if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option))
                                 drawAt(QStyleOptionToolButton(*tool));
                             else
                                 drawAt(QStyleOption(*option));
                         });
}

void RBAppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (control == CC_ToolButton) {
        // A menu button made by RBMenuButton draws as one without a menu.
        const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        if (tool && (tool->features & QStyleOptionToolButton::HasMenu)
            && !(tool->features & QStyleOptionToolButton::MenuButtonPopup) && RBMenuButton::drawsNoArrow(widget)) {
            QStyleOptionToolButton plain(*tool);
            plain.features &= ~QStyleOptionToolButton::HasMenu;
            QProxyStyle::drawComplexControl(control, &plain, painter, widget);
            return;
        }
    }
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QPalette &palette = bar->palette;
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    painter->fillRect(bar->rect, palette.color(QPalette::Window));

    // The step arrows keep their place (and their clicks), drawn small and plain.
    QStyleOption arrow(*bar);
    arrow.state &= ~(State_Sunken | State_MouseOver);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    for (const auto &[sub, element] : {std::pair{SC_ScrollBarSubLine, horizontal ? PE_IndicatorArrowLeft : PE_IndicatorArrowUp},
                                       std::pair{SC_ScrollBarAddLine, horizontal ? PE_IndicatorArrowRight : PE_IndicatorArrowDown}}) {
        arrow.rect = subControlRect(CC_ScrollBar, bar, sub, widget).adjusted(3, 3, -3, -3);
        if (arrow.rect.isValid())
            QProxyStyle::drawPrimitive(element, &arrow, painter, widget);
    }

    // The thumb: a rounded bar inset from the track, darker while pressed or hovered.
    const QRect slider = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    if (!slider.isValid() || bar->minimum == bar->maximum)
        return;
    const int inset = 3;
    const QRectF thumb = QRectF(slider).adjusted(horizontal ? 1 : inset, horizontal ? inset : 1, horizontal ? -1 : -inset,
                                                 horizontal ? -inset : -1);
    const bool active = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & (State_Sunken | State_MouseOver));
    QColor colour = palette.color(QPalette::WindowText);
    colour.setAlphaF(active ? 0.55 : (dark ? 0.35 : 0.3));
    // Its straight middle is a plain fill: a long page's thumb painted in bands repaints the
    // whole rounded outline once per band.
    RBBands::fillRoundedRect(*painter, thumb, std::min(thumb.width(), thumb.height()) / 2, colour);
}

QIcon RBAppStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return RBSymbol::icon(QStringLiteral("chevron.right.2"));
    case SP_ToolBarVerticalExtensionButton:
        return RBSymbol::icon(QStringLiteral("chevron.down.2"));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}
