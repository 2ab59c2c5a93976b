/*
 * Builds the list row for a sent message and the plain hint row for a section without entries. The
 * row is a snapshot: its labels are filled once in the constructor and it has no way to update
 * them. content() gives the same data as one string, so that a caller can compare two strings and
 * build a new row when they differ.
 */
#include "comms/views/CommsSentRow.h"

#include "comms/CommsDate.h"
#include "design/CommsLook.h"
#include "comms/CommsKind.h"
#include "comms/CommsTexts.h"
#include "comms/views/CommsElidedLabel.h"
#include "comms/views/CommsInboxRow.h"
#include "comms/views/CommsKindIcon.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

CommsSentRow::CommsSentRow(const CommsSent &item, QWidget *parent) : QWidget(parent)
{
    QVBoxLayout *column = CommsInboxRow::textColumn(this, item.kind);
    auto *title = new CommsElidedLabel(item.title.value_or(QString()), this);
    title->setFont(Fs::weighted(Fs::body(), QFont::Medium));
    column->addWidget(title);
    if (item.body && !item.body->isEmpty()) {
        column->addWidget(CommsInboxRow::bodyLabel(*item.body, this));
    }
    auto *facts = new QHBoxLayout;
    facts->setSpacing(6);
    const auto addText = [&](const QString &text) {
        auto *label = RBWidgets::textLabel(text, false, this);
        CommsLook::font(label, &Fs::caption);
        CommsLook::tint(label, RB::secondaryLabel());
        facts->addWidget(label);
        return label;
    };
    // Stays empty when the creation time cannot be parsed. The visible line then leaves out both
    // the date and the dot after it, and starts with the check mark.
    QString sentAt;
    if (const auto created = CommsDate::parse(item.created)) {
        sentAt = CommsDate::medium(*created);
        addText(sentAt);
        addText(QStringLiteral("·"));
    }
    // 4 of 4 read gives the filled, accented mark and 3 of 4 the plain one. A message with no
    // recipients, 0 of 0, also gets the plain one, because readByEveryone() asks for at least one
    // recipient.
    const bool all = readByEveryone(item);
    m_check = new RBSymbolView(all ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("checkmark.circle"), this);
    m_check->setSymbolSize(Fs::scaled(10));
    if (all)
        m_check->setColor(RB::accent());
    else
        m_check->setColor(RB::secondaryLabel());
    facts->addWidget(m_check);
    m_facts = addText(commsFmt(QStringLiteral("{a} of {b} read"),
                               {{QStringLiteral("a"), item.nRead}, {QStringLiteral("b"), item.nTo}}));
    facts->addStretch(1);
    column->addLayout(facts);
    // Readers hear the title, then its kind, the body, when it went out and how many read it.
    RBAccessible::setRow(this, [name = item.title.value_or(QString()),
                                details = QStringList{CommsKind::label(item.kind), item.body.value_or(QString()), sentAt,
                                                      m_facts->text()}] { return RBAccessible::Row{name, details}; });
}

// The fields are joined with the control character 0x1f, which keeps neighbours apart: title "ab"
// with body "c" differs from title "a" with body "bc". The date goes in as displayed, so two times
// that read the same count as unchanged. Whatever else the row comes to draw must be added here,
// or a change in it goes unnoticed.
QString CommsSentRow::content(const CommsSent &item)
{
    const auto created = CommsDate::parse(item.created);
    return QStringList{item.kind, CommsKind::label(item.kind), item.title.value_or(QString()), item.body.value_or(QString()),
                       created ? CommsDate::medium(*created) : QString(), QString::number(item.nRead), QString::number(item.nTo)}
        .join(QChar(0x1f));
}

CommsListHint::CommsListHint(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 2, 0, 2);
    auto *label = RBWidgets::textLabel(text, true, this);
    CommsLook::font(label, &Fs::callout);
    CommsLook::tint(label, RB::secondaryLabel());
    box->addWidget(label);
}
