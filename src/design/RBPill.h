#pragma once

#include "design/RBTone.h"

#include <QtWidgets/QWidget>

class QPainter;

// A small capsule label that shows a state in a tone: soft (tone-coloured text on the tone's
// soft background) or solid (white, or ink on the accent and warning tones, on the tone's
// strong background). An optional symbol precedes the text. It keeps its natural size: it
// never wraps or shrinks its text.
class RBPill : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Soft, Solid };

    RBPill(const QString &text, RBTone tone = RBTone::Neutral, const QString &icon = {},
           Style style = Style::Soft, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    RBTone tone() const { return m_tone; }
    Style style() const { return m_style; }
    void setText(const QString &text);
    void setTone(RBTone tone);

    // Text and background colours for a style and tone.
    QColor foreground() const;
    QColor background() const;
    static QColor foreground(RBTone tone, Style style);
    static QColor background(RBTone tone, Style style);

    // The pill's font, and the capsule drawn without a widget, for rows that paint many pills
    // themselves.
    static QFont pillFont();
    static QSize capsuleSize(const QString &text, const QFont &font, bool withIcon = false);
    static void paintCapsule(QPainter &painter, const QRect &rect, const QString &text, RBTone tone, Style style,
                             const QFont &font, const QString &icon = {}, qreal pixelRatio = 1.0);
    // The capsule as a pill of `widget` draws it: on a selected row, on the list's own ground
    // first, so that its soft fill and its text keep the contrast they have off the selection.
    static void paintCapsuleOn(const QWidget *widget, QPainter &painter, const QRect &rect, const QString &text,
                               RBTone tone, Style style, const QFont &font, const QString &icon = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();

    QString m_text;
    RBTone m_tone;
    QString m_icon;
    Style m_style;
};
