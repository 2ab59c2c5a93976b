#pragma once

#include "design/RBDynamicColor.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

// One symbol drawn at a size in a colour, as a widget: the icon part of labels, list icons,
// messages and buttons. The colour is asked for at every paint, so a symbol in a token colour
// follows the colour mode by itself.
//
// Readers hear the symbol as an image named by the label its place gives it (the widget's
// accessible name, "Private", "Tour admin") or else by the symbol table's label ("plus" →
// "Add"). A symbol with neither, or marked as decoration, is left out of what readers get: its
// name would only say what it looks like.
class RBSymbolView : public QWidget
{
    Q_OBJECT
public:
    using ColorSource = std::function<QColor()>;

    explicit RBSymbolView(const QString &name = {}, QWidget *parent = nullptr);

    void setName(const QString &name);
    QString name() const { return m_name; }

    // The symbol only decorates a text beside it that already says what it means: readers
    // skip it even when the symbol table has a label for it.
    void setDecorative(bool decorative);
    bool isDecorative() const { return m_decorative; }
    // What a reader hears: the label given at the place of use, else the symbol table's;
    // empty for a decoration and for a symbol without a label.
    QString spokenLabel() const;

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
    bool m_decorative = false;
    int m_size = 15;
    std::optional<int> m_frameWidth;
    ColorSource m_color;
};
