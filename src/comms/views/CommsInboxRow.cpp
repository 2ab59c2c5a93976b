/*
 * Builds the widget for one notification in a list and later changes it in place. The constructor
 * lays out the labels from a copy of the item, and update writes a changed item into those same
 * labels. Update never reshapes the row: when the kind differs or a body comes or goes it refuses,
 * and the caller has to make a new row. The title's weight and the dot follow the stored item's
 * read mark, so the new item must be stored before showRead runs.
 */
#include "comms/views/CommsInboxRow.h"

#include "comms/CommsKind.h"
#include "comms/views/CommsElidedLabel.h"
#include "design/CommsLook.h"
#include "comms/views/CommsKindIcon.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBDot.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

class UnreadDot : public RBDot {
public:
    explicit UnreadDot(QWidget *parent) : RBDot([] { return QColor(RB::accent()); }, Fs::scaled(7, 8), parent)
    {
        setToolTip(L10n::t("Unread"));
        setAccessibleName(L10n::t("Unread"));
    }
};

QLabel *elided(const QString &text, QWidget *parent)
{
    return new CommsElidedLabel(text, parent);
}

} // namespace

// A body of three lines, "a", "b" and "c", shows "a" on the first line and "b c" on the second,
// because the last line takes the rest with its breaks turned into spaces.
QLabel *CommsInboxRow::bodyLabel(const QString &text, QWidget *parent)
{
    // At most two lines, the second shortened with "…": narrow lists wrap the body instead
    // of widening the row, and a long body never runs over its neighbours.
    auto *body = new CommsElidedLabel(text, parent, 2);
    body->setObjectName(QStringLiteral("body"));
    CommsLook::font(body, &Fs::callout);
    CommsLook::tint(body, RB::secondaryLabel());
    return body;
}

QVBoxLayout *CommsInboxRow::textColumn(QWidget *row, const QString &kind)
{
    auto *line = RBBox::row(row, 10, {0, 4, 0, 4});
    // Aligned to the top, so the symbol stays beside the title when the body wraps onto a second
    // line.
    line->addWidget(new CommsKindIcon(kind, std::nullopt, row), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    line->addLayout(column, 1);
    return column;
}

CommsInboxRow::CommsInboxRow(const CommsItem &item, QWidget *parent) : QWidget(parent), m_item(item)
{
    QVBoxLayout *column = textColumn(this, item.kind);
    m_titleLine = new QHBoxLayout;
    m_titleLine->setSpacing(6);
    m_title = elided(item.displayTitle(), this);
    m_titleLine->addWidget(m_title, 1);
    column->addLayout(m_titleLine);
    // A missing body and an empty one both leave m_body null; update compares against that to tell
    // whether the shape changed.
    if (item.body && !item.body->isEmpty()) {
        m_body = CommsInboxRow::bodyLabel(*item.body, this);
        column->addWidget(m_body);
    }
    m_meta = elided(item.meta(), this);
    CommsLook::font(m_meta, &Fs::caption);
    CommsLook::tint(m_meta, RB::secondaryLabel());
    column->addWidget(m_meta);
    showRead();

    // Readers hear the title, then whether it is unread, its kind, the body and when and from
    // where it came.
    RBAccessible::setRow(this, [this] {
        return RBAccessible::Row{m_item.displayTitle(),
                                 {CommsKind::label(m_item.kind), m_item.body.value_or(QString()), m_item.meta()},
                                 !m_item.read};
    });
}

QString CommsInboxRow::content(const CommsItem &item)
{
    // The separator U+001F keeps the fields apart: title "ab" with body "c" gives another string
    // than title "a" with body "bc".
    return QStringList{item.kind, item.displayTitle(), item.body.value_or(QString()), item.meta(),
                       item.read ? QStringLiteral("read") : QStringLiteral("unread"), CommsKind::label(item.kind)}
        .join(QChar(0x1f));
}

bool CommsInboxRow::update(const CommsItem &item)
{
    const bool hasBody = item.body && !item.body->isEmpty();
    if (item.kind != m_item.kind || hasBody != (m_body != nullptr))
        return false;
    if (item == m_item)
        return true;
    // Taken before m_item is overwritten, otherwise the comparison below would find no change of
    // the read mark.
    const bool wasRead = m_item.read;
    m_item = item;
    m_title->setText(item.displayTitle());
    if (m_body)
        m_body->setText(*item.body);
    m_meta->setText(item.meta());
    if (item.read != wasRead)
        showRead();
    RBAccessible::rowChanged(this);
    return true;
}

// Unread: the title in bold with the dot after it.
void CommsInboxRow::showRead()
{
    m_title->setFont(Fs::weighted(Fs::body(), m_item.read ? QFont::Normal : QFont::DemiBold));
    // Acts only when the dot and the read mark disagree, so a repeated call neither adds a second
    // dot nor deletes one twice.
    if (!m_item.read && !m_dot) {
        m_dot = new UnreadDot(this);
        m_titleLine->addWidget(m_dot, 0, Qt::AlignVCenter);
    } else if (m_item.read && m_dot) {
        delete m_dot;
        m_dot = nullptr;
    }
}
