/*
 * Joins a check box and a date field around one stored text: the switch decides whether there is a
 * day at all, the field edits it.
 */
#include "money/views/MoneyDateField.h"

#include "design/RBBox.h"
#include "design/RBDateField.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>

MoneyOptionalDate::MoneyOptionalDate(const QString &title, const QString &iso, const QString &fallback, QWidget *parent)
    : QWidget(parent), m_text(iso), m_fallback(fallback)
{
    m_toggle = new QCheckBox(title);
    m_toggle->setChecked(!iso.isEmpty());
    m_field = new RBDateField(iso);
    auto *layout = RBBox::row(this);
    layout->addWidget(m_toggle);
    layout->addStretch(1);
    layout->addWidget(m_field);
    m_field->setVisible(!iso.isEmpty()); // in its place first: no window of its own
    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) {
        // Only an empty text takes the fallback. Switching off and on again therefore gives the
        // fallback, not the day shown before.
        if (on && m_text.isEmpty())
            m_text = m_fallback;
        else if (!on)
            m_text.clear();
        m_field->setText(m_text);
        m_field->setVisible(on);
    });
    connect(m_field, &RBDateField::textChanged, this, [this](const QString &text) { m_text = text; });
}

void MoneyOptionalDate::setDay(const QString &iso)
{
    // Taken first, so that switching on keeps this day rather than the fallback.
    m_text = iso;
    // Emits toggled only if the state changes, so the lines below are needed when one stored day
    // replaces another.
    m_toggle->setChecked(!iso.isEmpty());
    m_field->setText(iso);
    m_field->setVisible(!iso.isEmpty());
}
