#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// One line of text that shrinks its font (down to a smallest factor) before it truncates when
// it does not fit its width: the values of statistic tiles.
class RBFitLabel : public QWidget
{
    Q_OBJECT
public:
    explicit RBFitLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    // Smallest size as a factor of the font (0.7: down to 70 %).
    void setMinimumScale(qreal factor);
    void setColorSource(std::function<QColor()> source);
    // Draws the text see-through (a dimmed line) without an effect layer of its own.
    void setOpacity(qreal opacity);
    qreal opacity() const { return m_opacity; }

    // The font size the text is drawn at for a width, as a factor of the widget's font.
    qreal fitFactor(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The text's width at the widget's font, measured once for each text and font.
    qreal naturalWidth() const;

    QString m_text;
    mutable qreal m_natural = -1;
    qreal m_minimumScale = 0.7;
    qreal m_opacity = 1.0;
    std::function<QColor()> m_color;
};
