#include "plan/views/PlanDateField.h"

#include "core/DayFormat.h"
#include "design/RB.h"
#include "design/RBWidgets.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <optional>

PlanDateField::PlanDateField(const QString &title, const QString &iso, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (!title.isEmpty()) {
        QLabel *label = RBWidgets::textLabel(title, false);
        RBWidgets::setForeground(label, RB::secondaryLabel());
        column->addWidget(label);
    }
    m_edit = new QDateEdit;
    m_edit->setTimeSpec(Qt::UTC);
    m_edit->setCalendarPopup(true);
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edit->setAccessibleName(title);
    column->addWidget(m_edit, 0, Qt::AlignLeft);
    // A form row's label and keyboard focus reach the picker itself.
    setFocusProxy(m_edit);
    setIso(iso);
    connect(m_edit, &QDateEdit::dateChanged, this, [this] { emit isoChanged(this->iso()); });
}

void PlanDateField::setIso(const QString &iso)
{
    std::optional<QDate> day = DayFormat::iso(iso.left(10));
    if (!day)
        day = DayFormat::iso(DayFormat::todayISO().left(10));
    const QDate shown = day.value_or(QDate::currentDate());
    if (shown != m_edit->date()) {
        const QSignalBlocker block(m_edit);
        m_edit->setDate(shown);
    }
}

QString PlanDateField::iso() const
{
    return DayFormat::isoString(m_edit->date());
}
