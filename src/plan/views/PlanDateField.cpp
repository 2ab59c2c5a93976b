#include "plan/views/PlanDateField.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

#include <optional>

PlanDateField::PlanDateField(const QString &title, const QString &iso, QWidget *parent) : QWidget(parent), m_title(title)
{
    auto *column = RBBox::column(this, 2);
    if (!title.isEmpty()) {
        QLabel *label = RBWidgets::textLabel(title, false);
        RBWidgets::setForeground(label, RB::secondaryLabel());
        column->addWidget(label);
    }
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    m_edit = new QLineEdit;
    m_edit->setAccessibleName(title);
    m_edit->setPlaceholderText(displayFormat().toUpper());
    // Room for a whole day in the shown form, whatever the font.
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 24);
    m_edit->setMaximumWidth(m_edit->minimumWidth() + 24);
    line->addWidget(m_edit);
    m_pick = new QToolButton;
    m_pick->setObjectName(QStringLiteral("pickDay"));
    m_pick->setIcon(RBSymbol::icon(QStringLiteral("calendar")));
    m_pick->setAutoRaise(true);
    m_pick->setAccessibleName(L10n::t("Choose a day"));
    m_pick->setToolTip(L10n::t("Choose a day"));
    m_pick->setPopupMode(QToolButton::InstantPopup);
    // The calendar is made the first time the menu opens: a form has several day fields, and
    // a calendar costs more to make than the rest of the field.
    auto *menu = new QMenu(m_pick);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        if (!m_calendar) {
            m_calendar = new QCalendarWidget;
            auto *holder = new QWidgetAction(menu);
            holder->setDefaultWidget(m_calendar);
            menu->addAction(holder);
            connect(m_calendar, &QCalendarWidget::clicked, this, [this, menu](QDate day) {
                menu->close();
                pick(day);
            });
        }
        m_calendar->setSelectedDate(m_day);
    });
    m_pick->setMenu(menu);
    line->addWidget(m_pick);
    line->addStretch(1);
    column->addLayout(line);
    m_refusal = RBWidgets::textLabel(QString(), true);
    m_refusal->setObjectName(QStringLiteral("dateRefusal"));
    RBWidgets::setForeground(m_refusal, RB::danger());
    m_refusal->hide();
    column->addWidget(m_refusal);
    // A form row's label and keyboard focus reach the field itself.
    setFocusProxy(m_edit);
    setIso(iso);
    connect(m_edit, &QLineEdit::editingFinished, this, &PlanDateField::take);
}

QString PlanDateField::displayFormat()
{
    return DayFormat::fieldFormat();
}

std::optional<QDate> PlanDateField::read(const QString &text)
{
    const QString typed = text.trimmed();
    for (const QString &form : {displayFormat(), QStringLiteral("yyyy-MM-dd")}) {
        // The whole text must be the day: Qt reads "2026-02-31" as no day at all.
        const QDate day = QDate::fromString(typed, form);
        if (day.isValid() && day.toString(form) == typed)
            return day;
    }
    return std::nullopt;
}

void PlanDateField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // In a form row the field is named by the row: the reader hears that name on the field.
    if (m_edit->accessibleName().isEmpty() && !accessibleName().isEmpty())
        m_edit->setAccessibleName(accessibleName());
    // A form has several day fields, each with its calendar button: a reader hears which
    // day each chooses.
    const QString field = m_title.isEmpty() ? accessibleName() : m_title;
    if (!field.isEmpty())
        m_pick->setAccessibleName(L10n::t("Choose a day") + u' ' + field);
}

void PlanDateField::setIso(const QString &iso)
{
    std::optional<QDate> day = DayFormat::iso(iso.left(10));
    if (!day)
        day = DayFormat::iso(DayFormat::todayISO().left(10));
    const QDate shown = day.value_or(QDate::currentDate());
    if (shown == m_day)
        return; // the same day: a refused text stays for the user to mend
    m_day = shown;
    setRefused(false);
    showDay();
}

QString PlanDateField::iso() const
{
    return DayFormat::isoString(m_day);
}

void PlanDateField::showDay()
{
    const QString shown = m_day.toString(displayFormat());
    if (m_edit->text() != shown)
        m_edit->setText(shown);
}

void PlanDateField::take()
{
    const std::optional<QDate> day = read(m_edit->text());
    if (!day) {
        setRefused(true);
        return;
    }
    pick(*day);
}

void PlanDateField::pick(const QDate &day)
{
    setRefused(false);
    const bool changed = day != m_day;
    m_day = day;
    showDay();
    if (changed)
        emit isoChanged(iso());
}

void PlanDateField::setRefused(bool refused)
{
    if (refused) {
        m_refusal->setText(L10n::t("Not a day. Type it like %@.")
                               .replace(QStringLiteral("%@"), QDate(2026, 12, 11).toString(displayFormat())));
    }
    m_refusal->setVisible(refused);
    if (refused == m_refused)
        return;
    m_refused = refused;
    emit refusedChanged(refused);
}
