#pragma once

#include "design/RBTone.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

#include <functional>

class RBDynamicColor;

// A control of a routing row drawn in its place until it is first used. A long table has a
// day-type picker, place buttons and an "Add place" button on every day, and few of them are
// ever touched: the stand-in paints what the control shows, stands in the control's place in
// the Tab order and is read out with the control's name and tool tip. The control itself is
// made the first time the stand-in gets the keyboard focus, the pointer, a click or a key, or
// when code asks for it (control()); it takes the stand-in's place in the layout and in the
// Tab order, gets the focus the stand-in had, and the stand-in goes.
class PlanStandIn : public QPushButton {
    Q_OBJECT

public:
    // Makes the control as a child of the stand-in's parent, set up as it is to stay; the
    // stand-in then puts it in its own place and shows it as the stand-in shows.
    using Make = std::function<QWidget *()>;

    // A symbol and a text side by side from the left, in a font and a colour: a bare button.
    static PlanStandIn *bare(const QString &symbol, const QString &text, const QFont &font, const RBDynamicColor &color,
                             const QString &toolTip, Make make, QWidget *parent);
    // A symbol alone in the secondary colour, drawn as an auto-raised tool button, named by
    // its tool tip.
    static PlanStandIn *symbol(const QString &symbol, int symbolSize, const QString &toolTip, Make make,
                               QWidget *parent);
    // The chip of a day type (the service's key) with the room `after` it, read out as `name`.
    static PlanStandIn *chip(const QString &type, const QSize &after, const QString &name, const QString &toolTip,
                             Make make, QWidget *parent);

    // The control, made now if it was not yet (then the stand-in goes).
    QWidget *control();
    bool isMade() const { return m_control != nullptr; }

    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Kind { Bare, Symbol, Chip };
    PlanStandIn(Kind kind, const QString &toolTip, Make make, QWidget *parent);
    // Made by a click or a key: the control gets the click.
    void clickControl();

    Kind m_kind;
    Make m_make;
    QPointer<QWidget> m_control;
    QSize m_size;
    QString m_symbol;
    QString m_text; // the bare button's text, the chip's shown type
    const RBDynamicColor *m_color = nullptr;
    int m_symbolSize = 0;
    RBTone m_tone;
    QSize m_chipSize;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
};
