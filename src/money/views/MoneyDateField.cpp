#include "money/views/MoneyDateField.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>

void MoneyDateField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Readers reach the date edit itself: it speaks the name its row gave the field.
    if (m_edit->accessibleName().isEmpty())
        m_edit->setAccessibleName(accessibleName().isEmpty() ? L10n::t("Date") : accessibleName());
}

MoneyDateField::MoneyDateField(const QString &iso, QWidget *parent) : QWidget(parent)
{
    m_edit = new QDateEdit;
    m_edit->setCalendarPopup(true);
    m_edit->setTimeSpec(Qt::UTC);
    m_edit->setDisplayFormat(DayFormat::fieldFormat());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    connect(m_edit, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (m_setting)
            return;
        m_text = DayFormat::isoString(date);
        emit textChanged(m_text);
    });
    setText(iso);
}

void MoneyDateField::setText(const QString &iso)
{
    m_text = iso;
    std::optional<QDate> day = DayFormat::iso(iso.left(10));
    if (!day)
        day = DayFormat::iso(DayFormat::todayISO().left(10));
    m_setting = true;
    m_edit->setDate(day.value_or(QDate::currentDate()));
    m_setting = false;
}

MoneyOptionalDate::MoneyOptionalDate(const QString &title, const QString &iso, const QString &fallback, QWidget *parent)
    : QWidget(parent), m_text(iso), m_fallback(fallback)
{
    m_toggle = new QCheckBox(title);
    m_toggle->setChecked(!iso.isEmpty());
    m_field = new MoneyDateField(iso);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toggle);
    layout->addStretch(1);
    layout->addWidget(m_field);
    m_field->setVisible(!iso.isEmpty()); // in its place first: no window of its own
    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) {
        if (on && m_text.isEmpty())
            m_text = m_fallback;
        else if (!on)
            m_text.clear();
        m_field->setText(m_text);
        m_field->setVisible(on);
    });
    connect(m_field, &MoneyDateField::textChanged, this, [this](const QString &text) { m_text = text; });
}

void MoneyOptionalDate::setDay(const QString &iso)
{
    // Taken first, so that switching on keeps this day rather than the fallback.
    m_text = iso;
    m_toggle->setChecked(!iso.isEmpty());
    m_field->setText(iso);
    m_field->setVisible(!iso.isEmpty());
}
