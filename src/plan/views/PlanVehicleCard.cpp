/*
 * Shows one vehicle as a card: title with occupancy, action buttons, a scrollable drawing per deck
 * and, for editors, a list for assigning bunks. The card keeps its own copy of the vehicle, the
 * people, the groups and the edit right, and builds its whole body anew from them when setVehicle
 * brings a difference. Whether the list is open is kept outside the body, so it outlives a
 * rebuild. Filling bunks and opening the PDF are coroutines started by the buttons; filling
 * reports its result as a banner, provided its tour is still current.
 */
#include "plan/views/PlanVehicleCard.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBButtonStyle.h"
#include "design/RBPill.h"
#include "design/RBSectionHeader.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "plan/PlanBusModel.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanBunkList.h"
#include "plan/views/PlanBusDrawing.h"
#include "plan/views/PlanBusInk.h"
#include "plan/views/PlanBusKit.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

// The scope is taken here and the two callbacks are stored once; setVehicle replaces neither, so a
// card belongs to one tour for its whole life.
PlanVehicleCard::PlanVehicleCard(AppStore &store, const PlanVehicle &v, const PlanBunks &data, std::function<void()> edit,
                                 std::function<void()> remove, QWidget *parent)
    : RBSurface(12, parent), m_store(store), m_scope(store), m_v(v), m_canEdit(data.canEdit), m_people(data.people),
      m_groups(data.groups), m_edit(std::move(edit)), m_remove(std::move(remove))
{
    setObjectName(u"vehicleCard"_s);
    // The drawings grow with the text size.
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        for (PlanBusDrawing *drawing : findChildren<PlanBusDrawing *>()) {
            // A new scale changes the size of the drawing, but neither its holder nor the scroll
            // area follows by itself, as both were sized once in deckSection. The three parent
            // steps lead from the drawing to the holder, the viewport and the scroll area, so
            // another widget in between would make the cast miss.
            drawing->setScale(PlanBusInk::standardScale());
            if (auto *scroll = qobject_cast<QScrollArea *>(drawing->parentWidget()->parentWidget()->parentWidget())) {
                drawing->parentWidget()->adjustSize();
                scroll->setFixedHeight(drawing->height() + 8 + scroll->horizontalScrollBar()->sizeHint().height());
            }
        }
    });
    // Has to exist before build, which adds the body to it. The left and right margins of 16 are
    // the 32 that arrange subtracts from the width.
    m_column = RBBox::column(this, 0, {16, 16, 16, 16});
    build();
}

void PlanVehicleCard::setVehicle(const PlanVehicle &v, const PlanBunks &data)
{
    // Unchanged data keeps the present widgets, and with them the scroll position of a drawing. A
    // field that build comes to depend on has to be compared here too, or its changes stay
    // invisible.
    if (v == m_v && data.canEdit == m_canEdit && data.people == m_people && data.groups == m_groups)
        return;
    m_v = v;
    m_canEdit = data.canEdit;
    m_people = data.people;
    m_groups = data.groups;
    build();
}

void PlanVehicleCard::build()
{
    if (m_body) {
        // deleteLater takes effect only back in the event loop, so a rebuild set off from one of
        // the body's own widgets does not delete it under its running signal. Hiding takes the old
        // body out of the layout until then.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget;
    auto *column = RBBox::column(m_body, 12);
    m_title = titleBlock();
    m_actions = actions();
    auto *header = new QWidget;
    m_header = new QBoxLayout(QBoxLayout::LeftToRight, header);
    m_header->setContentsMargins(0, 0, 0, 0);
    m_header->addWidget(m_title, 1, Qt::AlignTop);
    m_header->addWidget(m_actions, 0, Qt::AlignTop);
    column->addWidget(header);
    // Counts down so that the upper deck lands on top: with two drawings the loop adds index 1,
    // then index 0. Without drawings it adds nothing.
    for (qsizetype i = m_v.drawing.size(); i-- > 0;)
        column->addWidget(deckSection(int(i)));
    // The old list and button live on in the hidden body for a moment. Without edit rights no new
    // ones are made, and setListShown must not reach the old ones.
    m_list = nullptr;
    m_disclosure = nullptr;
    if (m_canEdit)
        column->addWidget(listSection());
    m_column->addWidget(m_body);
    // Every vehicle has the same buttons: each is heard with its vehicle.
    RBAccessible::nameAfter(header, m_v.name);
    if (m_disclosure && !m_v.name.isEmpty())
        m_disclosure->setAccessibleName(L10n::t("Assign bunks") + QLatin1Char(' ') + m_v.name);
    // A rebuild need not change the card's size, so no resize event can be relied on to place the
    // new header's actions.
    arrange();
}

QWidget *PlanVehicleCard::titleBlock()
{
    auto *block = new QWidget;
    auto *column = RBBox::column(block, 2);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel *name = PlanBusKit::label(m_v.name, Fs::title3(), RB::label(), false);
    name->setObjectName(u"vehicleName"_s);
    RBWidgets::setPlainToolTip(name, m_v.name);
    // The explicit minimum replaces the label's own in the layout, so a long name can shrink
    // instead of pushing the actions below the title. The tooltip holds the full name.
    name->setMinimumWidth(40);
    row->addWidget(name);
    QString pillText = L10n::t("%d of %d bunks taken");
    // Each call fills the first placeholder still there: 3 taken of 12 gives "3 of %d", then "3 of
    // 12". Translations must therefore name the taken bunks before the total.
    pillText.replace(pillText.indexOf(u"%d"_s), 2, QString::number(m_v.taken));
    pillText.replace(pillText.indexOf(u"%d"_s), 2, QString::number(m_v.total));
    // A vehicle without bunks is not full, although 0 >= 0 would hold.
    const bool full = m_v.total > 0 && m_v.taken >= m_v.total;
    m_pill = new RBPill(pillText, full ? RBTone::Accent : RBTone::Neutral);
    row->addWidget(m_pill, 0, Qt::AlignVCenter);
    row->addStretch(1);
    column->addLayout(row);
    const QString sub = subtitle(m_v);
    if (!sub.isEmpty()) {
        QLabel *l = PlanBusKit::label(sub, Fs::callout(), RB::secondaryLabel(), true);
        l->setObjectName(u"vehicleSubtitle"_s);
        column->addWidget(l);
    }
    if (m_v.notes && !m_v.notes->isEmpty()) {
        QLabel *l = PlanBusKit::label(*m_v.notes, Fs::callout(), RB::secondaryLabel(), true);
        l->setObjectName(u"vehicleNotes"_s);
        column->addWidget(l);
    }
    return block;
}

QWidget *PlanVehicleCard::actions()
{
    auto *box = new QWidget;
    auto *row = RBBox::row(box, 12);
    if (m_store.selectedTourID()) {
        QPushButton *pdf = PlanBusKit::button(u"PDF"_s, u"doc.richtext"_s, L10n::t("Bunk plan of this vehicle as PDF"));
        pdf->setObjectName(u"vehiclePdf"_s);
        pdf->setFlat(true);
        connect(pdf, &QPushButton::clicked, this, [this] { openPdf(); });
        row->addWidget(pdf);
    }
    m_fill = nullptr;
    if (m_canEdit) {
        auto *menu = new QMenu;
        menu->addAction(L10n::t("Everyone"), this, [this] { autoFill(std::nullopt); });
        if (!m_groups.isEmpty())
            menu->addSeparator();
        for (const PlanGroup &g : std::as_const(m_groups)) {
            QAction *a = menu->addAction(RBText::literal(g.name));
            // The id is copied into the handler, which runs long after the loop's reference has
            // ended.
            connect(a, &QAction::triggered, this, [this, id = g.id] { autoFill(id); });
        }
        m_fill = PlanBusKit::menuButton(L10n::t("Fill free bunks"), u"wand.and.stars"_s,
                                        L10n::t("Places people without a bunk – their wish first"), menu);
        m_fill->setObjectName(u"fillFree"_s);
        row->addWidget(m_fill);
        QPushButton *edit = PlanBusKit::button(L10n::t("Edit"), u"pencil"_s, L10n::t("Edit vehicle"));
        edit->setObjectName(u"vehicleEdit"_s);
        edit->setFlat(true);
        connect(edit, &QPushButton::clicked, this, [this] {
            // Calling an empty std::function throws, hence the test before the call.
            if (m_edit)
                m_edit();
        });
        row->addWidget(edit);
        QPushButton *remove = PlanBusKit::button(QString(), u"trash"_s, L10n::t("Delete vehicle"));
        remove->setObjectName(u"vehicleDelete"_s);
        remove->setFlat(true);
        remove->setAccessibleName(RBSymbol::label(u"trash"_s));
        remove->setIcon(RBSymbol::icon(u"trash"_s, RB::danger()));
        RBButtonStyle::setRole(remove, RBButtonStyle::Role::Destructive);
        connect(remove, &QPushButton::clicked, this, [this] {
            if (m_remove)
                m_remove();
        });
        row->addWidget(remove);
    }
    for (QWidget *w : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->setFont(Fs::callout());
    return box;
}

QWidget *PlanVehicleCard::deckSection(int index)
{
    auto *section = new QWidget;
    auto *column = RBBox::column(section, 4);
    // A single deck needs no heading. With two or more, every index but 0 is called the upper
    // deck.
    if (m_v.decks >= 2)
        column->addWidget(new RBSectionHeader(index == 0 ? L10n::t("Lower deck") : L10n::t("Upper deck")));
    auto *drawing = new PlanBusDrawing(m_store, m_v.drawing.at(index), m_v, m_v.decks, m_canEdit, m_people,
                                       PlanBusInk::standardScale());
    drawing->setObjectName(u"deck"_s + QString::number(index));
    auto *holder = new QWidget;
    auto *pad = new QVBoxLayout(holder);
    pad->setContentsMargins(0, 4, 0, 4);
    pad->addWidget(drawing, 0, Qt::AlignLeft);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(holder);
    scroll->setWidgetResizable(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Comes after setWidget, which switches the holder's background filling on.
    holder->setAutoFillBackground(false);
    // Drawing height, the holder's margins of 4 above and below, and room for the horizontal bar:
    // 200 + 8 + 14 = 222. The bar's room is reserved even while it is hidden, since there is no
    // vertical bar to reach covered parts. The constructor repeats this sum on a text size change;
    // both must stay alike.
    scroll->setFixedHeight(drawing->height() + 8 + scroll->horizontalScrollBar()->sizeHint().height());
    // The card's width is the page's: a wider drawing scrolls within it instead of widening it.
    scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(scroll);
    return section;
}

QWidget *PlanVehicleCard::listSection()
{
    auto *section = new QWidget;
    auto *column = RBBox::column(section, 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_disclosure = new QToolButton;
    m_disclosure->setObjectName(u"assignBunks"_s);
    m_disclosure->setAutoRaise(true);
    m_disclosure->setCheckable(true);
    // Restores the state from before a rebuild; the toggled signal is connected only further down,
    // so this does not call setListShown.
    m_disclosure->setChecked(m_showList);
    m_disclosure->setArrowType(m_showList ? Qt::DownArrow : Qt::RightArrow);
    m_disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_disclosure->setText(L10n::t("Assign bunks"));
    m_disclosure->setFont(Fs::headline());
    row->addWidget(m_disclosure);
    row->addWidget(PlanBusKit::label(L10n::t("or click a bunk in the drawing"), Fs::caption(), RB::secondaryLabel(), true), 1);
    column->addLayout(row);
    m_list = new PlanBunkList(m_store, m_v, m_people);
    column->addWidget(m_list); // in its place before it may show: no window of its own
    m_list->setVisible(m_showList);
    connect(m_disclosure, &QToolButton::toggled, this, &PlanVehicleCard::setListShown);
    return section;
}

void PlanVehicleCard::setListShown(bool shown)
{
    m_showList = shown;
    if (m_disclosure) {
        // Called from elsewhere than the button, setChecked would emit toggled and enter this
        // method again.
        const QSignalBlocker block(m_disclosure);
        m_disclosure->setChecked(shown);
        m_disclosure->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
    }
    if (m_list)
        m_list->setVisible(shown);
}

void PlanVehicleCard::resizeEvent(QResizeEvent *event)
{
    RBSurface::resizeEvent(event);
    arrange();
}

void PlanVehicleCard::arrange()
{
    if (!m_header || !m_title || !m_actions)
        return;
    // The actions stand beside the title while both fit, else under it.
    const int room = width() - 32;
    // The title counts with its smallest width, as the name may shrink. At a card width of 600 the
    // room is 568: a title of 180 and actions of 360 need 560 and stand side by side; at 590 the
    // room is 558 and the actions go below.
    const bool wide = m_title->minimumSizeHint().width() + 8 + 12 + m_actions->sizeHint().width() <= room;
    const auto direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Touches the layout only on a real change, because arrange also runs from resizeEvent. A
    // header that grows taller by stacking leaves the width alone, so the next pass decides the
    // same and it settles.
    if (m_header->direction() != direction) {
        m_header->setDirection(direction);
        m_header->setSpacing(wide ? 12 : 8);
        m_header->setAlignment(m_actions, wide ? Qt::AlignTop | Qt::AlignRight : Qt::AlignLeft);
    }
}

QString PlanVehicleCard::dateText(const QString &date)
{
    // Only the first ten characters, the length of yyyy-mm-dd, are formatted; text not recognised
    // as a date is shown as it stands.
    return DayFormat::iso(date) ? DayFormat::shortText(date.left(10)) : date;
}

QString PlanVehicleCard::subtitle(const PlanVehicle &v)
{
    QStringList parts;
    if (v.company && !v.company->isEmpty())
        parts << *v.company;
    // A company's own preset name is shown as written, any other is translated. A missing flag
    // counts as not the company's.
    if (v.presetName)
        parts << (v.presetCompany.value_or(false) ? *v.presetName : L10n::t(*v.presetName));
    // With just one of the two dates, that date stands alone without a dash.
    if (v.startDate || v.endDate) {
        QStringList dates;
        if (v.startDate)
            dates << dateText(*v.startDate);
        if (v.endDate)
            dates << dateText(*v.endDate);
        parts << dates.join(u" – "_s);
    }
    return parts.join(u" · "_s);
}

QString PlanVehicleCard::autoResult(std::optional<int> placed, std::optional<int> left)
{
    // Missing counts are taken as 0. Placed 1 and left 2 gives "1 person placed · 2 without a bunk
    // (vehicle full)"; with nobody left over the second part is dropped.
    const int p = placed.value_or(0);
    const int l = left.value_or(0);
    QString line = p == 1 ? L10n::t("1 person placed") : L10n::t("%d people placed").replace(u"%d"_s, QString::number(p));
    if (l >= 1)
        line += u" · "_s + L10n::t("%d without a bunk (vehicle full)").replace(u"%d"_s, QString::number(l));
    return line;
}

QCoro::Task<> PlanVehicleCard::autoFill(std::optional<QString> group)
{
    // A local copy, because the card may change or go while the write is awaited; after the
    // co_await no field of the card is read.
    const TourScope scope = m_scope;
    if (!scope.isBound())
        co_return;
    QJsonObject body;
    // Without a group the body stays empty, which is how the "Everyone" entry asks for all people.
    if (group)
        body.insert(u"group"_s, *group);
    const QString rest = u'/' + API::segment(m_v.id) + u"/auto"_s;
    const auto outcome = co_await PlanBusModel::shared().write(scope, rest, u"POST"_s, body);
    if (!scope.isCurrent())
        co_return; // another tour's page shows now: its banner is not this one's
    // An error wins over a plan, and an empty error text counts as none. The counts only feed the
    // banner; the card's own data changes through setVehicle alone.
    if (outcome.error && !outcome.error->isEmpty())
        scope.store()->setBanner(*outcome.error);
    else if (outcome.plan)
        scope.store()->setBanner(autoResult(outcome.plan->placed, outcome.plan->left));
}

QCoro::Task<> PlanVehicleCard::openPdf()
{
    // Asked again at the click: the button was made for the selection at build time, which may be
    // gone by now.
    const std::optional<QString> tour = m_store.selectedTourID();
    if (!tour)
        co_return;
    const QString path = u"/t/"_s + API::segment(*tour) + u"/bunks.pdf?"_s + planQuery({{u"v"_s, m_v.id}});
    const QString name = u"Bunk plan "_s + m_v.name + u".pdf"_s;
    co_await m_store.downloadAndOpen(path, name);
}
