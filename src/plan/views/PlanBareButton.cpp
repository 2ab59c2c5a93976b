#include "plan/views/PlanBareButton.h"

#include <QtCore/QHash>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStylePainter>

namespace {

// Between the symbol and the text, as QPushButton measures it.
constexpr int iconSpacing = 4;

// What a bare button's content size follows.
struct ContentKey {
    QFont font;
    QSize symbol;
    QString text;
    bool operator==(const ContentKey &other) const
    {
        return symbol == other.symbol && text == other.text && font == other.font;
    }
};

size_t qHash(const ContentKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.symbol.width(), key.symbol.height(), key.text);
}

// Measures a bare button as its content alone, as it is drawn: whoever asks the style how wide
// the button must be for its text is told the text's width, not that of a framed button.
class BareButtonStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (type == CT_PushButton)
            return size;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

} // namespace

QStyle *PlanBareButton::bareStyle()
{
    static QStyle *style = new BareButtonStyle; // shared by every bare button for the whole run
    return style;
}

PlanBareButton::PlanBareButton(const QString &text, Qt::Alignment alignment, QWidget *parent)
    : QPushButton(text, parent), m_alignment(alignment)
{
    setFlat(true);
    setStyle(bareStyle());
}

PlanBareButton::PlanBareButton(const QIcon &icon, const QString &text, Qt::Alignment alignment, QWidget *parent)
    : QPushButton(icon, text, parent), m_alignment(alignment)
{
    setFlat(true);
    setStyle(bareStyle());
}

QSize PlanBareButton::sizeHint() const
{
    ensurePolished();
    return contentSize(font(), icon().isNull() ? QSize() : iconSize(), text());
}

QSize PlanBareButton::contentSize(const QFont &font, const QSize &symbol, const QString &text)
{
    // A few thousand sizes at most: the dates of the tours visited and a few titles. Found by
    // the font itself (its key, a text made of all its properties, costs more to make than
    // most lookups save).
    static QHash<ContentKey, QSize> measured;
    ContentKey key{font, symbol.isEmpty() ? QSize() : symbol, text};
    if (const auto known = measured.constFind(key); known != measured.constEnd())
        return *known;
    if (measured.size() >= 4000)
        measured.clear();
    const QFontMetrics metrics(font);
    int width = 0;
    int height = 0;
    if (!symbol.isEmpty()) {
        width += symbol.width() + iconSpacing;
        height = symbol.height();
    }
    const bool empty = text.isEmpty();
    // A button without text is as tall as a line of it.
    const QSize line = metrics.size(Qt::TextShowMnemonic, empty ? QStringLiteral("XXXX") : text);
    if (!empty || !width)
        width += line.width();
    if (!empty || !height)
        height = std::max(height, line.height());
    measured.insert(std::move(key), QSize(width, height));
    return QSize(width, height);
}

void PlanBareButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    paint(this, painter, option, m_alignment);
}

void PlanBareButton::paint(const QWidget *widget, QPainter &painter, const QStyleOptionButton &option,
                           Qt::Alignment alignment)
{
    const QStyle *style = widget->style();
    QRect textRect = widget->rect();
    int flags = Qt::TextShowMnemonic | Qt::AlignVCenter;
    if (!style->styleHint(QStyle::SH_UnderlineShortcut, &option, widget))
        flags |= Qt::TextHideMnemonic;
    const bool down = option.state & (QStyle::State_On | QStyle::State_Sunken);
    const QPoint shift = down ? QPoint(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, widget),
                                       style->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, widget))
                              : QPoint();
    if (!option.icon.isNull()) {
        // The symbol first, then the text beside it.
        QIcon::Mode mode = option.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled;
        if (mode == QIcon::Normal && option.state & QStyle::State_HasFocus)
            mode = QIcon::Active;
        const QPixmap pixmap = option.icon.pixmap(option.iconSize, widget->devicePixelRatio(), mode,
                                                  option.state & QStyle::State_On ? QIcon::On : QIcon::Off);
        const QSize size = pixmap.deviceIndependentSize().toSize();
        QRect iconRect(textRect.x(), textRect.y() + (textRect.height() - size.height()) / 2, size.width(), size.height());
        iconRect = QStyle::visualRect(option.direction, textRect, iconRect);
        if (option.direction == Qt::RightToLeft)
            textRect.setRight(iconRect.left() - iconSpacing);
        else
            textRect.setLeft(iconRect.left() + iconRect.width() + iconSpacing);
        painter.drawPixmap(iconRect.translated(shift), pixmap);
        flags |= Qt::AlignLeft;
    } else {
        flags |= int(alignment & Qt::AlignHorizontal_Mask);
    }
    // The text through the application's style, which draws a plain line from the line shaped
    // once for the run (the bare style's base would shape it anew at every paint), in the same
    // pixels.
    if (!option.text.isEmpty())
        QApplication::style()->drawItemText(&painter, textRect.translated(shift), flags, option.palette,
                                            option.state & QStyle::State_Enabled, option.text, QPalette::ButtonText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = widget->rect();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
    }
}
