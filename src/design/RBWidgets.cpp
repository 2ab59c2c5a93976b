#include "design/RBWidgets.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QResizeEvent>

#include <QtGui/QTextDocument>

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include "design/AppLook.h"
#include "design/RBDynamicColor.h"
#include "design/RBLineLabel.h"
#include "design/RBWrapLabel.h"

namespace RBWidgets {

namespace {

void applyForeground(QWidget *widget, const QColor &color)
{
    // A widget already in that colour (a tab bar's labels coloured again at each change of
    // place) is left as it is: setting the same palette still resolves it against the parent's.
    const QPalette &now = widget->palette();
    const QPalette wanted = withForeground(now, color);
    if (widget->testAttribute(Qt::WA_SetPalette) && wanted == now && wanted.resolveMask() == now.resolveMask())
        return;
    widget->setPalette(wanted);
}

// The token each widget coloured with one follows (null: a colour of its own since): one
// table answers the look's change for all of them, rather than a connection and two
// properties each (a screen has hundreds of such labels; a property is found by its name
// among all of the class's).
QHash<const QWidget *, const RBDynamicColor *> &followed()
{
    static QHash<const QWidget *, const RBDynamicColor *> tokens;
    return tokens;
}

} // namespace

QPalette withForeground(QPalette palette, const QColor &color)
{
    // The widgets of a screen take a handful of colours on a handful of palettes: the last few
    // made are given again, which also lets the widgets share their palettes' data.
    struct Made {
        QPalette from;
        QColor color;
        QPalette made;
    };
    static QList<Made> lately;
    for (qsizetype i = 0; i < lately.size(); ++i) {
        const QPalette &from = lately.at(i).from;
        // The same colours, the same roles of its own (a palette's equality looks at colours
        // only) and the same group in use.
        if (lately.at(i).color == color && from == palette && from.resolveMask() == palette.resolveMask()
            && from.currentColorGroup() == palette.currentColorGroup()) {
            if (i > 0)
                lately.move(i, 0);
            return lately.constFirst().made;
        }
    }
    const QPalette from = palette;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    QColor disabled = color;
    disabled.setAlphaF(color.alphaF() * 0.45f);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    lately.prepend({from, color, palette});
    if (lately.size() > 8)
        lately.removeLast();
    return palette;
}

void setForeground(QWidget *widget, const QColor &color)
{
    auto &tokens = followed();
    if (const auto found = tokens.find(widget); found != tokens.end())
        *found = nullptr;
    applyForeground(widget, color);
}

void setForeground(QWidget *widget, const RBDynamicColor &color)
{
    // A colour of the design's tokens follows the appearance: the widget takes the token's
    // other tone when light and dark mode change, also where no applyLook() of its own runs.
    applyForeground(widget, color);
    auto &tokens = followed();
    static const QMetaObject::Connection told = QObject::connect(&AppLook::shared(), &AppLook::changed, [] {
        // A follower's own look may colour others anew: only those known now are told.
        const QList<const QWidget *> now = followed().keys();
        for (const QWidget *widget : now) {
            if (const RBDynamicColor *token = followed().value(widget))
                applyForeground(const_cast<QWidget *>(widget), *token);
        }
    });
    Q_UNUSED(told);
    if (const auto found = tokens.find(widget); found != tokens.end()) {
        *found = &color;
        return;
    }
    tokens.insert(widget, &color);
    QObject::connect(widget, &QObject::destroyed, [widget] { followed().remove(widget); });
}

void setShown(QWidget *part, bool shown)
{
    if (shown && !part->testAttribute(Qt::WA_WState_ExplicitShowHide) && part->parentWidget()
        && !part->parentWidget()->isVisible())
        return;
    part->setVisible(shown);
}

QColor foreground(const QWidget *widget)
{
    return widget->palette().color(widget->foregroundRole());
}

QString shownPage(const QStackedLayout *pages, std::initializer_list<std::pair<const QWidget *, const char *>> named,
                  const char *otherwise)
{
    const QWidget *current = pages->currentWidget();
    for (const auto &[page, name] : named) {
        if (current == page)
            return QString::fromLatin1(name);
    }
    return QString::fromLatin1(otherwise);
}

QLabel *textLabel(const QString &text, bool wrap, QWidget *parent)
{
    if (wrap)
        return new RBWrapLabel(text, parent);
    return new RBLineLabel(text, parent);
}

void setOpacity(QWidget *widget, qreal opacity)
{
    if (opacity >= 1.0) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

void retire(QWidget *widget)
{
    if (!widget)
        return;
    // A holder that is never shown has no backing store, so nothing is repainted when the
    // retired widget is finally deleted under it.
    static QPointer<QWidget> holder;
    if (!holder) {
        holder = new QWidget;
        holder->setObjectName(QStringLiteral("retiredWidgets"));
    }
    markRetired(widget);
    widget->hide();
    QWidget *was = widget->parentWidget();
    if (was == holder)
        return; // retired before: the sweep deletes it
    widget->setParent(holder);
    // It never outlives what it was part of: a retired row still hears the models its screen
    // followed, and answering them after that screen is gone would reach what went with it.
    if (was)
        QObject::connect(was, &QObject::destroyed, widget, [widget] { delete widget; });
    // Deleted once the window has painted what replaced them: deleting a day's worth of cards
    // first only kept the new sheet off the screen for as long.
    static QPointer<QTimer> sweep;
    if (!sweep) {
        sweep = new QTimer(holder);
        sweep->setObjectName(QStringLiteral("retiredWidgetsSweep"));
        sweep->setSingleShot(true);
        sweep->setInterval(100);
        QObject::connect(sweep, &QTimer::timeout, holder, [] {
            for (QWidget *retired : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                retired->deleteLater();
        });
    }
    if (!sweep->isActive())
        sweep->start();
}

namespace {
constexpr char retiredProperty[] = "rbRetired";
} // namespace

void markRetired(QWidget *widget)
{
    if (widget)
        widget->setProperty(retiredProperty, true);
}

QVariant mark(const QObject *object, const char *name)
{
    if (!object)
        return {};
    const QList<QByteArray> marks = object->dynamicPropertyNames();
    for (const QByteArray &set : marks) {
        if (set == name)
            return object->property(name);
    }
    return {};
}

bool isRetired(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(retiredProperty).toBool())
            return true;
    }
    return false;
}

} // namespace RBWidgets

void RBWidgets::setPlainToolTip(QWidget *widget, const QString &text)
{
    // The application's style shows every tooltip as plain text, line breaks kept.
    widget->setToolTip(text);
}

void RBWidgets::stackWithDividers(QBoxLayout *column, const QList<QWidget *> &rows, QList<QWidget *> &dividers,
                                   const std::function<QWidget *()> &makeDivider)
{
    const qsizetype wanted = std::max<qsizetype>(0, rows.size() - 1);
    while (dividers.size() < wanted)
        dividers.append(makeDivider());
    while (dividers.size() > wanted)
        retire(dividers.takeLast());
    bool same = column->count() == rows.size() + wanted;
    for (int i = 0; same && i < column->count(); ++i)
        same = column->itemAt(i)->widget() == (i % 2 == 0 ? rows.at(i / 2) : dividers.at(i / 2));
    if (same)
        return;
    while (QLayoutItem *item = column->takeAt(0))
        delete item;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            column->addWidget(dividers.at(i - 1));
        column->addWidget(rows.at(i));
    }
}

namespace {

class ClearOnUse : public QObject {
public:
    ClearOnUse(QLineEdit *field, std::function<void(QToolButton *)> made)
        : QObject(field), m_field(field), m_made(std::move(made))
    {
        connect(field, &QLineEdit::textChanged, this, &ClearOnUse::enable);
    }

    void enable()
    {
        if (m_done)
            return;
        m_done = true;
        disconnect(m_field, nullptr, this, nullptr);
        m_field->setClearButtonEnabled(true);
        if (m_made) {
            for (QToolButton *button : m_field->findChildren<QToolButton *>())
                m_made(button);
        }
        deleteLater();
    }

private:
    QLineEdit *m_field;
    std::function<void(QToolButton *)> m_made;
    bool m_done = false;
};

// See scrollBarAhead.
class ScrollBarAhead : public QObject {
public:
    explicit ScrollBarAhead(QScrollArea *area) : QObject(area), m_area(area) { area->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        QWidget *page = m_area->widget();
        if (event->type() != QEvent::Resize || !page || !page->hasHeightForWidth()
            || m_area->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
            return false;
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        QScrollBar *bar = m_area->verticalScrollBar();
        const int frame = 2 * m_area->frameWidth();
        const int width = size.width() - frame - m_area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
        const int height = size.height() - frame;
        if (width > 0 && height > 0)
            bar->setRange(0, std::max(0, page->heightForWidth(width) - height));
        return false;
    }

private:
    QScrollArea *m_area;
};

} // namespace

namespace RBWidgets {

void scrollBarAhead(QScrollArea *area)
{
    new ScrollBarAhead(area);
}

void clearButtonOnUse(QLineEdit *field, std::function<void(QToolButton *)> made)
{
    auto *watch = new ClearOnUse(field, std::move(made));
    if (!field->text().isEmpty())
        watch->enable();
}

} // namespace RBWidgets
