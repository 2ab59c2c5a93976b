/*
 * Edits one trip as a draft and draws the form from it. Fields write straight into m_draft, and a
 * change that adds, removes or fills rows calls rebuild(), which replaces the sections with new
 * ones made from the draft. On opening, start() loads the options, sets a missing day, fetches the
 * prefill and then asks for the first route preview. Inputs that affect the route go through
 * routeInputChanged(), and the previewer's answer touches just the preview row and the arrival
 * prompt. save() sends the draft's body through the frame.
 */
#include "travel/views/TravelTransferEditor.h"

#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBDateField.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBText.h"
#include "design/RBFlowLayout.h"
#include "design/RBIconLabel.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"
#include "travel/TravelRoutePreviewer.h"
#include "travel/TravelText.h"
#include "travel/TravelTime.h"
#include "travel/views/TravelAudiencePicker.h"
#include "travel/views/TravelFormFields.h"
#include "travel/views/TravelRouteChips.h"
#include "travel/views/TravelRoutePreviewRow.h"
#include "design/SheetFrame.h"
#include "travel/views/TravelSheet.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace TravelForm;

namespace {

// A short fingerprint of the options the form was drawn from. Only counts go in: 12 members, 5
// days, 4 vehicles and 2 groups give "12/5/4/2". So the form is redrawn when entries come or go,
// and for the first time when the options arrive, as the key is empty before.
QString optionsKey()
{
    const auto &o = TravelModel::shared().options();
    if (!o)
        return QString();
    return QStringLiteral("%1/%2/%3/%4").arg(o->members.value_or(QList<TravelMember>()).size()).arg(o->days.value_or(QList<TravelDay>()).size())
        .arg(o->vehicles.value_or(QList<TravelKeyLabel>()).size()).arg(o->groups.value_or(QList<TravelGroup>()).size());
}

// Reads a missing list as an empty one, so the loops over the options need no test of their own.
template <class T>
QList<T> listOf(const std::optional<QList<T>> &list)
{
    return list.value_or(QList<T>());
}

} // namespace

TravelTransferEditor::TravelTransferEditor(AppStore &store, const std::optional<TravelTransfer> &transfer, const QString &mode, QWidget *parent)
    : QDialog(parent), m_store(store), m_draft(transfer, mode)
{
    m_frame = TravelSheet::frame(this, m_draft.title(), [this] { save(); });
    // Has to exist before the first rebuild(), which reads its preview and state.
    m_previewer = new TravelRoutePreviewer(this);
    connect(m_previewer, &TravelRoutePreviewer::changed, this, [this] {
        // Only the preview row and the arrival prompt follow a preview: nothing being typed moves.
        if (m_previewRow) {
            // Made inside its holder: shown before it has its place, the row would be a window
            // of its own for a moment.
            auto *row = new TravelRoutePreviewRow(m_previewer->preview(), m_previewer->busy(), m_previewer->failed(),
                                                  m_previewRow);
            const bool shown = m_previewer->busy() || m_previewer->failed() || m_previewer->preview();
            if (auto *layout = m_previewRow->layout()) {
                // takeAt() only hands over the layout item, and deleting an item does not delete
                // its widget, so both are deleted here.
                while (QLayoutItem *item = layout->takeAt(0)) {
                    delete item->widget();
                    delete item;
                }
                layout->addWidget(row);
            }
            row->setVisible(shown);
            m_previewRow->setVisible(shown);
        }
        // The prompt is a placeholder: a time typed into the field stays as it is.
        if (m_arrive)
            m_arrive->setPlaceholderText(m_draft.arrivalPrompt(m_previewer->preview()));
    });
    // Drawn once before anything is loaded, so the sheet opens with a form and fills up as the
    // answers come in.
    rebuild();
    connect(&TravelModel::shared(), &TravelModel::changed, this, [this] {
        // rebuild() stored the key it drew with. While it still matches, the model's signal is
        // ignored and the fields in use are left alone.
        if (optionsKey() != m_optionsKey)
            rebuild();
    });
    // Not waited for: it runs to its first suspension and the constructor returns.
    start();
}

TravelTransferEditor::~TravelTransferEditor()
{
    // The previewer is a child object, deleted by the QObject base after this class's members are
    // gone, so it is stopped while the editor is still whole.
    m_previewer->cancel();
}

QCoro::Task<> TravelTransferEditor::start()
{
    // The dialog can be closed during any of the waits below. `self` lives in the coroutine's own
    // frame, so it can still be asked then, and members are touched only after it has answered.
    // The store's address is copied for the same reason.
    QPointer<TravelTransferEditor> self = this;
    AppStore *store = &m_store;
    co_await TravelModel::shared().loadOptions(*store, false);
    if (!self)
        co_return;
    // Only an empty day is filled, so a stored trip keeps its own. This comes before the prefill,
    // whose request is skipped without a day.
    if (m_draft.day.isEmpty())
        m_draft.day = TravelModel::defaultDay(*store);
    // Called directly because the day may just have been set, which the options key does not
    // reflect.
    rebuild();
    const std::optional<QString> base = TravelModel::base(*store);
    if (base && !m_draft.day.isEmpty() && TravelModel::shared().canTravel()) {
        const QString path = m_draft.prefillPath(*base);
        // Waited for, so that the preview below sees the draft after the prefill. The last
        // argument is true for a new trip and false for a stored one.
        co_await runPrefill(self, store, path, !m_draft.transfer);
    }
    if (!self)
        co_return;
    // No delay: this is the opening preview, not an answer to typing.
    m_previewer->schedule(*store, m_draft, 0);
}

// Fetches the prefill for the draft's present day, under the same three conditions as start(). The
// request is not waited for; runPrefill() updates the form by itself when the answer comes.
void TravelTransferEditor::prefill(bool fill)
{
    const std::optional<QString> base = TravelModel::base(m_store);
    if (!base || m_draft.day.isEmpty() || !TravelModel::shared().canTravel())
        return;
    runPrefill(this, &m_store, m_draft.prefillPath(*base), fill);
}

QCoro::Task<> TravelTransferEditor::runPrefill(QPointer<TravelTransferEditor> self, AppStore *store, QString path, bool fill)
{
    const auto reply = co_await store->fetch<TravelPrefill>(path);
    if (!self)
        co_return;
    // The order counts: the draft takes the answer, the form is drawn from the draft, and then the
    // route is compared, since the answer may have changed its ends.
    self->m_draft.applyPrefill(reply, fill);
    self->rebuild();
    self->routeInputChanged();
}

// Runs on every keystroke in a route field, so it updates the search button in place instead of
// redrawing the form.
void TravelTransferEditor::routeInputChanged()
{
    if (m_findTrains)
        m_findTrains->setEnabled(m_draft.canSearchTrains());
    // While the draft's key equals the previewer's, nothing that matters to the route has changed
    // and no new request is made. Otherwise the debounce lets a burst of typing end in one
    // request.
    if (m_draft.routeKey() != m_previewer->key())
        m_previewer->schedule(m_store, m_draft, m_previewer->debounce());
}

// Replaces the whole form with one drawn from m_draft. Whatever a widget holds that is not in the
// draft would be lost here, so a new field has to write its value back on every change.
void TravelTransferEditor::rebuild()
{
    // Stored first, so that the model's next signal is compared with the options this form was
    // drawn from.
    m_optionsKey = optionsKey();
    const RBKeepPlace::Place kept = m_frame->clearForm();
    m_frame->addSection(basics());
    if (!m_draft.isTrain() && !m_draft.routes.isEmpty()) {
        QGroupBox *quick = section(L10n::t("Quick route"));
        quick->layout()->addWidget(new TravelRouteChips(
            m_draft.routes, [this](const TravelRouteSuggestion &r) { return m_draft.isPicked(r); },
            [this](const TravelRouteSuggestion &r) {
                // Scheduled directly with no delay, not through routeInputChanged(): a click is a
                // finished choice. The redraw replaces the chips this click came from, which works
                // because clearForm() defers their deletion.
                m_draft.useRoute(r);
                m_previewer->schedule(m_store, m_draft, 0);
                rebuild();
            }));
        quick->layout()->addWidget(hint(L10n::t("One click fills From and To, the drive time is worked out straight away.")));
        m_frame->addSection(quick);
    }
    m_frame->addSection(placeSection(true));
    m_frame->addSection(placeSection(false));
    if (!m_draft.isTrain()) {
        // The holder stays for the life of this form, while the changed handler swaps the row
        // inside it.
        m_previewRow = new QWidget;
        auto *holder = RBBox::column(m_previewRow);
        holder->addWidget(new TravelRoutePreviewRow(m_previewer->preview(), m_previewer->busy(), m_previewer->failed()));
        m_frame->addSection(m_previewRow);
        // Set after addSection() has given the holder its parent: shown earlier, it would open as
        // a window of its own. With nothing to report it takes no room.
        m_previewRow->setVisible(m_previewer->busy() || m_previewer->failed() || m_previewer->preview());
        m_frame->addSection(vehicleSection());
    } else {
        // The last holder is already on its way to deletion. Null tells the changed handler that a
        // train form has no preview row.
        m_previewRow = nullptr;
        m_frame->addSection(trainSection());
    }
    m_frame->addSection(ridersSection());
    // Groups have no say when only the riders see the trip. The draft keeps its chosen groups
    // meanwhile, so they are back when the tick is removed.
    if (!m_draft.onlyPassengers)
        m_frame->addSection(audienceSection());
    QGroupBox *note = section(L10n::t("Note"));
    note->layout()->addWidget(TravelSheet::notes(m_draft.notes, [this](const QString &text) { m_draft.notes = text; }));
    m_frame->addSection(note);
    // After the last section, because the field that had the keyboard must exist again before it
    // can be given back.
    m_frame->keepPlace(kept);
}

QWidget *TravelTransferEditor::basics()
{
    const auto &options = TravelModel::shared().options();
    auto *box = new QWidget;
    auto *column = RBBox::column(box, 8);
    auto *dayPicker = new QComboBox;
    dayPicker->setObjectName(QStringLiteral("day"));
    // While no day is set, a dash with empty data stands first, for findData() below to find. The
    // next redraw after a day is chosen leaves it out.
    if (m_draft.day.isEmpty())
        dayPicker->addItem(QStringLiteral("–"), QString());
    // A day is named by its city, or by its translated type if it has none.
    for (const TravelDay &d : options ? listOf(options->days) : QList<TravelDay>())
        dayPicker->addItem(TravelTime::shortDay(d.date) + QStringLiteral(" · ") + (d.city ? *d.city : L10n::t(d.type.value_or(QString()))), d.date);
    dayPicker->setCurrentIndex(dayPicker->findData(m_draft.day));
    // activated() fires only for a choice by the user, so the setCurrentIndex() above does not
    // start a prefill during a redraw.
    connect(dayPicker, &QComboBox::activated, this, [this, dayPicker](int index) {
        m_draft.day = dayPicker->itemData(index).toString();
        // Done here as well, since prefill() can return without a request and then nothing else
        // would update the button.
        if (m_findTrains)
            m_findTrains->setEnabled(m_draft.canSearchTrains());
        // A new trip takes the new day's places until a place is chosen; a stored one never.
        prefill(!m_draft.transfer && m_draft.fromLabel.isEmpty() && m_draft.toLabel.isEmpty());
    });
    column->addWidget(labelled(L10n::t("Day"), dayPicker));
    if (m_draft.isDrive()) {
        column->addWidget(hint(L10n::t("Day of departure. Leaving after the show at 01:30? Pick the show day, the time counts as the night after.")));
        auto *vehicle = new QComboBox;
        for (const TravelKeyLabel &v : options ? listOf(options->vehicles) : QList<TravelKeyLabel>())
            vehicle->addItem(L10n::t(v.label), v.key);
        vehicle->setCurrentIndex(vehicle->findData(m_draft.vehicleType));
        // The type of vehicle counts as route input, unlike the free-text vehicle further down.
        connect(vehicle, &QComboBox::activated, this, [this, vehicle](int index) {
            m_draft.vehicleType = vehicle->itemData(index).toString();
            routeInputChanged();
        });
        column->addWidget(labelled(L10n::t("Vehicle"), vehicle));
    }
    QLineEdit *name = field(m_draft.label,
                            m_draft.isTransfer() ? L10n::t("e.g. Shuttle hotel → venue, Bus call, Taxi airport") : L10n::t("automatic, e.g. “Köln → Hamburg”"),
                            [this](const QString &v) { m_draft.label = v; });
    name->setObjectName(QStringLiteral("label"));
    column->addWidget(labelled(L10n::t("Name") + (m_draft.isTransfer() ? QStringLiteral(" *") : QString()), name));
    auto *times = new QHBoxLayout;
    // The departure goes through the route check, as the train search and the preview start from
    // it.
    QLineEdit *depart = field(m_draft.depart, QStringLiteral("15:00"), [this](const QString &v) {
        m_draft.depart = v;
        routeInputChanged();
    });
    depart->setObjectName(QStringLiteral("depart"));
    times->addWidget(labelled(L10n::t("Departure") + QStringLiteral(" *"), depart));
    // The arrival is stored without a route check. The pointer is kept so that the changed handler
    // can renew the prompt without a redraw.
    m_arrive = field(m_draft.arrive, m_draft.arrivalPrompt(m_previewer->preview()), [this](const QString &v) { m_draft.arrive = v; });
    m_arrive->setObjectName(QStringLiteral("arrive"));
    times->addWidget(labelled(L10n::t("Arrival"), m_arrive));
    column->addLayout(times);
    if (!m_draft.isTransfer()) {
        auto *row = new QHBoxLayout;
        auto *other = new QCheckBox(L10n::t("Arrives on another day"));
        // The tick has no state of its own: a filled arrival date in the draft is what "another
        // day" means, and it also decides whether the date field below appears.
        other->setChecked(!m_draft.arrDate.isEmpty());
        // Connected after setChecked(), because toggled() also fires for changes made in code and
        // would start a second redraw inside this one. The other ticks of this form keep the same
        // order.
        connect(other, &QCheckBox::toggled, this, [this](bool on) {
            m_draft.setArrivesOtherDay(on, DayFormat::todayISO());
            rebuild();
        });
        row->addWidget(other);
        if (!m_draft.arrDate.isEmpty()) {
            RBDateField *date = dayField(m_draft.arrDate, [this](const QString &day) { m_draft.arrDate = day; });
            date->setAccessibleName(L10n::t("Arrival date"));
            row->addWidget(date);
        }
        row->addStretch();
        column->addLayout(row);
    }
    column->addWidget(hint(m_draft.isTrain() ? L10n::t("Search the timetable below, or type the times yourself.")
                                             : L10n::t("Leave the arrival empty and it is worked out from the drive.")));
    return box;
}

// Builds either end of the trip; `from` selects the pair of draft fields that the handlers write
// to.
QWidget *TravelTransferEditor::placeSection(bool from)
{
    QGroupBox *box = section(L10n::t(from ? "From" : "To") + QStringLiteral(" *"));
    // An unchecked cast: it relies on section() giving its box a QVBoxLayout, as do the other
    // sections below.
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    // Like the quick routes, place chips are for road trips.
    if (!m_draft.isTrain() && !m_draft.places.isEmpty()) {
        auto *chips = new QWidget;
        auto *flow = new RBFlowLayout(4, 4, chips);
        for (const TravelPlaceOption &place : m_draft.places) {
            QString text = place.label;
            // The kind goes in front of the name: kind "Hotel" and label "Dom" read "Hotel  Dom".
            if (place.kind && !place.kind->isEmpty())
                text = *place.kind + QStringLiteral("  ") + text;
            auto *chip = new QPushButton(RBText::literal(text));
            chip->setFont(Fs::caption());
            RBSecondaryButtonStyle::shared()->apply(chip);
            chip->setAutoDefault(false);
            chip->setToolTip(place.address ? *place.address : place.label);
            // The place is captured by value, since the loop's reference ends with this function
            // and the draft's list can be replaced while the chip is still there. The redraw puts
            // the choice into the fields; the route check then asks for its preview.
            connect(chip, &QPushButton::clicked, this, [this, from, place] {
                m_draft.usePlace(from, place);
                rebuild();
                routeInputChanged();
            });
            flow->addWidget(chip);
        }
        column->addWidget(chips);
    }
    QLineEdit *name = field(from ? m_draft.fromLabel : m_draft.toLabel, QString(), [this, from](const QString &v) {
        (from ? m_draft.fromLabel : m_draft.toLabel) = v;
        // No redraw here: the field being typed in would be replaced at every letter.
        routeInputChanged();
    });
    name->setObjectName(from ? QStringLiteral("fromLabel") : QStringLiteral("toLabel"));
    column->addWidget(labelled(L10n::t("Place"), name));
    if (!m_draft.isTrain()) {
        QLineEdit *address = field(from ? m_draft.fromAddress : m_draft.toAddress, QString(), [this, from](const QString &v) {
            (from ? m_draft.fromAddress : m_draft.toAddress) = v;
            routeInputChanged();
        });
        address->setObjectName(from ? QStringLiteral("fromAddress") : QStringLiteral("toAddress"));
        column->addWidget(labelled(L10n::t("Address (for the drive time)"), address));
    }
    // The two ends have the same places and fields: readers hear which end each is for.
    RBAccessible::nameAfter(box, L10n::t(from ? "From" : "To"));
    return box;
}

// Plain details of the vehicle. These fields are stored without a route check, so typing here
// never asks for a new preview.
QWidget *TravelTransferEditor::vehicleSection()
{
    QGroupBox *box = section(L10n::t("Vehicle"));
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    auto *first = new QHBoxLayout;
    first->addWidget(labelled(L10n::t("Vehicle"), field(m_draft.vehicle,
                                                        m_draft.isTransfer() ? L10n::t("e.g. Sprinter, Nightliner, Taxi") : L10n::t("e.g. plate, bus company, „Bus 1“"),
                                                        [this](const QString &v) { m_draft.vehicle = v; })));
    first->addWidget(labelled(L10n::t("Company"), field(m_draft.company, QString(), [this](const QString &v) { m_draft.company = v; })));
    column->addLayout(first);
    auto *second = new QHBoxLayout;
    second->addWidget(labelled(L10n::t("Driver"), field(m_draft.driverName, QString(), [this](const QString &v) { m_draft.driverName = v; })));
    second->addWidget(labelled(L10n::t("Driver phone"), field(m_draft.driverPhone, QString(), [this](const QString &v) { m_draft.driverPhone = v; })));
    column->addLayout(second);
    return box;
}

QWidget *TravelTransferEditor::trainSection()
{
    QGroupBox *box = section(L10n::t("Train"));
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    auto *search = new QHBoxLayout;
    QPushButton *find = TravelSheet::searchButton(L10n::t("Find connections"));
    find->setEnabled(m_draft.canSearchTrains());
    // Kept so that typing a place or time can enable or disable the button without a redraw.
    m_findTrains = find;
    connect(find, &QPushButton::clicked, this, &TravelTransferEditor::searchTrains);
    search->addWidget(find);
    search->addWidget(hint(L10n::t("From the departure time on. Pick one and it fills the form.")), 1);
    column->addLayout(search);
    // Holds "Searching …" while a search runs, until the draft takes in the reply.
    if (m_draft.trainMessage)
        column->addWidget(hint(*m_draft.trainMessage));
    const double scale = Fs::textScale();
    for (const TravelTrainJourney &j : m_draft.journeys) {
        QString text = j.depTime.value_or(QString()) + QStringLiteral(" – ") + j.arrTime.value_or(QString());
        // Marks an arrival on another date, if both dates are known: 22:10 to 05:40 overnight
        // reads "22:10 – 05:40  +1".
        if (j.depDate && j.arrDate && *j.depDate != *j.arrDate)
            text += QStringLiteral("  +1");
        text += QStringLiteral("    ") + j.duration.value_or(QString()) + QStringLiteral(" · ") + TravelTransferDraft::changes(j.changes.value_or(0));
        text += QLatin1Char('\n') + j.train.value_or(QString()) + QStringLiteral("   ") + TravelTransferDraft::journeyLine(j.from, j.to, j.platform);
        const QList<TravelTrainLeg> legs = j.legs.value_or(QList<TravelTrainLeg>());
        // One late leg is enough for the remark; a leg without a delay value counts as on time.
        if (std::any_of(legs.begin(), legs.end(), [](const TravelTrainLeg &l) { return l.delayMin.value_or(0) > 0; }))
            text += QLatin1Char('\n') + L10n::t("Delays reported");
        // The journey is captured by value, because a new search clears the draft's list. The
        // redraw then shows the fields that pick() filled.
        QPushButton *row = TravelSheet::hit(text, QStringLiteral("journey"), [this, j] {
            m_draft.pick(j);
            rebuild();
        });
        // 12 times the text scale, so 1.15 gives 13.8 and rounds to 14, the same size used when
        // the scale is not above zero.
        row->setFont(Fs::system(scale > 0 ? Fs::round(12 * scale) : 14));
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
        column->addWidget(row);
    }
    auto *first = new QHBoxLayout;
    first->addWidget(labelled(L10n::t("Train"), field(m_draft.trainNumber, QStringLiteral("ICE 597"), [this](const QString &v) { m_draft.trainNumber = v; })));
    first->addWidget(labelled(L10n::t("Operator"),
                              field(m_draft.trainOperator, QStringLiteral("DB, ÖBB, SBB, Eurostar"), [this](const QString &v) { m_draft.trainOperator = v; })));
    QLineEdit *platform = field(m_draft.platform, QString(), [this](const QString &v) { m_draft.platform = v; });
    platform->setMaximumWidth(scaledWidth(140));
    first->addWidget(labelled(L10n::t("Platform"), platform));
    column->addLayout(first);
    auto *second = new QHBoxLayout;
    second->addWidget(labelled(L10n::t("Coach & seats"), field(m_draft.seats, L10n::t("e.g. Coach 7, seats 51–56"), [this](const QString &v) { m_draft.seats = v; })));
    second->addWidget(labelled(L10n::t("Booking code"), field(m_draft.bookingRef, QString(), [this](const QString &v) { m_draft.bookingRef = v; })));
    column->addLayout(second);
    return box;
}

QWidget *TravelTransferEditor::ridersSection()
{
    QGroupBox *box = section(m_draft.isTransfer() ? L10n::t("Who rides") : L10n::t("Who travels"));
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    const auto &options = TravelModel::shared().options();
    const QList<TravelMember> members = options ? listOf(options->members) : QList<TravelMember>();
    if (!m_draft.isTransfer()) {
        auto *all = new QCheckBox(L10n::t("Everyone on the tour"));
        all->setObjectName(QStringLiteral("paxAll"));
        all->setChecked(m_draft.paxAll);
        // Collected now and captured by value, so that ticking "everyone" can hand the draft the
        // ids of the members on show.
        QStringList ids;
        for (const TravelMember &m : members)
            ids.append(m.id);
        connect(all, &QCheckBox::toggled, this, [this, ids](bool on) {
            m_draft.setPaxAll(on, ids);
            rebuild();
        });
        column->addWidget(all);
    }
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(6);
    // Three to a row, filled from left to right: the fifth member, i = 4, lands in row 1, column
    // 1.
    for (qsizetype i = 0; i < members.size(); ++i) {
        const TravelMember &m = members.at(i);
        auto *tick = new QCheckBox(RBText::literal(m.name.value_or(QString())));
        tick->setObjectName(QStringLiteral("member:") + m.id);
        tick->setChecked(m_draft.pax.contains(m.id));
        const QString id = m.id;
        connect(tick, &QCheckBox::toggled, this, [this, id](bool on) {
            // Changing one member can switch the "everyone" state in the draft. Only then is the
            // form redrawn, so that the box above follows; otherwise the tick already shows the
            // right thing and stays where it is.
            const bool wasAll = m_draft.paxAll;
            m_draft.setMember(id, on);
            if (wasAll != m_draft.paxAll)
                rebuild();
        });
        grid->addWidget(tick, int(i / 3), int(i % 3), Qt::AlignLeft);
    }
    column->addLayout(grid);
    column->addWidget(labelled(L10n::t("Others"), field(m_draft.guests, L10n::t("Others, e.g. 2 guests, merch person"), [this](const QString &v) { m_draft.guests = v; })));
    auto *only = new QCheckBox(L10n::t("Only the riders see it"));
    only->setObjectName(QStringLiteral("onlyPassengers"));
    only->setChecked(m_draft.onlyPassengers);
    // The redraw adds or removes the group section, which depends on this flag.
    connect(only, &QCheckBox::toggled, this, [this](bool on) {
        m_draft.onlyPassengers = on;
        rebuild();
    });
    column->addWidget(only);
    return box;
}

QWidget *TravelTransferEditor::audienceSection()
{
    const auto &options = TravelModel::shared().options();
    QGroupBox *box = section(L10n::t("Or for groups"));
    // The picker starts from the draft's groups and hands back the whole set of keys, which
    // replaces the old one. Before the options are loaded it gets empty lists.
    box->layout()->addWidget(new TravelAudiencePicker(m_draft.audience, options ? listOf(options->groups) : QList<TravelGroup>(),
                                                      options ? listOf(options->tags) : QList<TravelGroup>(),
                                                      [this](const QSet<QString> &keys) { m_draft.audience = keys; }));
    box->layout()->addWidget(hint(L10n::t("Leave empty and everyone sees it.")));
    return box;
}

void TravelTransferEditor::searchTrains()
{
    const std::optional<QString> base = TravelModel::base(m_store);
    if (!base)
        return;
    // The old journeys go before the request starts, so that none of them can be picked while the
    // new search runs, and the redraw shows the message in their place.
    m_draft.trainMessage = L10n::t("Searching …");
    m_draft.journeys.clear();
    rebuild();
    // The path is made from the draft as it is now, so typing during the search does not alter the
    // request. The editor is passed as a QPointer because the sheet can close before the answer
    // comes.
    TravelSheet::search<TravelTrainSearch>(QPointer(this), &m_store, m_draft.trainSearchPath(*base),
                                           [](TravelTransferDraft &draft, const auto &reply) { draft.applyTrainSearch(reply); });
}

void TravelTransferEditor::save()
{
    // The body is a snapshot of the draft at this moment. The frame's busy state covers loading as
    // well as saving, so a click during either sends nothing.
    if (!m_frame->isBusy())
        TravelSheet::save(m_frame, m_store, m_draft, m_draft.body());
}
