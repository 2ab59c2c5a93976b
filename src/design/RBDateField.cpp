/*
 * Edits a day text through a date edit. The text is the value that counts: setText() stores it as
 * given, and only a change in the date edit replaces and reports it. Changes made by code run
 * under m_setting, which the dateChanged handler checks.
 */
#include "design/RBBox.h"
#include "design/RBDateField.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>

RBDateField::RBDateField(const QString &iso, QWidget *parent) : QWidget(parent)
{
    m_edit = new QDateEdit;
    m_edit->setCalendarPopup(true);
    m_edit->setTimeSpec(Qt::UTC);
    m_edit->setDisplayFormat(DayFormat::fieldFormat());
    auto *layout = RBBox::row(this);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    connect(m_edit, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (m_setting)
            return;
        m_text = DayFormat::isoString(date);
        emit textChanged(m_text);
    });
    setText(iso);
}

void RBDateField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done on showing, so a name given to the field after construction still reaches the edit; a
    // name the edit already has is kept.
    if (m_edit->accessibleName().isEmpty())
        m_edit->setAccessibleName(accessibleName().isEmpty() ? L10n::t("Date") : accessibleName());
}

void RBDateField::setText(const QString &iso)
{
    m_text = iso;
    // Only the first ten characters are read, so a time after "2026-12-28" does no harm.
    std::optional<QDate> day = DayFormat::iso(iso.left(10));
    if (!day)
        day = DayFormat::iso(DayFormat::todayISO().left(10));
    m_setting = true;
    m_edit->setDate(day.value_or(QDate::currentDate()));
    m_setting = false;
}

void RBDateField::setRange(const QDate &first, const QDate &last)
{
    // Narrowing the range moves the shown day into it: that is no choice of the user's.
    m_setting = true;
    if (first.isValid())
        m_edit->setMinimumDate(first);
    if (last.isValid())
        m_edit->setMaximumDate(last);
    m_setting = false;
}
