/*
 * Runs the flight sheet as a form that is cleared and drawn again from m_draft whenever its shape
 * changes. Typing writes straight into the draft without a redraw, while a change of kind, legs,
 * guests or the arrival switch updates the draft first and then calls rebuild(); whatever is not
 * in the draft by then is lost. The crew rows and the "Find" button depend on the options of the
 * shared TravelModel, which start() loads and whose arrival the constructor listens for. lookup()
 * and save() read the draft and hand the request to TravelSheet.
 */
#include "travel/views/TravelFlightEditor.h"

#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBDateField.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBText.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"
#include "travel/views/TravelFormFields.h"
#include "design/SheetFrame.h"
#include "travel/views/TravelSheet.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace TravelForm;

TravelFlightEditor::TravelFlightEditor(AppStore &store, const std::optional<TravelFlight> &flight, QWidget *parent)
    : QDialog(parent), m_store(store), m_draft(flight)
{
    // The frame has to exist before the first rebuild(), which clears and fills it. Its save
    // callback leads to save() below.
    m_frame = TravelSheet::frame(this, m_draft.title(), [this] { save(); });
    // The day a new flight starts on needs no options: the form is built once with it.
    m_draft.applyDefaultDay(TravelModel::defaultDay(store));
    rebuild();
    // The signal can also come for changes that don't concern this form. Comparing keys limits the
    // redraw to those that do, so the fields aren't replaced under the user's hands without need.
    connect(&TravelModel::shared(), &TravelModel::changed, this, [this] {
        // The crew rows and the flight search follow the options once they arrive.
        const auto &options = TravelModel::shared().options();
        // The key joins the number of members and the lookup flag: 12 members with flight search
        // give "12+", without it "12-", and missing options give an empty string. rebuild()
        // composes it in the same way and the two must stay alike, or each signal would redraw the
        // form.
        const QString key = options ? QString::number(options->members.value_or(QList<TravelMember>()).size())
                + (options->flightLookup.value_or(false) ? QStringLiteral("+") : QStringLiteral("-"))
                                    : QString();
        if (key != m_optionsKey)
            rebuild();
    });
    // Started last and not awaited: the sheet is already usable while the options load.
    start();
}

QCoro::Task<> TravelFlightEditor::start()
{
    QPointer<TravelFlightEditor> self = this;
    AppStore *store = &m_store;
    co_await TravelModel::shared().loadOptions(*store, false);
    // The sheet may have been closed during the load, so no member is touched before this check.
    if (!self)
        co_return;
    // A second try at the default day, for the case that it wasn't known in the constructor. It
    // applies only to a new flight that still has a single leg without a day, so a day the user
    // has picked in the meantime is not overwritten.
    if (!m_draft.flight && m_draft.legs.size() == 1 && m_draft.legs.first().depDate.isEmpty()) {
        m_draft.applyDefaultDay(TravelModel::defaultDay(*store));
        rebuild();
    }
}

// Draws all sections again from the draft and works out anew whether saving is allowed. Handlers
// must write to the draft before they call this, because the old fields and their text go away.
void TravelFlightEditor::rebuild()
{
    const auto &options = TravelModel::shared().options();
    // Stored before drawing, so that the next changed signal is compared with the options this
    // form was built from.
    m_optionsKey = options ? QString::number(options->members.value_or(QList<TravelMember>()).size())
            + (options->flightLookup.value_or(false) ? QStringLiteral("+") : QStringLiteral("-"))
                           : QString();
    // clearForm() hands back the user's place in the form, which can be restored only after the
    // new sections are in.
    const RBKeepPlace::Place kept = m_frame->clearForm();
    m_frame->addSection(typeSection());
    for (int i = 0; i < m_draft.legs.size(); ++i)
        m_frame->addSection(legSection(i));
    m_frame->addSection(legsFooter());
    m_frame->addSection(whoFlies());
    m_frame->addSection(visibilitySection());
    m_frame->keepPlace(kept);
    m_frame->setCanSave(m_draft.canSave());
}

QWidget *TravelFlightEditor::typeSection()
{
    auto *box = new QWidget;
    auto *column = RBBox::column(box, 8);
    auto *type = new RBSegmentedPicker;
    type->setAccessibleName(L10n::t("Type"));
    type->addSegment(L10n::t("Airline"), QStringLiteral("commercial"));
    type->addSegment(L10n::t("Charter"), QStringLiteral("charter"));
    type->setValue(m_draft.type);
    // The kind decides which fields each leg has, so the form is redrawn. The name field below
    // only writes to the draft, and typing there keeps the field.
    connect(type, &RBSegmentedPicker::activated, this, [this](const QVariant &value) {
        m_draft.type = value.toString();
        rebuild();
    });
    column->addWidget(labelled(L10n::t("Type"), type));
    column->addWidget(labelled(L10n::t("Name (optional)"),
                               field(m_draft.label, L10n::t("e.g. Band to Hamburg"), [this](const QString &v) { m_draft.label = v; })));
    return box;
}

QWidget *TravelFlightEditor::legSection(int i)
{
    // A snapshot that supplies the first texts of the fields. The handlers below write to m_draft
    // by index instead, as changes to this copy would be lost.
    const TravelLegDraft d = m_draft.legs.value(i);
    // Builds the handler for one text member of this leg. The index is checked on each call
    // because legs can be removed, and the save button is updated with every edit, as the text may
    // complete the draft or break it.
    auto write = [this, i](QString TravelLegDraft::*member) {
        return [this, i, member](const QString &value) {
            if (i < m_draft.legs.size())
                m_draft.legs[i].*member = value;
            m_frame->setCanSave(m_draft.canSave());
        };
    };
    QGroupBox *box = section(m_draft.legs.size() > 1 ? L10n::t("Flight") + QLatin1Char(' ') + QString::number(i + 1) : L10n::t("Flight"));
    box->setObjectName(QStringLiteral("leg%1").arg(i));
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    // The first leg has no remove button, so the form can't drop below one leg.
    if (i >= 1) {
        // The removal arrives queued, after the click has returned, so the sheet is held by a
        // QPointer and checked first.
        QWidget *remove = removeButton(QStringLiteral("trash"), [self = QPointer(this), i] {
            if (self) {
                self->m_draft.removeLeg(i);
                self->rebuild();
            }
        });
        remove->setObjectName(QStringLiteral("removeLeg"));
        column->addWidget(remove, 0, Qt::AlignRight);
    }
    // "Find" is enabled while the leg has a number and a departure day, as either is typed.
    std::function<void()> refreshFind = [] {};
    auto *first = new QHBoxLayout;
    // A charter leg is described by registration and aircraft and has no search; any other kind
    // has a flight number and, if the options allow it, the "Find" button.
    if (m_draft.type == QLatin1String("charter")) {
        first->addWidget(labelled(L10n::t("Registration"), field(d.tail, QStringLiteral("D-IABC"), write(&TravelLegDraft::tail))));
        first->addWidget(labelled(L10n::t("Aircraft"), field(d.aircraft, QStringLiteral("Embraer Legacy 600"), write(&TravelLegDraft::aircraft))));
    } else {
        QLineEdit *number = field(d.number, QStringLiteral("LH 123"), write(&TravelLegDraft::number));
        number->setObjectName(QStringLiteral("number"));
        first->addWidget(labelled(L10n::t("Flight number"), number), 1);
        const auto &options = TravelModel::shared().options();
        if (options && options->flightLookup.value_or(false)) {
            QPushButton *find = TravelSheet::searchButton(L10n::t("Find"));
            find->setToolTip(L10n::t("Find flight: fills airports, times and terminal"));
            // Reads the leg from m_draft each time and not from the snapshot d, which still holds
            // the values from when the form was drawn.
            refreshFind = [this, i, find] {
                const TravelLegDraft leg = m_draft.legs.value(i);
                find->setEnabled(!leg.number.trimmed().isEmpty() && !leg.depDate.isEmpty());
            };
            refreshFind();
            // field() has already connected its own write to this signal, and Qt calls slots in
            // the order they were connected. The draft therefore holds the new number when the
            // button is checked.
            connect(number, &QLineEdit::textEdited, find, refreshFind);
            connect(find, &QPushButton::clicked, this, [this, i] { lookup(i); });
            first->addWidget(find, 0, Qt::AlignBottom);
        }
    }
    column->addLayout(first);
    // The message is kept in the draft, so it survives the redraw that follows a lookup.
    if (d.lookupMessage) {
        auto *message = RBWidgets::textLabel(*d.lookupMessage, true);
        message->setObjectName(QStringLiteral("lookupMessage"));
        message->setFont(Fs::caption());
        RBWidgets::setForeground(message, RB::secondaryLabel());
        column->addWidget(message);
    }
    auto *airports = new QHBoxLayout;
    airports->addWidget(labelled(L10n::t("From"), field(d.from, QStringLiteral("FRA"), write(&TravelLegDraft::from))));
    airports->addWidget(labelled(L10n::t("To"), field(d.to, QStringLiteral("HAM"), write(&TravelLegDraft::to))));
    column->addLayout(airports);
    auto *departure = new QHBoxLayout;
    // Captures refreshFind by value, so this must stay below the place where the "Find" version is
    // assigned. Without that button the empty default runs, and no check is needed here.
    departure->addWidget(labelled(L10n::t("Departure"), dayField(d.depDate, [this, i, refreshFind](const QString &day) {
                                      if (i < m_draft.legs.size())
                                          m_draft.legs[i].depDate = day;
                                      refreshFind();
                                  })));
    QLineEdit *depTime = field(d.depTime, QStringLiteral("10:25"), write(&TravelLegDraft::depTime));
    depTime->setMaximumWidth(scaledWidth(160));
    departure->addWidget(labelled(L10n::t("Time"), depTime));
    departure->addStretch();
    column->addLayout(departure);
    auto *arrival = new QHBoxLayout;
    auto *other = new QCheckBox(L10n::t("Other arrival date"));
    // Set before the signal is connected; otherwise drawing a ticked box would itself call
    // rebuild().
    other->setChecked(m_draft.otherArrival(i));
    connect(other, &QCheckBox::toggled, this, [this, i](bool on) {
        // Today's date is passed along for the draft to work with. The redraw then adds or drops
        // the arrival day field, which exists only while the draft reports another arrival date.
        m_draft.setOtherArrival(i, on, DayFormat::todayISO());
        rebuild();
    });
    arrival->addWidget(other, 0, Qt::AlignBottom);
    if (m_draft.otherArrival(i)) {
        RBDateField *arrDay = dayField(d.arrDate, [this, i](const QString &day) {
            if (i < m_draft.legs.size())
                m_draft.legs[i].arrDate = day;
        });
        arrDay->setAccessibleName(L10n::t("Arrival"));
        arrival->addWidget(arrDay, 0, Qt::AlignBottom);
    }
    QLineEdit *arrTime = field(d.arrTime, QStringLiteral("11:35"), write(&TravelLegDraft::arrTime));
    arrTime->setMaximumWidth(scaledWidth(180));
    arrival->addWidget(labelled(L10n::t("Arrival time"), arrTime));
    arrival->addStretch();
    column->addLayout(arrival);
    auto *terminals = new QHBoxLayout;
    terminals->addWidget(labelled(L10n::t("Terminal"), field(d.terminal, QStringLiteral("1"), write(&TravelLegDraft::terminal))));
    terminals->addWidget(labelled(L10n::t("Arr. terminal"), field(d.arrTerminal, QStringLiteral("2"), write(&TravelLegDraft::arrTerminal))));
    column->addLayout(terminals);
    return box;
}

QWidget *TravelFlightEditor::legsFooter()
{
    auto *box = new QWidget;
    auto *column = RBBox::column(box);
    // The draft sets the limit on legs; once it is reached the button is left out and only the
    // hint remains.
    if (m_draft.canAddLeg()) {
        auto *add = new QPushButton(RBSymbol::icon(QStringLiteral("plus")), L10n::t("Connecting flight"));
        // Push buttons in a QDialog are auto-default, so Enter in a text field could press this
        // one and add a leg.
        add->setAutoDefault(false);
        connect(add, &QPushButton::clicked, this, [this] {
            m_draft.addLeg();
            rebuild();
        });
        column->addWidget(add, 0, Qt::AlignLeft);
    }
    column->addWidget(hint(L10n::t(
        "Airport as 3-letter code (FRA, LHR, JFK) – the time zone is set automatically. Times in local time. Arrival date only if it differs.")));
    return box;
}

QWidget *TravelFlightEditor::whoFlies()
{
    QGroupBox *box = section(L10n::t("Who flies"));
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    const auto &options = TravelModel::shared().options();
    // Until the options have loaded there are no crew rows, but guests can already be entered.
    for (const TravelMember &member : options ? options->members.value_or(QList<TravelMember>()) : QList<TravelMember>()) {
        auto *row = new QHBoxLayout;
        const TravelPaxDraft entry = m_draft.paxOf(member.id);
        QString text = member.name.value_or(QString());
        // The second line shows the role, and the group only if there is no role.
        if (member.role || member.group)
            text += QLatin1Char('\n') + (member.role ? *member.role : *member.group);
        auto *tick = new QCheckBox(RBText::literal(text));
        tick->setObjectName(QStringLiteral("member:") + member.id);
        tick->setChecked(entry.on);
        row->addWidget(tick, 1);
        // The code and seat fields get no write function of their own, because the shared handler
        // below stores the whole row.
        QLineEdit *code = field(entry.code, L10n::t("Booking code"), {});
        // Heard with whose it is: every member's line has the same two fields.
        const QString whose = QLatin1Char(' ') + member.name.value_or(QString());
        code->setAccessibleName(L10n::t("Booking code") + whose);
        code->setFixedWidth(scaledWidth(110));
        code->setEnabled(entry.on);
        QLineEdit *seat = field(entry.seat, L10n::t("Seat"), {});
        seat->setAccessibleName(L10n::t("Seat") + whose);
        seat->setFixedWidth(scaledWidth(64));
        seat->setEnabled(entry.on);
        const QString id = member.id;
        // Tick, code and seat are saved together, since setPax() takes a complete entry. Unticking
        // disables both fields but leaves their text, so ticking again in the same form brings it
        // back. The id is copied, as the options list it comes from may be reloaded.
        auto store = [this, id, tick, code, seat] {
            m_draft.setPax(id, TravelPaxDraft{tick->isChecked(), code->text(), seat->text()});
            code->setEnabled(tick->isChecked());
            seat->setEnabled(tick->isChecked());
        };
        connect(tick, &QCheckBox::toggled, this, store);
        connect(code, &QLineEdit::textEdited, this, store);
        connect(seat, &QLineEdit::textEdited, this, store);
        row->addWidget(code);
        row->addWidget(seat);
        column->addLayout(row);
    }
    int guestNumber = 0;
    for (const TravelGuestDraft &guest : m_draft.guests) {
        auto *row = new QHBoxLayout;
        // The number is only the position, starting at 1: when the first of three guests is
        // removed, the others become 1 and 2 on the redraw.
        const QString guestName = L10n::t("Guest (not in the crew)") + QLatin1Char(' ') + QString::number(++guestNumber);
        const QUuid id = guest.id;
        // Guests are found by id and not by position, so an edit can't land on a neighbour, and
        // one for a guest already removed changes nothing.
        auto writeGuest = [this, id](QString TravelGuestDraft::*member) {
            return [this, id, member](const QString &value) {
                for (TravelGuestDraft &g : m_draft.guests) {
                    if (g.id == id)
                        g.*member = value;
                }
            };
        };
        QLineEdit *name = field(guest.name, QString(), writeGuest(&TravelGuestDraft::name));
        name->setAccessibleName(guestName);
        name->setObjectName(QStringLiteral("guestName"));
        row->addWidget(name, 1);
        QLineEdit *code = field(guest.code, L10n::t("Booking code"), writeGuest(&TravelGuestDraft::code));
        code->setAccessibleName(L10n::t("Booking code") + QLatin1Char(' ') + guestName);
        code->setFixedWidth(scaledWidth(110));
        row->addWidget(code);
        QLineEdit *seat = field(guest.seat, L10n::t("Seat"), writeGuest(&TravelGuestDraft::seat));
        seat->setAccessibleName(L10n::t("Seat") + QLatin1Char(' ') + guestName);
        seat->setFixedWidth(scaledWidth(64));
        row->addWidget(seat);
        row->addWidget(removeButton(QStringLiteral("minus.circle"), [self = QPointer(this), id] {
            if (self) {
                self->m_draft.removeGuest(id);
                self->rebuild();
            }
        }));
        column->addLayout(row);
    }
    if (m_draft.canAddGuest()) {
        auto *add = new QPushButton(RBSymbol::icon(QStringLiteral("plus")), L10n::t("Add guest"));
        // As with the button for a further leg, Enter must not trigger it.
        add->setAutoDefault(false);
        connect(add, &QPushButton::clicked, this, [this] {
            m_draft.addGuest();
            rebuild();
        });
        column->addWidget(add, 0, Qt::AlignLeft);
    }
    return box;
}

QWidget *TravelFlightEditor::visibilitySection()
{
    auto *box = new QWidget;
    auto *column = RBBox::column(box, 6);
    // Each row pairs a text, which is looked up through L10n, with the draft flag it switches. A
    // further flag needs only another row here.
    const QList<std::pair<const char *, bool TravelFlightDraft::*>> switches{
        {"Everyone on the tour sees this flight (otherwise only the passengers)", &TravelFlightDraft::visibleAll},
        {"Passengers see the booking codes of the others", &TravelFlightDraft::showLocators},
        {"Passengers see the seats of the others", &TravelFlightDraft::showSeats},
    };
    for (const auto &[text, member] : switches) {
        auto *check = new QCheckBox(L10n::t(text));
        check->setChecked(m_draft.*member);
        // The pointer to member is copied into the lambda, because the list ends with this method
        // while the checkbox lives on. No redraw is needed, as these flags don't alter the form.
        connect(check, &QCheckBox::toggled, this, [this, member = member](bool on) { m_draft.*member = on; });
        column->addWidget(check);
    }
    auto *note = new QLabel(L10n::t("Note"));
    note->setFont(Fs::caption());
    RBWidgets::setForeground(note, RB::secondaryLabel());
    column->addWidget(note);
    column->addWidget(TravelSheet::notes(m_draft.notes, [this](const QString &text) { m_draft.notes = text; }));
    return box;
}

void TravelFlightEditor::lookup(int index)
{
    const std::optional<QString> base = TravelModel::base(m_store);
    // Does nothing without a base path or for a position outside the legs, so the index access
    // below always hits an existing leg.
    if (!base || index < 0 || index >= m_draft.legs.size())
        return;
    // Copied before the request starts, because the user can go on typing while it runs. The same
    // values go into the path and, with the reply, into applyLookup(), which can thus tell what
    // was asked for.
    const QString number = m_draft.legs.at(index).number, day = m_draft.legs.at(index).depDate;
    // Written before the redraw, so that the leg shows at once that a search is running.
    m_draft.legs[index].lookupMessage = L10n::t("Searching …");
    rebuild();
    TravelSheet::search<TravelFlightLookup>(QPointer(this), &m_store, TravelFlightDraft::lookupPath(*base, number, day),
                                            [index, number, day](TravelFlightDraft &draft, const auto &reply) {
                                                draft.applyLookup(index, reply, number, day);
                                            });
}

void TravelFlightEditor::save()
{
    const std::optional<QString> base = TravelModel::base(m_store);
    // A busy frame means a save is already under way, so a second click sends nothing.
    if (!base || m_frame->isBusy())
        return;
    // The ids follow the order of the options list. If the options haven't loaded the list is
    // empty, and the body is built without any crew ids.
    QStringList memberIds;
    if (const auto &options = TravelModel::shared().options()) {
        for (const TravelMember &m : options->members.value_or(QList<TravelMember>()))
            memberIds.append(m.id);
    }
    TravelSheet::save(m_frame, m_store, m_draft, m_draft.body(memberIds));
}
