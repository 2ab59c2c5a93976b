/*
 * Runs the sheet that adds or changes a hotel stay. The draft holds the whole state, and rebuild()
 * makes the form from it: typing writes straight into the draft, while anything that changes what
 * the form shows, such as search hits, loaded options or a moved check-out day, changes the draft
 * first and then rebuilds. start() loads the tour's options and proposes days; search() and pick()
 * fill the hotel's place through TravelSheet; save() sends the body the draft produces. Code that
 * holds a form widget must expect it to be replaced by the next rebuild.
 */
#include "travel/views/TravelHotelEditor.h"

#include "design/RBBox.h"
#include "design/RBSearchField.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RB.h"
#include "design/RBDateField.h"
#include "design/RBText.h"
#include "design/RBIconLabel.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"
#include "travel/views/TravelAudiencePicker.h"
#include "travel/views/TravelFormFields.h"
#include "design/SheetFrame.h"
#include "travel/views/TravelSheet.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace TravelForm;

namespace {

// A short mark of the options the form was built from, made of list sizes: three amenities, two
// groups and no tags give "3/2/0". A missing amenity list counts as -1, which tells it apart from
// an empty one, and the result is empty while no options are loaded.
QString optionsKey()
{
    const auto &options = TravelModel::shared().options();
    if (!options)
        return QString();
    return QStringLiteral("%1/%2/%3").arg(options->amenities ? options->amenities->size() : -1).arg(options->groups.value_or(QList<TravelGroup>()).size())
        .arg(options->tags.value_or(QList<TravelGroup>()).size());
}

} // namespace

// The frame has to exist before rebuild(), which fills it, and start() comes last because it runs
// at once up to its first wait. The form is therefore usable before the options have arrived.
TravelHotelEditor::TravelHotelEditor(AppStore &store, const std::optional<TravelHotel> &hotel, QWidget *parent)
    : QDialog(parent), m_store(store), m_draft(hotel)
{
    m_frame = TravelSheet::frame(this, m_draft.title(), [this] { save(); });
    rebuild();
    // TravelModel reports changes of many kinds through one signal. Comparing the key keeps
    // unrelated ones from replacing the fields while the user is typing.
    connect(&TravelModel::shared(), &TravelModel::changed, this, [this] {
        if (optionsKey() != m_optionsKey)
            rebuild();
    });
    start();
}

QCoro::Task<> TravelHotelEditor::start()
{
    // The sheet may be closed and destroyed while the options load. The guarded pointer is tested
    // after the wait, before any member is touched again.
    QPointer<TravelHotelEditor> self = this;
    AppStore *store = &m_store;
    co_await TravelModel::shared().loadOptions(*store, false);
    if (!self)
        co_return;
    // The day is read before it is cleared on the next line. Clearing uses it up, so the next
    // hotel sheet doesn't propose it again.
    m_draft.proposeDays(TravelModel::shared().newHotelDate(), TravelModel::defaultDay(*store));
    TravelModel::shared().setNewHotelDate(std::nullopt);
    rebuild();
}

// Clears the form and builds every section again from the draft. Whatever is to survive has to be
// in the draft already; the place taken by clearForm() is handed back by keepPlace() once all
// sections exist.
void TravelHotelEditor::rebuild()
{
    // Recorded at the start of each rebuild, so the listener in the constructor compares against
    // the options this form really shows.
    m_optionsKey = optionsKey();
    m_frame->setCanSave(m_draft.canSave());
    const RBKeepPlace::Place kept = m_frame->clearForm();
    const auto &options = TravelModel::shared().options();

    // The hotel and its place.
    auto *place = new QWidget;
    auto *column = RBBox::column(place, 8);
    auto *nameRow = new QHBoxLayout;
    // The field gets no write function because its own handler below does more than store the
    // text: it also updates the search button, which doesn't exist yet here, and whether the sheet
    // can be saved.
    QLineEdit *name = field(m_draft.name, QString(), {});
    name->setObjectName(QStringLiteral("name"));
    QPushButton *find = TravelSheet::searchButton(L10n::t("Search"));
    find->setToolTip(L10n::t("Find the hotel: fills address and city"));
    find->setEnabled(m_draft.canSearch());
    connect(name, &QLineEdit::textEdited, this, [this, find](const QString &text) {
        m_draft.name = text;
        find->setEnabled(m_draft.canSearch());
        m_frame->setCanSave(m_draft.canSave());
    });
    RBSearchField::searchOnly(name); // Return searches; it never saves the sheet
    connect(name, &QLineEdit::returnPressed, this, &TravelHotelEditor::search);
    connect(find, &QPushButton::clicked, this, &TravelHotelEditor::search);
    nameRow->addWidget(labelled(L10n::t("Hotel") + QStringLiteral(" *"), name), 1);
    nameRow->addWidget(find, 0, Qt::AlignBottom);
    column->addLayout(nameRow);
    if (m_draft.searchMessage)
        column->addWidget(hint(*m_draft.searchMessage));
    for (const TravelPlaceHit &hit : m_draft.results) {
        // The label wins over the name, and the extra text goes on a second line of the button. A
        // hit with neither label nor name starts from an empty text.
        QString text = hit.label ? *hit.label : hit.name.value_or(QString());
        if (hit.sub && !hit.sub->isEmpty())
            text += QLatin1Char('\n') + *hit.sub;
        // The button keeps its own copy of the hit, since pick() empties the draft's result list.
        QPushButton *choice = TravelSheet::hit(text, QStringLiteral("hit"), [this, hit] { pick(hit); });
        choice->setFlat(true);
        column->addWidget(choice);
    }
    column->addWidget(labelled(L10n::t("Address"), field(m_draft.address, QString(), [this](const QString &v) { m_draft.address = v; })));
    auto *cityRow = new QHBoxLayout;
    cityRow->addWidget(labelled(L10n::t("City"), field(m_draft.city, QString(), [this](const QString &v) { m_draft.city = v; })));
    cityRow->addWidget(labelled(L10n::t("Phone"), field(m_draft.phone, QString(), [this](const QString &v) { m_draft.phone = v; })));
    column->addLayout(cityRow);
    if (m_draft.geo)
        column->addWidget(new RBIconLabel(L10n::t("Location found – the map and drive times use it."), QStringLiteral("checkmark.circle"), RBTone::Accent));
    m_frame->addSection(place);

    // The stay.
    auto *stay = new QWidget;
    auto *stayColumn = RBBox::column(stay);
    auto *checkIn = new QHBoxLayout;
    // setCheckIn may move the check-out day as well. Only then is the form rebuilt, because the
    // check-out field would still show the old day; otherwise the fields stay in place and the
    // user's work isn't interrupted.
    checkIn->addWidget(labelled(L10n::t("Check-in") + QStringLiteral(" *"), dayField(m_draft.checkInDate, [this](const QString &day) {
                                    const QString before = m_draft.checkOutDate;
                                    m_draft.setCheckIn(day);
                                    if (m_draft.checkOutDate != before)
                                        rebuild();
                                })));
    // "15:00" is only the prompt: a time left empty stays empty in the draft.
    QLineEdit *inTime = field(m_draft.checkInTime, QStringLiteral("15:00"), [this](const QString &v) { m_draft.checkInTime = v; });
    inTime->setMaximumWidth(scaledWidth(160));
    checkIn->addWidget(labelled(L10n::t("Time"), inTime));
    // Both time fields have the caption "Time", so the accessible name adds which end of the stay
    // each belongs to.
    inTime->setAccessibleName(L10n::t("Time") + u' ' + L10n::t("Check-in"));
    checkIn->addStretch();
    stayColumn->addLayout(checkIn);
    auto *checkOut = new QHBoxLayout;
    checkOut->addWidget(labelled(L10n::t("Check-out") + QStringLiteral(" *"),
                                 dayField(m_draft.checkOutDate, [this](const QString &day) { m_draft.checkOutDate = day; })));
    QLineEdit *outTime = field(m_draft.checkOutTime, QStringLiteral("11:00"), [this](const QString &v) { m_draft.checkOutTime = v; });
    outTime->setMaximumWidth(scaledWidth(160));
    checkOut->addWidget(labelled(L10n::t("Time"), outTime));
    outTime->setAccessibleName(L10n::t("Time") + u' ' + L10n::t("Check-out"));
    checkOut->addStretch();
    stayColumn->addLayout(checkOut);
    stayColumn->addWidget(labelled(L10n::t("Confirmation number"),
                                   field(m_draft.confirmation, QString(), [this](const QString &v) { m_draft.confirmation = v; })));
    m_frame->addSection(stay);

    // The amenities the tour defines.
    QGroupBox *atHotel = section(L10n::t("At the hotel"));
    // The cast relies on section() putting a vertical layout inside the group box, which is what
    // its declaration promises.
    auto *amenityColumn = static_cast<QVBoxLayout *>(atHotel->layout());
    // Until options are loaded the list is empty and the group has no rows; the change of key then
    // brings them in.
    for (const TravelAmenityDef &def : options ? options->amenities.value_or(QList<TravelAmenityDef>()) : QList<TravelAmenityDef>()) {
        const TravelAmenityDraft a = m_draft.amenity(def.id);
        auto *row = new QHBoxLayout;
        auto *on = new QCheckBox(RBText::literal(L10n::t(def.name)));
        on->setObjectName(QStringLiteral("amenity:") + def.id);
        on->setChecked(a.on);
        on->setMinimumWidth(scaledWidth(140));
        QLineEdit *from = field(a.from, QStringLiteral("06:30"), {});
        from->setFixedWidth(scaledWidth(64));
        // Every amenity has these fields: readers hear which amenity each is for.
        from->setAccessibleName(L10n::t("from") + u' ' + L10n::t(def.name));
        QLineEdit *to = field(a.to, QStringLiteral("10:30"), {});
        to->setFixedWidth(scaledWidth(64));
        to->setAccessibleName(L10n::t("to") + u' ' + L10n::t(def.name));
        QLineEdit *info = field(a.info, def.hint ? L10n::t(*def.hint) : QString(), {});
        info->setAccessibleName(L10n::t("Info") + u' ' + L10n::t(def.name));
        for (QLineEdit *edit : {from, to, info})
            edit->setEnabled(a.on);
        const QString id = def.id;
        // One function writes all four values of the row together, whichever of them changed, and
        // sets the fields' enabled state to match the box. Unticking doesn't erase anything: with
        // "06:30" typed, the draft then holds the amenity as off, still with "06:30".
        auto store = [this, id, on, from, to, info] {
            m_draft.setAmenity(id, TravelAmenityDraft{on->isChecked(), from->text(), to->text(), info->text()});
            for (QLineEdit *edit : {from, to, info})
                edit->setEnabled(on->isChecked());
        };
        // Connected after setChecked above, so filling the row from the draft doesn't write back
        // to it. textEdited likewise reports only what the user types.
        connect(on, &QCheckBox::toggled, this, store);
        for (QLineEdit *edit : {from, to, info})
            connect(edit, &QLineEdit::textEdited, this, store);
        row->addWidget(on);
        row->addWidget(from);
        auto *dash = new QLabel(QStringLiteral("–"));
        RBWidgets::setForeground(dash, RB::secondaryLabel());
        row->addWidget(dash);
        row->addWidget(to);
        row->addWidget(info, 1);
        amenityColumn->addLayout(row);
    }
    m_frame->addSection(atHotel);

    QGroupBox *visible = section(L10n::t("Visible to"));
    visible->layout()->addWidget(new TravelAudiencePicker(m_draft.audience, options ? options->groups.value_or(QList<TravelGroup>()) : QList<TravelGroup>(),
                                                          options ? options->tags.value_or(QList<TravelGroup>()) : QList<TravelGroup>(),
                                                          [this](const QSet<QString> &keys) { m_draft.audience = keys; }));
    visible->layout()->addWidget(hint(L10n::t("Leave empty and everyone sees it.")));
    m_frame->addSection(visible);

    QGroupBox *note = section(L10n::t("Note"));
    note->layout()->addWidget(TravelSheet::notes(m_draft.notes, [this](const QString &text) { m_draft.notes = text; }));
    m_frame->addSection(note);
    m_frame->keepPlace(kept);
}

// Return in the name field gets here even when the search button is disabled, so the conditions
// are tested again and an unfit name is ignored without a message.
void TravelHotelEditor::search()
{
    const std::optional<QString> base = TravelModel::base(m_store);
    if (!base || !m_draft.canSearch())
        return;
    // The message is put in the draft and shown before the request starts. The reply is applied to
    // the draft by the function passed below.
    m_draft.searchMessage = L10n::t("Searching …");
    rebuild();
    TravelSheet::search<TravelPlaceSearchResponse>(QPointer(this), &m_store, m_draft.searchPath(*base),
                                                   [](TravelHotelDraft &draft, const auto &reply) { draft.applyResults(reply); });
}

// Takes over a chosen hit. The result list is emptied first, so the choices are gone after the
// rebuild on either path; hit must therefore not refer to an element of that list.
void TravelHotelEditor::pick(const TravelPlaceHit &hit)
{
    m_draft.results.clear();
    const std::optional<QString> base = TravelModel::base(m_store);
    // Some hits need a second request for their details. Without a base path that request can't be
    // made, and the hit is applied as it is.
    if (TravelHotelDraft::needsDetail(hit) && base) {
        rebuild();
        TravelSheet::search<TravelPlaceDetailResponse>(QPointer(this), &m_store, m_draft.detailPath(*base, hit),
                                                       [hit](TravelHotelDraft &draft, const auto &reply) {
                                                           draft.session = TravelHotelDraft::newSession(); // a detail lookup ends the search session
                                                           // If the lookup brings no result, the hit itself is
                                                           // applied, so the user's choice isn't lost.
                                                           draft.apply(reply && reply->result ? *reply->result : hit);
                                                       });
        return;
    }
    m_draft.apply(hit);
    rebuild();
}

// A second call while the frame is busy does nothing, which prevents the same stay from being sent
// twice. Whether saving is allowed is not tested here: rebuild() and the name field pass that to
// the frame.
void TravelHotelEditor::save()
{
    if (!m_frame->isBusy())
        TravelSheet::save(m_frame, m_store, m_draft, m_draft.body(TravelModel::shared().options()));
}
