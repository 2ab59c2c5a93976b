/*
 * Paints a number centred in a capsule and gives the same number to screen readers, in words where
 * a meaning is set. A new count changes the spoken name, the size and the picture; a new meaning
 * changes only the name, and a new look only font, size and picture.
 */
#include "design/RBCountBadge.h"

#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBTextLine.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

RBCountBadge::RBCountBadge(int count, QWidget *parent) : QWidget(parent), m_count(count)
{
    RBAccessible::install();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(spokenText());
    connect(&AppLook::shared(), &AppLook::changed, this, &RBCountBadge::applyLook);
    applyLook();
}

void RBCountBadge::setCount(int count)
{
    m_count = count;
    setAccessibleName(spokenText());
    updateGeometry();
    update();
}

void RBCountBadge::setMeaning(const QString &english)
{
    m_meaning = english;
    setAccessibleName(spokenText());
}

QString RBCountBadge::spokenText() const
{
    const QString count = QString::number(m_count);
    if (m_meaning.isEmpty())
        return count;
    // The placeholder is filled after the lookup, so one translation serves every count: "{n}
    // unread" with 3 becomes "3 unread".
    return L10n::t(m_meaning).replace(QStringLiteral("{n}"), count);
}

void RBCountBadge::applyLook()
{
    setFont(Fs::weighted(Fs::caption(), QFont::Bold));
    updateGeometry();
    update();
}

QSize RBCountBadge::sizeHint() const
{
    const QFontMetrics fm(font());
    // The extra 12 leaves 6 pixels on each side of the digits, the extra 2 one pixel above and
    // below.
    return QSize(fm.horizontalAdvance(QString::number(m_count)) + 12, fm.height() + 2);
}

void RBCountBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.fillPath(capsule, RB::brandMint());
    p.setPen(RB::brandInk());
    p.setFont(font());
    RBTextLine::draw(p, rect(), QString::number(m_count), Qt::AlignCenter);
}
