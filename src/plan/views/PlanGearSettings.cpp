/*
 * Fills a form for the carnet details from the shared gear model once, then sends all of it back
 * as a single settings write. The fields are read at construction only; later model changes reach
 * the sheet through refresh(), which touches the busy state alone, so typing is not overwritten.
 * Saving runs from the frame's button to save(), which sends what body() collects.
 */
#include "plan/views/PlanGearSettings.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "plan/PlanGearModel.h"
#include "plan/views/PlanBusKit.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

using namespace Qt::StringLiterals;

PlanGearSettings::PlanGearSettings(AppStore &store, QWidget *parent) : QDialog(parent), m_scope(store)
{
    setObjectName(u"gearSettings"_s);
    m_frame = new SheetFrame(this, L10n::t("Carnet details"), L10n::t("Save"));
    // Once the tour is left the sheet closes as cancelled, since its values belong to the tour it
    // was opened on.
    m_scope.onLeave(this, [this] { reject(); });
    const auto &gear = PlanGearModel::shared().data();
    QFormLayout *form = m_frame->form();
    m_currency = new QComboBox;
    m_currency->setObjectName(u"gearCurrency"_s);
    m_currency->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_currency->addItem(L10n::t("Home currency of the tour"), QString());
    if (gear && gear->currencies) {
        for (const QString &code : *gear->currencies)
            m_currency->addItem(code, code);
    }
    m_currencyValue = gear ? gear->gearCurrency.value_or(QString()) : QString();
    // A stored code that no option offers shows no choice and is sent back as it is.
    m_currency->setCurrentIndex(m_currency->findData(m_currencyValue));
    // activated fires for the user's picks and not for setCurrentIndex(), so m_currencyValue keeps
    // a stored code without an option until someone chooses another.
    connect(m_currency, &QComboBox::activated, this, [this] { m_currencyValue = m_currency->currentData().toString(); });
    form->addRow(L10n::t("Currency of the values"), m_currency);
    m_number = new QLineEdit(gear ? gear->carnetNo.value_or(QString()) : QString());
    m_number->setObjectName(u"carnetNo"_s);
    form->addRow(L10n::t("Carnet number"), m_number);
    m_holder = SheetFrame::growingText(2, 5);
    m_holder->setObjectName(u"carnetHolder"_s);
    m_holder->setPlainText(gear ? gear->carnetHolder.value_or(QString()) : QString());
    form->addRow(L10n::t("Holder (name and address)"), m_holder);
    m_frame->setOnSave([this] { save(); });
    connect(&PlanGearModel::shared(), &PlanGearModel::changed, this, &PlanGearSettings::refresh);
    refresh();
}

void PlanGearSettings::refresh()
{
    m_frame->setBusy(PlanGearModel::shared().busy());
}

QJsonObject PlanGearSettings::body() const
{
    return QJsonObject{{u"what"_s, u"settings"_s},
                       {u"gear_currency"_s, m_currencyValue},
                       {u"carnet_no"_s, m_number->text()},
                       {u"carnet_holder"_s, m_holder->toPlainText()}};
}

QCoro::Task<> PlanGearSettings::save()
{
    // A second save while the frame is busy, or one without a bound tour, ends here before the old
    // error is cleared.
    if (!m_scope.isBound() || m_frame->isBusy())
        co_return;
    m_frame->setError(std::nullopt);
    co_await PlanBusKit::writeGearSheet(this, m_frame, m_scope, QString(), u"POST"_s, body());
}
