/*
 * Keeps one colour, paints it as a swatch over the tool button and replaces it with the one chosen
 * in the dialog.
 */
#include "company/views/CompanyColorButton.h"

#include "design/FileDialogs.h"
#include "core/L10n.h"
#include "design/RB.h"

#include <QtGui/QPainter>

CompanyColorButton::CompanyColorButton(const QColor &color, QWidget *parent) : QToolButton(parent), m_color(color)
{
    setToolTip(L10n::t("Colour"));
    setAccessibleName(L10n::t("Colour"));
    setFixedSize(28, 22);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] {
        FileDialogs::chooseColor(this, m_color, L10n::t("Colour"), this, [this](const QColor &chosen) {
            // The colour is stored before the signal, so a listener that reads color() gets the
            // new one.
            setColor(chosen);
            emit colorChosen(chosen);
        });
    });
}

void CompanyColorButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void CompanyColorButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(RB::stroke()), 1));
    painter.setBrush(m_color);
    // The half pixels centre the 1-pixel outline on whole pixels: a 28 by 22 button gets a 21 by
    // 15 swatch.
    painter.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 4, 4);
}
