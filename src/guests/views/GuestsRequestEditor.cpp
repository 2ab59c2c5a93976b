/*
 * Edits one guest request in a sheet, a new one when no row is given and an existing one
 * otherwise. The constructor copies the row into the widgets once; from then on the widgets hold
 * the state, and draft() reads them back for both the check in refresh() and the body that save()
 * sends. Saving and deleting are coroutines that may outlive the sheet: each marks the frame busy,
 * waits for the server, then sets a toast, reloads the shared model and closes the sheet if it
 * still exists.
 */
#include "guests/views/GuestsRequestEditor.h"

#include "design/Ask.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "guests/GuestsModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace {

GuestsModel &model()
{
    return GuestsModel::shared();
}

// False as well while the model has no detail; the titles are then those for a user who is no
// manager.
bool isManager()
{
    return model().detail() && model().detail()->manager;
}

} // namespace

GuestsRequestEditor::GuestsRequestEditor(AppStore &store, std::optional<GuestsRow> row, QWidget *parent)
    : QDialog(parent), m_store(store), m_row(std::move(row))
{
    setObjectName(QStringLiteral("guestsRequestEditor"));
    const bool editing = m_row.has_value();
    m_frame = new SheetFrame(this, GuestsRequestDraft::title(editing, isManager()),
                             GuestsRequestDraft::saveTitle(editing, isManager()));
    // Two titled groups: "Guest" and "Contact (optional)"; the frame's own untitled group stays empty.
    QFormLayout *guest = m_frame->addSection(L10n::t("Guest"));
    m_frame->form()->parentWidget()->hide();
    guest->addRow(L10n::t("First name"), m_first = new QLineEdit);
    guest->addRow(L10n::t("Last name"), m_last = new QLineEdit);
    guest->addRow(L10n::t("Company / relation"), m_affiliation = new QLineEdit);
    auto *plusRow = new QWidget;
    auto *plusLine = RBBox::row(plusRow);
    m_plus = new QSpinBox;
    m_plus->setAccessibleName(L10n::t("Companions (+1)"));
    // Set before any value is: the spin box clamps to its range, so what a request brings in is
    // held to 0 to 49 too.
    m_plus->setRange(0, 49);
    m_plusText = new QLabel;
    m_plusText->setForegroundRole(QPalette::PlaceholderText);
    plusLine->addWidget(m_plus);
    plusLine->addStretch();
    plusLine->addWidget(m_plusText);
    guest->addRow(L10n::t("Companions (+1)"), plusRow);
    const std::optional<GuestsDayData> &detail = model().detail();
    // Without passes there is no field and m_pass stays null, which both the filling below and
    // draft() must allow for.
    if (detail && !detail->passes.isEmpty()) {
        m_pass = new QComboBox;
        m_pass->addItem(L10n::t("No pass"), QString());
        for (const GuestsPass &pass : detail->passes)
            m_pass->addItem(GuestsRequestDraft::passLabel(pass), pass.id);
        guest->addRow(L10n::t("Pass"), m_pass);
    }
    m_aftershow = SheetFrame::addCheck(guest, L10n::t("Aftershow"));
    m_hint = SheetFrame::hint(QString());
    m_hint->setFont(Fs::caption());
    SheetFrame::addWide(guest, m_hint);
    if (const auto hint = GuestsRequestDraft::limitHint(detail, editing))
        m_hint->setText(*hint);
    else
        m_hint->hide();

    QFormLayout *contact = m_frame->addSection(L10n::t("Contact (optional)"));
    contact->addRow(L10n::t("Email"), m_email = new QLineEdit);
    contact->addRow(L10n::t("Phone"), m_phone = new QLineEdit);
    contact->addRow(L10n::t("Note"), m_notes = SheetFrame::growingText(2, 6));

    // The request's fields, copied once.
    if (m_row) {
        const GuestsRequestDraft d = GuestsRequestDraft::from(*m_row);
        m_first->setText(d.first);
        m_last->setText(d.last);
        m_affiliation->setText(d.affiliation);
        m_plus->setValue(d.plus);
        // A pass the show no longer lists stays the request's pass until the user picks another.
        m_keptPass = d.passID;
        if (m_pass) {
            // findData() gives -1 for a pass the show does not list. It is then appended under its
            // stored name, or its id if it has none: after "No pass" and two passes it is the
            // fourth entry, index 4 - 1 = 3. A request without a pass ends up on entry 0.
            int index = m_pass->findData(d.passID);
            if (index < 0 && !d.passID.isEmpty()) {
                m_pass->addItem(m_row->passName.value_or(d.passID), d.passID);
                index = m_pass->count() - 1;
            }
            m_pass->setCurrentIndex(index < 0 ? 0 : index);
        }
        m_aftershow->setChecked(d.aftershow);
        m_email->setText(d.email);
        m_phone->setText(d.phone);
        m_notes->setPlainText(d.notes);
    }
    // Only the names and the companions are watched, so a new rule in canSave() that looks at
    // another field needs a connection here too.
    for (QLineEdit *field : {m_first, m_last})
        connect(field, &QLineEdit::textChanged, this, &GuestsRequestEditor::refresh);
    connect(m_plus, &QSpinBox::valueChanged, this, &GuestsRequestEditor::refresh);
    m_frame->setOnSave([this] { save(); });
    // The frame gets a delete action only if the record allows it; a new guest has no row and so
    // never gets one.
    if (m_row && m_row->canDelete)
        m_frame->setOnDelete([this] { askDelete(); });
    // An empty form has sent no change signal yet, so the companions text and the save button are
    // set once by hand.
    refresh();
}

void GuestsRequestEditor::refresh()
{
    m_plusText->setText(GuestsRequestDraft::companionsText(m_plus->value()));
    m_frame->setCanSave(draft().canSave());
}

GuestsRequestDraft GuestsRequestEditor::draft() const
{
    GuestsRequestDraft d;
    d.first = m_first->text();
    d.last = m_last->text();
    d.affiliation = m_affiliation->text();
    d.plus = m_plus->value();
    // With no pass field, the pass the request came with is sent back, so that editing a name does
    // not drop it.
    d.passID = m_pass ? m_pass->currentData().toString() : m_keptPass;
    d.aftershow = m_aftershow->isChecked();
    d.email = m_email->text();
    d.phone = m_phone->text();
    d.notes = m_notes->toPlainText();
    return d;
}

// Returns without a message if there is no tour, no selected show or a call already running. The
// selection is copied, since the model may change it during the wait.
QCoro::Task<> GuestsRequestEditor::save()
{
    const std::optional<GuestsSelection> selection = model().selection();
    if (!m_store.selectedTourID() || !selection || !selection->isDay() || m_frame->isBusy())
        co_return;
    // The sheet can be destroyed while the server is awaited. After each co_await, self must be
    // tested before a member is touched, and the store is reached through a local reference, not
    // through m_store.
    QPointer<GuestsRequestEditor> self = this;
    AppStore &store = m_store;
    const bool editing = m_row.has_value();
    // base() is dereferenced unchecked, so this must stay below the test for a selected tour.
    const QString base = *GuestsModel::base(store);
    // An existing request is addressed by its id and sent with PUT to ".../guests/requests/<id>";
    // a new one by the show's date, with POST to ".../guests/<date>/requests".
    const QString path = editing ? base + QStringLiteral("/guests/requests/") + API::segment(m_row->id)
                                 : base + QStringLiteral("/guests/") + API::segment(selection->date) + QStringLiteral("/requests");
    // Read before the wait, so what is sent is the form as it was when the user saved.
    const QJsonObject body = draft().body();
    m_frame->setBusy(true);
    const AppStore::Written<QByteArray> sent =
        co_await store.write<QByteArray>(path, editing ? QStringLiteral("PUT") : QStringLiteral("POST"), body);
    // On failure the sheet stays open with its input and is no longer busy, so the user can try
    // again.
    if (sent.error) {
        if (self) {
            m_frame->setError(sent.error);
            m_frame->setBusy(false);
        }
        co_return;
    }
    // Written: whatever the answer's body says, the model reloads and the sheet closes.
    model().setToast(GuestsRequestDraft::savedToast(editing, *sent.value));
    // Runs even if the sheet is gone by now, as the guest list has to show the change either way.
    co_await model().reload(store);
    if (!self)
        co_return;
    m_frame->setBusy(false);
    m_frame->dismiss();
}

void GuestsRequestEditor::askDelete()
{
    if (m_frame->isBusy() || !m_row)
        return;
    // Asked as the show pane asks; while the question or the delete runs, the sheet is busy,
    // so a second click does nothing.
    m_frame->setBusy(true);
    // Confirming leads to remove() with the sheet still busy; declining makes it usable again.
    QMessageBox *confirm = Ask::destructive(
        this, L10n::t("Delete this guest?"), QString(), L10n::t("Delete {name}").replace(QStringLiteral("{name}"), m_row->displayName()), this,
        [this] { remove(); }, [this] { m_frame->setBusy(false); });
    confirm->setObjectName(QStringLiteral("deleteGuest"));
}

// Does not test isBusy() as save() does: askDelete() has already set it, and such a test would
// stop every confirmed delete.
QCoro::Task<> GuestsRequestEditor::remove()
{
    if (!m_store.selectedTourID() || !m_row)
        co_return;
    QPointer<GuestsRequestEditor> self = this;
    AppStore &store = m_store;
    // Set again for a caller that comes here directly, without askDelete().
    m_frame->setBusy(true);
    const QString path = *GuestsModel::base(store) + QStringLiteral("/guests/requests/") + API::segment(m_row->id);
    const std::optional<QString> error = co_await store.trySend(path, QStringLiteral("DELETE"));
    if (error) {
        if (self) {
            m_frame->setError(error);
            m_frame->setBusy(false);
        }
        co_return;
    }
    model().setToast(L10n::t("Deleted"));
    co_await model().reload(store);
    if (!self)
        co_return;
    m_frame->setBusy(false);
    m_frame->dismiss();
}
