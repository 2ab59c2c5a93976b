/*
 * Edits one crew member's fee rates, date range and note in a sheet and posts them together. The
 * constructor takes the currency and the tour's dates from the loaded budget, where there is one,
 * and files each text field in m_fields under the name it is sent by. On save, body() walks that
 * map and adds the two dates, and the result goes to the member's own path below the budget.
 */
#include "money/views/MoneyPayEditor.h"

#include "core/API.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/RBText.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/views/MoneyDateField.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

MoneyPayEditor::MoneyPayEditor(AppStore &store, const MoneyCrewPay &crew, QWidget *parent)
    : MoneyEditor(store, parent), m_crew(crew)
{
    const std::optional<MoneyBudget> &budget = MoneyModel::shared().budget();
    const QString base = budget ? budget->base : QString();
    const MoneyPayRates pay = crew.pay.value_or(MoneyPayRates{});
    m_frame = new SheetFrame(this, crew.name.value_or(L10n::t("Fees")), L10n::t("Save"));
    QFormLayout *form = m_frame->form();
    // Adds one rate row and registers its field. The key is at once object name, map key and JSON
    // name, so renaming it changes what is sent and what field() finds.
    const auto rate = [&](const char *label, const QString &key, const std::optional<double> &value, const QString &placeholder) {
        // The shortest text that reads back as the stored rate, so saving never rounds it.
        RBAmountField *edit = amountField(MoneyFmt::editable(value));
        edit->setObjectName(key);
        edit->setAccessibleName(L10n::t(label));
        edit->setPlaceholderText(placeholder);
        // The label holds the budget's currency as the service sends it: a plain row, "&" kept.
        RBText::addFormRow(form, L10n::t(label) + u" ("_s + base + u')', edit);
        m_fields.insert(key, edit);
    };
    rate("Show day", u"show_rate"_s, pay.showRate, QString());
    rate("Day off", u"off_rate"_s, pay.offRate, QString());
    rate("Travel day", u"travel_rate"_s, pay.travelRate, L10n::t("= day off"));
    rate("Per diem", u"per_diem"_s, pay.perDiem, QString());
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(
        "Rate per show day (incl. rehearsal and press days), per day off and per travel day, plus per diem for every tour day. The days come from the routing.")));

    QFormLayout *part = m_frame->addSection(L10n::t("Only part of the tour"));
    // Without a budget, or with a tour date missing, today stands in for the first or last tour
    // day handed to the date fields below.
    const std::optional<MoneyTourDates> tour = budget ? budget->tour : std::nullopt;
    const QString start = tour && tour->startDate ? *tour->startDate : DayFormat::todayISO();
    const QString end = tour && tour->endDate ? *tour->endDate : DayFormat::todayISO();
    m_from = new MoneyOptionalDate(L10n::t("From"), pay.firstDay.value_or(QString()), start);
    m_to = new MoneyOptionalDate(L10n::t("To"), pay.lastDay.value_or(QString()), end);
    SheetFrame::addWide(part, m_from);
    SheetFrame::addWide(part, m_to);

    QFormLayout *more = m_frame->addSection(QString());
    auto *note = new QLineEdit(pay.note.value_or(QString()));
    more->addRow(L10n::t("Note"), note);
    // Being in the map is enough for the note to be sent; body() needs no line of its own for it.
    m_fields.insert(u"note"_s, note);
    SheetFrame::addWide(more, SheetFrame::hint(L10n::t("Leave all rates empty to remove the fee.")));
    m_frame->setOnSave([this] { save(); });
}

// Yields seven entries: four rates, the note and the two dates. The map's order does not matter,
// since the entries are found by name.
QJsonObject MoneyPayEditor::body() const
{
    QJsonObject body;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        body.insert(it.key(), sent(it.value()));
    body.insert(u"first_day"_s, m_from->text());
    body.insert(u"last_day"_s, m_to->text());
    return body;
}

QCoro::Task<> MoneyPayEditor::save()
{
    const std::optional<QString> base = MoneyModel::base(m_store);
    // This is a plain function, not a coroutine, so without a base path it hands back a task that
    // finishes at once and callers can await either result. Otherwise body() is read before
    // write() is entered.
    if (!base)
        return []() -> QCoro::Task<> { co_return; }();
    return write(*base + u"/budget/pay/"_s + API::segment(m_crew.memberId), u"POST"_s, body());
}
