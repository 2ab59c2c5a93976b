/*
 * Builds the page's fixed widgets once and keeps the tour cards in step with the store. The
 * constructor lays out the header, the empty state and a bare column for the groups, connects the
 * signals and ends with applyLook(), which sets fonts and colours and forces the first rebuild().
 * Store signals go straight to rebuild(), which updates the empty state at every call but makes
 * new cards only when the tours, the day or the look changed. The accessors read the widgets built
 * last, so they report what the page shows.
 */
#include "app/views/ToursHomeView.h"

#include "app/TourGroups.h"
#include "app/views/TourCard.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBColumnsLayout.h"
#include "design/RBControlSize.h"
#include "design/RBMascotImage.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

ToursHomeView::ToursHomeView(AppStore &store, QWidget *parent) : QScrollArea(parent), m_store(store)
{
    setObjectName(QStringLiteral("toursHome"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rbCanvas(viewport());

    m_page = new QWidget;
    auto *page = RBBox::column(m_page, 24, {24, 24, 24, 24});

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    m_title = RBWidgets::textLabel(L10n::t("Your tours"), false, m_page);
    m_newTour = new QPushButton(L10n::t("New tour…"), m_page);
    m_newTour->setObjectName(QStringLiteral("newTour"));
    RBPrimaryButtonStyle::shared()->apply(m_newTour);
    header->addWidget(m_title, 0, Qt::AlignBottom);
    header->addStretch(1);
    header->addSpacing(12);
    header->addWidget(m_newTour, 0, Qt::AlignBottom);
    page->addLayout(header);

    m_empty = new QWidget(m_page);
    auto *empty = RBBox::column(m_empty, 8, {0, 32, 0, 32});
    m_mascot = new RBMascotImage(QStringLiteral("kaffee"), Fs::scaled(120), QStringLiteral("sparkles"), m_empty);
    // The text stays blank here because rebuild() picks it from the store's state.
    m_emptyTitle = RBWidgets::textLabel(QString(), true, m_empty);
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    m_emptyHint = RBWidgets::textLabel(L10n::t("Create your first tour on roadbrindle.app."), true, m_empty);
    m_emptyHint->setAlignment(Qt::AlignHCenter);
    empty->addWidget(m_mascot, 0, Qt::AlignHCenter);
    empty->addWidget(m_emptyTitle);
    empty->addWidget(m_emptyHint);
    page->addWidget(m_empty);

    m_groups = new QVBoxLayout;
    m_groups->setSpacing(24);
    page->addLayout(m_groups);
    page->addStretch(1);

    setWidget(new RBReadableColumn(m_page, Fs::scaled(1100)));
    // QScrollArea::setWidget() switches this property on, so it has to be turned off afterwards;
    // otherwise the column would paint its own background over the viewport's.
    widget()->setAutoFillBackground(false);

    connect(m_newTour, &QPushButton::clicked, this, [this] { m_store.setShowNewTour(true); });
    connect(&store, &AppStore::toursChanged, this, &ToursHomeView::rebuild);
    connect(&store, &AppStore::loadingChanged, this, &ToursHomeView::rebuild);
    connect(&store, &AppStore::bannerChanged, this, &ToursHomeView::rebuild);
    connect(&AppLook::shared(), &AppLook::changed, this, &ToursHomeView::applyLook);
    // Has to come last: it touches the title, button, mascot and both labels, and through
    // rebuild() the groups layout as well.
    applyLook();
}

// The lasting widgets are restyled in place, while group captions get their font and colour only
// when made. That is why a change of look ends in a forced rebuild.
void ToursHomeView::applyLook()
{
    m_title->setFont(Fs::weighted(Fs::largeTitle(), QFont::Bold));
    RBWidgets::setForeground(m_title, RB::label());
    m_newTour->setIcon(RBSymbol::icon(QStringLiteral("plus"), QColor(Qt::white)));
    m_mascot->setMascotHeight(Fs::scaled(120));
    m_emptyTitle->setFont(Fs::headline());
    RBWidgets::setForeground(m_emptyTitle, RB::label());
    m_emptyHint->setFont(Fs::system(Fs::scaled(12)));
    RBWidgets::setForeground(m_emptyHint, RB::secondaryLabel());
    m_forceRebuild = true;
    rebuild();
}

void ToursHomeView::rebuild()
{
    const QList<Tour> &tours = m_store.tours();
    m_empty->setVisible(tours.isEmpty());
    // Out of reach with a kept copy that cannot be read, there may well be tours: say why none
    // show.
    const bool unreadable = !m_store.loading() && m_store.toursCopyUnreadable();
    // Loading takes precedence: `unreadable` is false while the store loads, so the page reports a
    // copy it cannot read only once loading has ended.
    m_emptyTitle->setText(m_store.loading() ? L10n::t("Loading…")
                          : unreadable      ? L10n::t("The copy kept on this computer can't be read.")
                                            : L10n::t("No tours yet"));
    m_emptyHint->setText(unreadable ? L10n::t("No connection to Roadbrindle.") : L10n::t("Create your first tour on roadbrindle.app."));
    m_emptyHint->setVisible(!m_store.loading());

    // The cards are made anew only when the tours or the day changed: the loading flag
    // flips at every refresh.
    const QString today = DayFormat::todayISO();
    // The day counts because it decides the grouping: with the same tours, a signal on 8 March
    // after a build on 7 March may have to move a tour from the first group to "Past".
    if (!m_forceRebuild && tours == m_shownTours && today == m_shownToday)
        return;
    m_forceRebuild = false;
    m_shownTours = tours;
    m_shownToday = today;

    // takeAt() hands over the layout item but not its widget, so each is disposed of separately.
    // Deleting a group's box takes its caption and cards along, as they are its children.
    while (QLayoutItem *item = m_groups->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Deferred deletion waits for the event loop; hiding keeps the old group from showing
            // among the new ones until then.
            w->hide();
            w->deleteLater(); // a card may be the one whose click led here
        }
        delete item;
    }
    // These lists hold plain pointers into the boxes just scheduled for deletion, so they must be
    // emptied before new groups are added.
    m_groupCards.clear();
    m_groupTitles.clear();

    // A group without tours adds neither a box nor list entries. Indexes therefore follow the
    // groups shown: with past tours only, "Past" is group 0.
    const auto addGroup = [&](const QString &title, const QList<Tour> &group) {
        if (group.isEmpty())
            return;
        auto *box = new QWidget(m_page);
        auto *column = RBBox::column(box, 8);
        auto *caption = RBWidgets::textLabel(title.toUpper(), false, box);
        caption->setFont(Fs::system(Fs::scaled(10), QFont::DemiBold));
        RBWidgets::setForeground(caption, RB::secondaryLabel());
        column->addWidget(caption);
        auto *grid = new RBColumnsLayout(1, Fs::scaled(260), 12);
        grid->setAdaptive(true);
        QList<TourCard *> cards;
        for (const Tour &tour : group) {
            auto *card = new TourCard(m_store, tour, box);
            grid->addWidget(card);
            cards.append(card);
        }
        column->addLayout(grid);
        m_groups->addWidget(box);
        // Both lists grow together, so one index finds a group's cards and its title.
        m_groupCards.append(cards);
        m_groupTitles.append(caption);
    };
    addGroup(L10n::t("Current & upcoming"), TourGroups::current(tours, today));
    addGroup(L10n::t("Past"), TourGroups::past(tours, today));
}

QList<TourCard *> ToursHomeView::cards() const
{
    QList<TourCard *> out;
    for (const auto &group : m_groupCards)
        out += group;
    return out;
}

QStringList ToursHomeView::groupTitles() const
{
    QStringList out;
    for (QLabel *label : m_groupTitles)
        out.append(label->text());
    return out;
}

QStringList ToursHomeView::groupTourIDs(int group) const
{
    QStringList out;
    if (group < 0 || group >= m_groupCards.size())
        return out;
    for (TourCard *card : m_groupCards.at(group))
        out.append(card->tour().id);
    return out;
}

// isHidden() reflects what rebuild() set on the widget itself, whereas isVisible() would also be
// false while the window is not on screen.
QString ToursHomeView::emptyTitle() const
{
    return m_empty->isHidden() ? QString() : m_emptyTitle->text();
}

QString ToursHomeView::emptyHint() const
{
    // The hint has a check of its own because it is hidden during loading while the title still
    // reads "Loading…".
    return m_empty->isHidden() || m_emptyHint->isHidden() ? QString() : m_emptyHint->text();
}
