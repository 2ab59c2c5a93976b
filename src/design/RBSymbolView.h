#pragma once

#include "design/RBDynamicColor.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

// One symbol drawn at a size in a colour, as a widget: the icon part of labels, list icons,
// messages and buttons. The colour is asked for at every paint, so a symbol in a token colour
// follows the colour mode by itself. A symbol with the application's own drawing carries
// that drawing's accessibility label; a theme icon carries the symbol name's.
class RBSymbolView : public QWidget
{
    Q_OBJECT
public:
    using ColorSource = std::function<QColor()>;

    explicit RBSymbolView(const QString &name = {}, QWidget *parent = nullptr);

    void setName(const QString &name);
    QString name() const { return m_name; }

    // Edge length of the symbol in logical pixels.
    void setSymbolSize(int size);
    int symbolSize() const { return m_size; }

    void setColor(const RBDynamicColor &color);
    void setColor(const QColor &color);
    void setColorSource(ColorSource source);
    QColor color() const;

    // The view's fixed width (the symbol centred in it), or its natural width when unset.
    void setFrameWidth(std::optional<int> width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    int m_size = 15;
    std::optional<int> m_frameWidth;
    ColorSource m_color;
};
