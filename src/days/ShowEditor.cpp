/*
 * Edits a day's show block in a dialog that loads first and saves afterwards. The constructor
 * builds the form with saving off; start() fetches the block when the dialog is first shown,
 * apply() spreads it over the fields, and refresh() then opens the form or keeps it shut. Status
 * and hold number live in m_status and m_holdNo, which the pickers write on a user's choice and
 * refresh() shows again; the other values live in their fields. save() gathers both kinds through
 * payload() and posts them to the path they were read from.
 */
#include "days/ShowEditor.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/DayEditPaths.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"

#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

// A missing contact and a missing part both become empty text, so the form has no separate state
// for "absent".
ShowEditor::ContactFields ShowEditor::ContactFields::from(const std::optional<DayDetail::Person> &person)
{
    if (!person)
        return {};
    return {person->name.value_or(QString()), person->company.value_or(QString()), person->phone.value_or(QString()),
            person->email.value_or(QString())};
}

// All four keys are written even when empty, so a cleared field goes out as empty text instead of
// being left out.
QJsonObject ShowEditor::ContactFields::json() const
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("company"), company},
            {QStringLiteral("phone"), phone},
            {QStringLiteral("email"), email}};
}

ShowEditor::ShowEditor(AppStore &store, QWidget *parent) : RBFirstShow<QDialog>(parent), m_store(store)
{
    m_frame = new SheetFrame(this, L10n::t("Show"), L10n::t("Save"));
    QFormLayout *form = m_frame->form();

    m_statusPicker = new QComboBox;
    m_statusPicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_statusPicker->setMinimumContentsLength(12);
    // Each item shows the translated label but carries the raw key as its data. m_status, the
    // lookup in refresh() and the payload work with the key, so they don't depend on the language.
    for (const char *key : {"confirmed", "option", "hold", "cancelled"}) {
        static const QHash<QString, const char *> labels{
            {QStringLiteral("confirmed"), "Confirmed"},
            {QStringLiteral("option"), "Option"},
            {QStringLiteral("hold"), "Hold"},
            {QStringLiteral("cancelled"), "Cancelled"}};
        m_statusPicker->addItem(L10n::t(labels.value(QLatin1String(key))), QLatin1String(key));
    }
    form->addRow(L10n::t("Status"), m_statusPicker);
    // The activated signal comes from a user's choice and not from setCurrentIndex(), so refresh()
    // can set the picker without calling itself again through this handler.
    connect(m_statusPicker, &QComboBox::activated, this, [this](int index) {
        m_status = m_statusPicker->itemData(index).toString();
        refresh();
    });

    m_holdPicker = new QComboBox;
    // The label has the sign and the data has the bare number: "#3" is stored as "3".
    for (int n = 1; n <= 9; ++n)
        m_holdPicker->addItem(QLatin1Char('#') + QString::number(n), QString::number(n));
    form->addRow(L10n::t("Hold"), m_holdPicker);
    connect(m_holdPicker, &QComboBox::activated, this,
            [this](int index) { m_holdNo = m_holdPicker->itemData(index).toString(); });

    form->addRow(L10n::t("Capacity"), m_capacity = new QLineEdit);
    auto *priceRow = new QWidget;
    auto *price = RBBox::row(priceRow);
    m_price = new QLineEdit;
    m_price->setAccessibleName(L10n::t("Ticket price"));
    m_currency = new QLineEdit;
    m_currency->setFixedWidth(70);
    m_currency->setPlaceholderText(L10n::t("Currency"));
    m_currency->setAccessibleName(L10n::t("Currency"));
    price->addWidget(m_price, 1);
    price->addWidget(m_currency);
    form->addRow(L10n::t("Ticket price"), priceRow);
    m_supports = SheetFrame::growingText(2, 5);
    form->addRow(L10n::t("Supports (one per line)"), m_supports);

    m_promoter = contactFields(L10n::t("Promoter"));
    m_agency = contactFields(L10n::t("Agency"));

    QFormLayout *notes = m_frame->addSection(QString());
    m_notes = SheetFrame::growingText(2, 6);
    notes->addRow(L10n::t("Notes"), m_notes);

    m_currency->setText(QStringLiteral("EUR"));
    m_frame->setOnSave([this] { save(); });
    // Runs last because it reaches into both pickers and the frame. With m_loaded still false, it
    // leaves the form disabled until start() has finished.
    refresh();
}

// The order Name, Company, Phone, Email is a contract: setFields() and fieldsOf() address the
// returned list by position, so a change here must be made in both.
QList<QLineEdit *> ShowEditor::contactFields(const QString &title)
{
    QFormLayout *section = m_frame->addSection(title);
    QList<QLineEdit *> fields;
    for (const char *label : {"Name", "Company", "Phone", "Email"}) {
        auto *field = new QLineEdit;
        section->addRow(L10n::t(label), field);
        // The promoter's and the agency's fields are alike: readers hear whose each is.
        field->setAccessibleName(L10n::t(label) + u' ' + title);
        fields.append(field);
    }
    return fields;
}

void ShowEditor::setFields(const QList<QLineEdit *> &fields, const ContactFields &value)
{
    fields[0]->setText(value.name);
    fields[1]->setText(value.company);
    fields[2]->setText(value.phone);
    fields[3]->setText(value.email);
}

ShowEditor::ContactFields ShowEditor::fieldsOf(const QList<QLineEdit *> &fields)
{
    return {fields[0]->text(), fields[1]->text(), fields[2]->text(), fields[3]->text()};
}

QCoro::Task<> ShowEditor::start()
{
    AppStore &store = m_store;
    // Without a tour and a date there is no path to fetch. The sheet is marked as failed and the
    // coroutine ends before the signal is emitted.
    if (!store.selectedTourID() || !store.selectedDate()) {
        m_loadFailed = true;
        refresh();
        co_return;
    }
    // The dialog can be destroyed while the fetch is pending. The guarded pointer turns null then,
    // and the coroutine must leave before it touches a member.
    QPointer<ShowEditor> self = this;
    const QString path = DayEditPaths::day(*store.selectedTourID(), *store.selectedDate(), QStringLiteral("/show"));
    std::optional<DayDetail::Show> show = co_await store.fetch<DayDetail::Show>(path);
    if (!self)
        co_return;
    if (show) {
        apply(*show);
        m_loaded = true;
    } else {
        m_loadFailed = true;
        m_frame->setError(DayEditPaths::loadFailure(store));
    }
    refresh();
    // Emitted after a failed fetch as well: it says that loading has ended, and isLoaded() and
    // loadFailed() tell how.
    emit loaded();
}

void ShowEditor::apply(const DayDetail::Show &show)
{
    // Gives nothing for an absent value or one without a text form, so the fallback beside each
    // use covers both cases.
    auto text = [](const std::optional<JSONValue> &v) { return v ? v->text() : std::nullopt; };
    m_status = show.status.value_or(QStringLiteral("confirmed"));
    m_holdNo = text(show.holdNo).value_or(QStringLiteral("1"));
    m_capacity->setText(text(show.capacity).value_or(QString()));
    m_price->setText(text(show.ticketPrice).value_or(QString()));
    m_currency->setText(show.currency.value_or(QStringLiteral("EUR")));
    if (show.supports) {
        if (show.supports->kind() == JSONValue::Kind::Array) {
            QStringList names;
            // List items without a text form are left out; the others take one line each, the
            // shape that lines() cuts apart again on saving.
            for (const JSONValue &item : show.supports->toArray()) {
                if (auto name = item.text())
                    names.append(*name);
            }
            m_supports->setPlainText(names.join(QLatin1Char('\n')));
        } else if (auto single = show.supports->text()) {
            // Another shape (a single text, say) shows as its text on one line and goes back
            // as a list of lines, like anything typed here.
            m_supports->setPlainText(*single);
        }
    }
    m_notes->setPlainText(show.notes.value_or(QString()));
    setFields(m_promoter, ContactFields::from(show.promoter));
    setFields(m_agency, ContactFields::from(show.agency));
}

void ShowEditor::refresh()
{
    // A status or hold number outside the picker's items, such as hold 12, is not found and gives
    // index -1. The picker then shows no choice, but the member keeps the value and payload()
    // sends it back unchanged until the user picks another.
    m_statusPicker->setCurrentIndex(m_statusPicker->findData(m_status));
    m_holdPicker->setCurrentIndex(m_holdPicker->findData(m_holdNo));
    m_frame->form()->setRowVisible(m_holdPicker, m_status == QLatin1String("hold"));
    // Nothing can be saved over a show block that was never loaded.
    m_frame->setCanSave(m_loaded && !m_loadFailed);
    m_frame->setFormEnabled(m_loaded && !m_loadFailed);
    // m_loadFailed is never set back to false, so the handler can be dropped for good.
    if (m_loadFailed)
        m_frame->setOnSave(nullptr);
}

QStringList ShowEditor::lines(const QString &text)
{
    // The pair \r\n comes first so that it counts as one break. "A\r\n\nB" splits into "A", "" and
    // "B", and the empty text is then removed. A line of spaces isn't empty and stays.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\r\v\f\u0085\u2028\u2029]"));
    QStringList out = text.split(lineBreak);
    out.removeAll(QString());
    return out;
}

// The hold number is sent whatever the status is, even while its row is hidden, so switching from
// hold to another status doesn't clear it.
QJsonObject ShowEditor::payload() const
{
    return {
        {QStringLiteral("status"), m_status},
        {QStringLiteral("hold_no"), m_holdNo},
        {QStringLiteral("capacity"), m_capacity->text()},
        {QStringLiteral("ticket_price"), m_price->text()},
        {QStringLiteral("currency"), m_currency->text()},
        {QStringLiteral("supports"), QJsonArray::fromStringList(lines(m_supports->toPlainText()))},
        {QStringLiteral("notes"), m_notes->toPlainText()},
        {QStringLiteral("promoter"), fieldsOf(m_promoter).json()},
        {QStringLiteral("agency"), fieldsOf(m_agency).json()},
    };
}

QCoro::Task<> ShowEditor::save()
{
    AppStore &store = m_store;
    // These checks are repeated here because save() is public and can be called without the
    // button. The busy check keeps a second call from posting while a write is still running.
    if (!store.selectedTourID() || !store.selectedDate() || !m_loaded || m_loadFailed || m_frame->isBusy())
        co_return;
    const QString path = DayEditPaths::day(*store.selectedTourID(), *store.selectedDate(), QStringLiteral("/show"));
    // payload() is evaluated before the write starts, so the request carries the fields as they
    // are at this moment.
    co_await m_frame->write(store, path, QStringLiteral("POST"), payload(), SheetFrame::Reload::dayAndDays);
}
