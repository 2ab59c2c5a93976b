/*
 * Lays out one row from a notification's kind and creation time: icon and capitalised label at the
 * left, date at the right. Everything is set in the constructor and not updated afterwards.
 */
#include "comms/views/CommsDetailKicker.h"

#include "comms/CommsDate.h"
#include "design/CommsLook.h"
#include "comms/CommsKind.h"
#include "comms/views/CommsKindIcon.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBWidgets.h"

#include <QtCore/QLocale>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

CommsDetailKicker::CommsDetailKicker(const QString &kind, const std::optional<QString> &created, QWidget *parent)
    : QWidget(parent)
{
    auto *row = RBBox::row(this, 8);
    row->addWidget(new CommsKindIcon(kind, std::nullopt, this));
    // Capitals follow the language the app shows, not the system's locale.
    const QLocale locale(L10n::isGerman() ? QStringLiteral("de_DE") : QStringLiteral("en_GB"));
    m_kind = RBWidgets::textLabel(locale.toUpper(CommsKind::label(kind)), false, this);
    QFont font = Fs::weighted(Fs::caption(), QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    m_kind->setFont(font);
    CommsLook::tint(m_kind, RB::secondaryLabel());
    row->addWidget(m_kind);
    row->addStretch(1);
    // If parse() yields no date, no label is made and dateLabel() stays null, so callers have to
    // check it.
    if (const auto date = CommsDate::parse(created)) {
        m_date = RBWidgets::textLabel(CommsDate::medium(*date), false, this);
        CommsLook::font(m_date, &Fs::callout);
        CommsLook::tint(m_date, RB::secondaryLabel());
        row->addWidget(m_date);
    }
}
