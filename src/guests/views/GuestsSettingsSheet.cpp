/*
 * Edits the guest-list rules of one show, or of all shows, depending on the scope picked. The form
 * starts filled from an empty draft and disabled; load() reads the show's rules, use() puts them
 * into the widgets and refresh() then opens the form. draft() goes the other way, laying the
 * widgets' values over the draft last read, and save() posts the result, reloads the shared model
 * and closes the sheet. m_loaded ties these together: until a read has succeeded, nothing can be
 * typed or sent.
 */
#include "guests/views/GuestsSettingsSheet.h"

#include "design/RBDateField.h"
#include "design/RBText.h"
#include "core/DayFormat.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBSegmentedPicker.h"
#include "guests/GuestsModel.h"
#include "guests/GuestsText.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

GuestsModel &model()
{
    return GuestsModel::shared();
}

QLineEdit *limitField()
{
    auto *field = new QLineEdit;
    field->setPlaceholderText(L10n::t("no limit"));
    return field;
}

} // namespace

GuestsSettingsSheet::GuestsSettingsSheet(AppStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setObjectName(QStringLiteral("guestsSettingsSheet"));
    const std::optional<GuestsSelection> &selection = model().selection();
    // The show is fixed when the sheet opens, so a later change of selection does not redirect a
    // read or a save. With no show selected m_date stays unset, load() returns at once and the
    // form remains disabled.
    if (selection && selection->isDay())
        m_date = selection->date;
    m_frame = new SheetFrame(this, L10n::t("Guest list settings"), L10n::t("Save"));
    QFormLayout *scope = m_frame->form();
    m_scope = new RBSegmentedPicker;
    m_scope->addSegment(L10n::t("This show only"), QStringLiteral("day"));
    m_scope->addSegment(L10n::t("All shows"), QStringLiteral("tour"));
    m_scope->setValue(QStringLiteral("day"));
    scope->addRow(L10n::t("Apply to"), m_scope);
    m_dayNote = SheetFrame::hint(m_date ? GuestsText::longDay(*m_date) : QString());
    SheetFrame::addWide(scope, m_dayNote);

    m_tickets = m_frame->addSection(L10n::t("Tickets"));
    m_tickets->addRow(L10n::t("Tickets for this show"), m_total = limitField());
    m_tickets->addRow(L10n::t("Max. per person"), m_maxPer = limitField());

    QFormLayout *cutoff = m_frame->addSection(QString());
    // The group's widget is kept so that refresh() can hide the whole deadline section at once.
    m_cutoffGroup = cutoff->parentWidget();
    m_hasCutoff = SheetFrame::addCheck(cutoff, L10n::t("Request deadline (this show)"));
    m_cutoffDay = new RBDateField(QString());
    cutoff->addRow(L10n::t("Date"), m_cutoffDay);
    m_cutoffTime = new QLineEdit;
    m_cutoffTime->setPlaceholderText(QStringLiteral("18:00"));
    cutoff->addRow(L10n::t("Time"), m_cutoffTime);
    SheetFrame::addWide(cutoff, SheetFrame::hint(L10n::t("After that, only admins can add guests.")));

    QFormLayout *rules = m_frame->addSection(L10n::t("Rules"));
    m_approval = SheetFrame::addCheck(rules, L10n::t("Requests need approval"));
    m_showAll = SheetFrame::addCheck(rules, L10n::t("Everyone sees all requests"));
    m_adminOnly = SheetFrame::addCheck(rules, L10n::t("Only admins add guests"));

    m_passes = m_frame->addSection(L10n::t("Passes and limits per show"));
    m_newPass = new QLineEdit;
    m_newPass->setPlaceholderText(L10n::t("e.g. Meet & Greet"));
    m_passes->addRow(L10n::t("New pass"), m_newPass);

    m_retry = SheetFrame::formButton(L10n::t("Try again"));
    m_retry->setObjectName(QStringLiteral("retry"));
    m_retry->hide();
    connect(m_retry, &QPushButton::clicked, this, [this] { load(); });
    SheetFrame::addWide(scope, m_retry);

    connect(m_scope, &RBSegmentedPicker::activated, this, &GuestsSettingsSheet::refresh);
    connect(m_hasCutoff, &QCheckBox::toggled, this, &GuestsSettingsSheet::refresh);
    m_frame->setOnSave([this] { save(); });
    // The empty draft gives draft() a base and the widgets their starting state; refresh() then
    // disables them. load() comes last because it works on the finished form.
    use(GuestsSettingsDraft());
    refresh();
    load();
}

QDateEdit *GuestsSettingsSheet::cutoffDayField() const
{
    return m_cutoffDay->edit();
}

// Fills the widgets from a draft and makes one line per pass. The scope and the new pass's name
// are not touched, so a caller that needs them changed must set them itself.
void GuestsSettingsSheet::use(const GuestsSettingsDraft &d)
{
    m_total->setText(d.total);
    m_maxPer->setText(d.maxPer);
    m_hasCutoff->setChecked(d.hasCutoff);
    m_cutoffDay->setText(DayFormat::isoString(d.cutoffDay));
    m_cutoffTime->setText(d.cutoffTime);
    m_approval->setChecked(d.requireApproval);
    m_showAll->setChecked(d.showAll);
    m_adminOnly->setChecked(d.adminOnly);
    // removeRow() also deletes the field and its label, so the pointers in m_quotas are dead after
    // the loop and the map has to be cleared before it is used again.
    for (QLineEdit *field : std::as_const(m_quotas))
        m_passes->removeRow(field);
    m_quotas.clear();
    // Counting from 0 keeps the passes in their order and above the "New pass" line, which the
    // constructor added: two passes take rows 0 and 1 and push it to row 2.
    int row = 0;
    for (const GuestsPass &pass : d.passes) {
        QLineEdit *field = limitField();
        field->setText(d.quotas.value(pass.id));
        field->setAccessibleName(L10n::t(pass.name));
        m_passes->insertRow(row++, RBText::formLabel(L10n::t(pass.name)), field);
        m_quotas.insert(pass.id, field);
    }
    // Kept whole, so that draft() can carry over what has no widget here.
    m_start = d;
}

// Must run after each change of the scope, the deadline's check box, m_loaded or the set of quota
// fields, as it derives visibility, labels and enabled states from them.
void GuestsSettingsSheet::refresh()
{
    const bool day = m_scope->value().toString() == QLatin1String("day");
    m_dayNote->setVisible(day && m_date);
    // labelForField() returns a plain QWidget, so the text is set by property name instead of
    // through a cast to QLabel.
    m_tickets->labelForField(m_total)->setProperty("text", day ? L10n::t("Tickets for this show") : L10n::t("Tickets per show"));
    // The deadline belongs to a single show. Hiding the group does not clear it: draft() still
    // reads its widgets when all shows are chosen.
    m_cutoffGroup->setVisible(day);
    // Until the rules have been read the form takes no input, so nothing typed is replaced
    // by the answer, and nothing is sent.
    const QList<QWidget *> inputs{m_scope, m_total, m_maxPer, m_hasCutoff, m_approval, m_showAll, m_adminOnly, m_newPass};
    for (QWidget *input : inputs)
        input->setEnabled(m_loaded);
    for (QLineEdit *quota : std::as_const(m_quotas))
        quota->setEnabled(m_loaded);
    // The date and time need both conditions, rules that have been read and a deadline that is
    // switched on.
    m_cutoffDay->setEnabled(m_loaded && m_hasCutoff->isChecked());
    m_cutoffTime->setEnabled(m_loaded && m_hasCutoff->isChecked());
    m_frame->setCanSave(m_loaded);
}

GuestsSettingsDraft GuestsSettingsSheet::draft() const
{
    GuestsSettingsDraft d = m_start;
    d.scope = m_scope->value().toString();
    d.total = m_total->text();
    d.maxPer = m_maxPer->text();
    d.hasCutoff = m_hasCutoff->isChecked();
    d.cutoffDay = m_cutoffDay->edit()->date();
    d.cutoffTime = m_cutoffTime->text();
    d.requireApproval = m_approval->isChecked();
    d.showAll = m_showAll->isChecked();
    d.adminOnly = m_adminOnly->isChecked();
    // Each field's text replaces the value read for that pass id; passes without a field keep
    // theirs from m_start.
    for (auto it = m_quotas.cbegin(); it != m_quotas.cend(); ++it)
        d.quotas.insert(it.key(), it.value()->text());
    d.newPass = m_newPass->text();
    return d;
}

// Runs from the constructor and again from the retry button. A failed read leaves m_loaded false,
// so saving stays off until one succeeds.
QCoro::Task<> GuestsSettingsSheet::load()
{
    if (!m_store.selectedTourID() || !m_date)
        co_return;
    QPointer<GuestsSettingsSheet> self = this;
    m_frame->setBusy(true);
    const QString path = *GuestsModel::base(m_store) + QStringLiteral("/guests/") + API::segment(*m_date) + QStringLiteral("/settings");
    const std::optional<GuestsSettingsResponse> response = co_await m_store.fetch<GuestsSettingsResponse>(path);
    // The sheet may have been closed and destroyed during the wait; no member may be touched
    // before this test.
    if (!self)
        co_return;
    m_frame->setBusy(false);
    if (!response) {
        // The status bar says why; the sheet says so too and offers to read the rules again,
        // with saving off meanwhile.
        m_frame->setError(L10n::t("The guest-list rules could not be loaded."));
        m_retry->show();
        co_return;
    }
    // Takes away the message of an earlier failed try.
    m_frame->setError(std::nullopt);
    m_retry->hide();
    GuestsSettingsDraft d;
    d.use(*response, *m_date);
    // use() goes first because it makes new quota fields; refresh() after it, with m_loaded set,
    // then enables these along with the rest.
    use(d);
    m_loaded = true;
    refresh();
    emit loaded();
}

// Both scopes are posted to the address of the show the sheet was opened on; which one applies is
// held in the draft, not in the path.
QCoro::Task<> GuestsSettingsSheet::save()
{
    if (!m_store.selectedTourID() || !m_date || !m_loaded || m_frame->isBusy())
        co_return;
    QPointer<GuestsSettingsSheet> self = this;
    AppStore &store = m_store;
    const QString path = *GuestsModel::base(store) + QStringLiteral("/guests/") + API::segment(*m_date) + QStringLiteral("/settings");
    // Built before the wait, so later changes to the widgets do not reach the request under way.
    const QJsonObject body = draft().body();
    m_frame->setBusy(true);
    const std::optional<QString> error = co_await store.trySend(path, QStringLiteral("POST"), body);
    // The input stays in place after a failure, and clearing the busy state lets the user save
    // again.
    if (error) {
        if (self) {
            m_frame->setError(error);
            m_frame->setBusy(false);
        }
        co_return;
    }
    model().setToast(L10n::t("Saved"));
    // Uses the local store reference, as the sheet may be gone; the model is reloaded regardless,
    // so the views show the new rules.
    co_await model().reload(store);
    if (!self)
        co_return;
    m_frame->setBusy(false);
    m_frame->dismiss();
}
