/*
 * Edits a hotel's room list in a dialog whose form is drawn anew from a draft. Opening the dialog
 * draws the waiting form and starts a read; the answer fills the draft, and the form is built
 * again from it. Edits in the fields go straight into the draft without a rebuild, while adding or
 * removing a guest changes the draft first and then rebuilds. Saving sends the body the draft
 * makes and needs both a tour path and a loaded list.
 */
#include "travel/views/TravelRoomsEditor.h"

#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RB.h"
#include "design/RBText.h"
#include "design/RBInlineMessage.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"
#include "travel/views/TravelFormFields.h"
#include "design/SheetFrame.h"
#include "travel/views/TravelSheet.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace TravelForm;

namespace {

// Each item carries its key as data, and `write` receives that key, not the shown text. A
// `current` that is not among the choices gives index -1, so the box shows no selection.
QComboBox *typePicker(const TravelRoomsDraft &draft, const QString &current, std::function<void(const QString &)> write)
{
    auto *box = new QComboBox;
    box->setAccessibleName(L10n::t("Type"));
    for (const auto &[key, text] : draft.typeChoices())
        box->addItem(text, key);
    // A stored type that is not offered stays as it is until another is picked.
    box->setCurrentIndex(box->findData(current));
    box->setFixedWidth(scaledWidth(130));
    // activated fires for the user's choice and not for setCurrentIndex(), so filling the box
    // never writes to the draft.
    QObject::connect(box, &QComboBox::activated, box, [box, write](int index) { write(box->itemData(index).toString()); });
    return box;
}

} // namespace

TravelRoomsEditor::TravelRoomsEditor(AppStore &store, const TravelHotel &hotel, QWidget *parent)
    : QDialog(parent), m_store(store), m_draft(hotel)
{
    // The frame has to exist before load(), which calls rebuild() and so draws into it.
    m_frame = TravelSheet::frame(this, m_draft.title(), [this] { save(); });
    load();
}

// Runs at opening and again from "Try again". Clearing the failure before rebuild() replaces the
// error message with the spinner row while the new request runs.
void TravelRoomsEditor::load()
{
    const std::optional<QString> base = TravelModel::base(m_store);
    m_loadFailed = false;
    m_loading = base.has_value();
    rebuild();
    if (base)
        runLoad(this, &m_store, m_draft.path(*base));
}

// Static, with a guarded pointer, because the dialog can be destroyed while the request is
// awaited. The path is taken by value so that it lives in the coroutine for the whole wait.
QCoro::Task<> TravelRoomsEditor::runLoad(QPointer<TravelRoomsEditor> self, AppStore *store, QString path)
{
    const auto form = co_await store->fetch<TravelRoomsForm>(path);
    // Nothing of the editor may be touched after the wait before this check.
    if (!self)
        co_return;
    self->m_loading = false;
    if (form)
        self->m_draft.load(*form);
    else
        self->m_loadFailed = true;
    self->rebuild();
}

// Draws the whole form from m_draft, so whatever must survive a rebuild has to be in the draft
// first.
void TravelRoomsEditor::rebuild()
{
    m_frame->setBusy(m_frame->isWriting() || !m_draft.loaded); // loading or saving
    m_frame->setCanSave(m_draft.loaded);
    // The place is taken as the old form is cleared and given back at the end, once all sections
    // stand again.
    const RBKeepPlace::Place kept = m_frame->clearForm();
    m_frame->addSection(hint(L10n::t("Everyone sees their own room on the day. The whole list is only for people who may edit hotels.")));

    QGroupBox *crew = section(L10n::t("Crew"));
    // The cast is unchecked: it relies on section() giving its box a QVBoxLayout.
    auto *crewColumn = static_cast<QVBoxLayout *>(crew->layout());
    if (m_loadFailed) {
        // The store's banner says why; the sheet says that it could not read and offers again.
        crewColumn->addWidget(new RBInlineMessage(L10n::t("The room list could not be loaded."), RBTone::Danger));
        auto *retry = new QPushButton(L10n::t("Try again"));
        retry->setAutoDefault(false);
        connect(retry, &QPushButton::clicked, this, &TravelRoomsEditor::load);
        crewColumn->addWidget(retry, 0, Qt::AlignLeft);
    } else if (!m_draft.loaded) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new RBProgressSpinner);
        auto *text = RBWidgets::textLabel(L10n::t("Loading room list…"), false);
        RBWidgets::setForeground(text, RB::secondaryLabel());
        row->addWidget(text);
        row->addStretch();
        crewColumn->addLayout(row);
    }
    // The callbacks of a row keep its index i, so people must not be added, removed or reordered
    // without a rebuild().
    for (int i = 0; i < m_draft.people.size(); ++i) {
        const TravelRoomDraft p = m_draft.people.at(i);
        auto *row = new QHBoxLayout;
        QString label = p.name;
        if (p.detail)
            label += QLatin1Char('\n') + *p.detail;
        // The label is taken literally, so an "&" in a name is shown and does not become a
        // shortcut.
        auto *tick = new QCheckBox(RBText::literal(label));
        tick->setObjectName(QStringLiteral("member:") + p.id);
        tick->setChecked(p.selected);
        QLineEdit *room = field(p.room, L10n::t("Room"), [this, i](const QString &v) { m_draft.people[i].room = v; });
        // Every person has a room field: readers hear whose it is.
        room->setAccessibleName(L10n::t("Room") + u' ' + p.name);
        room->setFixedWidth(scaledWidth(80));
        room->setEnabled(p.selected);
        QComboBox *type = typePicker(m_draft, p.roomType, [this, i](const QString &v) { m_draft.people[i].roomType = v; });
        type->setEnabled(p.selected);
        type->setAccessibleName(L10n::t("Type") + u' ' + p.name);
        // Unticking only disables the two fields. Room and type stay in the draft, so ticking the
        // person again brings them back.
        connect(tick, &QCheckBox::toggled, this, [this, i, room, type](bool on) {
            m_draft.people[i].selected = on;
            room->setEnabled(on);
            type->setEnabled(on);
        });
        row->addWidget(tick, 1);
        row->addWidget(room);
        row->addWidget(type);
        crewColumn->addLayout(row);
    }
    m_frame->addSection(crew);

    QGroupBox *guests = section(L10n::t("Guests"));
    auto *guestColumn = static_cast<QVBoxLayout *>(guests->layout());
    for (const TravelRoomGuestDraft &g : m_draft.guests) {
        // Guests are addressed by id, not by index as the crew is, because removing one shifts the
        // positions of those after it.
        const QUuid id = g.id;
        // Makes the setter for one text member of this guest: write(&TravelRoomGuestDraft::room)
        // called with "12" sets the room of the guest with this id. If no guest has the id any
        // more, nothing is changed.
        auto write = [this, id](QString TravelRoomGuestDraft::*member) {
            return [this, id, member](const QString &value) {
                for (TravelRoomGuestDraft &guest : m_draft.guests) {
                    if (guest.id == id)
                        guest.*member = value;
                }
            };
        };
        auto *row = new QHBoxLayout;
        QLineEdit *name = field(g.name, L10n::t("Guest (not in the crew)"), write(&TravelRoomGuestDraft::name));
        name->setAccessibleName(L10n::t("Name"));
        name->setObjectName(QStringLiteral("guestName"));
        row->addWidget(name, 1);
        QLineEdit *room = field(g.room, L10n::t("Room"), write(&TravelRoomGuestDraft::room));
        room->setFixedWidth(scaledWidth(80));
        row->addWidget(room);
        row->addWidget(typePicker(m_draft, g.roomType, write(&TravelRoomGuestDraft::roomType)));
        row->addWidget(removeButton(QStringLiteral("minus.circle"), [self = QPointer(this), id] {
            if (self) {
                // The draft changes first, since rebuild() draws the rows from it.
                self->m_draft.removeGuest(id);
                self->rebuild();
            }
        }));
        guestColumn->addLayout(row);
    }
    // Guests are typed only into a loaded list, so the arriving list never replaces them.
    if (m_draft.loaded && m_draft.canAddGuest()) {
        auto *add = new QPushButton(RBSymbol::icon(QStringLiteral("plus")), L10n::t("Add guest"));
        add->setAutoDefault(false);
        // The rebuild shows the new row and asks canAddGuest() again, so the button goes once no
        // more guests are allowed.
        connect(add, &QPushButton::clicked, this, [this] {
            m_draft.addGuest();
            rebuild();
        });
        guestColumn->addWidget(add, 0, Qt::AlignLeft);
    }
    m_frame->addSection(guests);
    m_frame->keepPlace(kept);
}

// Does nothing without a tour path or before the list is loaded: the PUT carries the whole list,
// and an unread draft would stand in for the stored one.
void TravelRoomsEditor::save()
{
    const std::optional<QString> base = TravelModel::base(m_store);
    if (!base || !m_draft.loaded)
        return;
    // Built here and captured by value because the answer may arrive after the editor is gone. A
    // hotel with id "7" gives "h:7", whatever the answer holds.
    const QString select = QStringLiteral("h:") + m_draft.hotel.id;
    TravelSheet::save(m_frame, m_store, m_draft.path(*base), QStringLiteral("PUT"), m_draft.body(), [select](const QByteArray &) { return select; });
}
