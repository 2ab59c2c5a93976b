/*
 * Keeps a toolbar button in step with the store's selected tour and ties a popover to the store's
 * switcher flag. A click only flips the flag; syncPopover answers its signal, so other code that
 * changes the flag opens or closes the panel the same way. refresh measures with the fonts and
 * maximum width that applyLook sets, which is why applyLook calls it last.
 */
#include "app/views/TourCrumb.h"

#include "app/Shortcuts.h"
#include "app/TourGroups.h"
#include "design/Popover.h"
#include "app/views/RunningDot.h"
#include "app/views/TourSwitcherList.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBands.h"
#include "design/RBBox.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

TourCrumb::TourCrumb(AppStore &store, QWidget *parent) : HoverButton(parent), m_store(store)
{
    setObjectName(QStringLiteral("tourCrumb"));
    auto *row = RBBox::row(this, 6, {10, 4, 10, 4});
    m_dot = new RunningDot(Fs::scaled(7, 8), this);
    m_artist = RBWidgets::textLabel(QString(), false, this);
    m_name = RBWidgets::textLabel(QString(), false, this);
    m_chevron = new RBSymbolView(QStringLiteral("chevron.up.chevron.down"), this);
    m_chevron->setColor(RB::secondaryLabel());
    for (QWidget *w : {static_cast<QWidget *>(m_artist), static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_chevron)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The size hint is the upper limit here, so the crumb takes no more room than its shortened
    // texts need.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    row->addWidget(m_artist, 0, Qt::AlignVCenter);
    row->addWidget(m_name, 0, Qt::AlignVCenter);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);

    setToolTip(Shortcuts::help(L10n::t("Switch tour"), Shortcuts::switchTour()));
    setAccessibleName(L10n::t("Switch tour"));

    connect(this, &QAbstractButton::clicked, this, [this] { m_store.setShowTourSwitcher(!m_store.showTourSwitcher()); });
    connect(&store, &AppStore::toursChanged, this, &TourCrumb::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, &TourCrumb::refresh);
    connect(&store, &AppStore::showTourSwitcherChanged, this, &TourCrumb::syncPopover);
    connect(&AppLook::shared(), &AppLook::changed, this, &TourCrumb::applyLook);
    applyLook();
}

void TourCrumb::applyLook()
{
    const int size = Fs::scaled(12, 14);
    m_dot->setDiameter(Fs::scaled(7, 8));
    m_artist->setFont(Fs::system(size));
    m_name->setFont(Fs::system(size, QFont::DemiBold));
    RBWidgets::setForeground(m_artist, RB::secondaryLabel());
    RBWidgets::setForeground(m_name, RB::label());
    m_chevron->setSymbolSize(Fs::scaled(10, 12));
    setMaximumWidth(Fs::scaled(300, 345));
    refresh();
}

void TourCrumb::refresh()
{
    const std::optional<Tour> tour = m_store.selectedTour();
    QString artist;
    QString name;
    if (tour) {
        m_dot->setVisible(TourGroups::runsToday(*tour, DayFormat::todayISO()));
        artist = tour->artist.value_or(QString());
        name = tour->name;
        setAccessibleDescription(tour->artist ? *tour->artist + QStringLiteral(", ") + tour->name : tour->name);
    } else {
        m_dot->setVisible(false);
        // The hint takes the place of the name and the artist stays empty, so the fitting below
        // treats it like a tour without an artist.
        name = m_store.tours().isEmpty() ? L10n::t("No tours yet") : L10n::t("Choose a tour");
        setAccessibleDescription(QString());
    }
    m_artist->setVisible(!artist.isEmpty());
    m_fullArtist = artist;
    m_fullName = name;

    // The crumb is at most its maximum width; the name gives way first, then the artist, each
    // truncated at its end.
    const int spacing = layout()->spacing();
    // The 20 is the left and right margin of 10 each. With a maximum of 300, a chevron of 12 and a
    // spacing of 6, 262 is left; a dot 7 wide brings it to 249, and the gap after an artist to
    // 243.
    int available = maximumWidth() - 20 - m_chevron->sizeHint().width() - spacing;
    if (!m_dot->isHidden())
        available -= m_dot->sizeHint().width() + spacing;
    const QFontMetrics artistMetrics(m_artist->font());
    const QFontMetrics nameMetrics(m_name->font());
    int artistWidth = artist.isEmpty() ? 0 : artistMetrics.horizontalAdvance(artist);
    if (!artist.isEmpty())
        available -= spacing;
    // The name gets what the full artist leaves, but at least 60, or its whole width if that is
    // less. With 243 available and an artist of 200, a name of 150 gets max(43, 60) = 60.
    const int nameRoom = std::max(available - artistWidth, std::min(nameMetrics.horizontalAdvance(name), 60));
    m_name->setText(nameMetrics.elidedText(name, Qt::ElideRight, nameRoom));
    if (!artist.isEmpty()) {
        // Measured against the name as already shortened, so unused room goes back to the artist:
        // a name cut to 58 leaves 243 - 58 = 185. The artist keeps at least 30.
        const int artistRoom = std::max(available - nameMetrics.horizontalAdvance(m_name->text()), 30);
        m_artist->setText(artistMetrics.elidedText(artist, Qt::ElideRight, artistRoom));
    } else {
        m_artist->clear();
    }
    updateGeometry();
}

QString TourCrumb::faceText() const
{
    // Uses the full texts, since the labels may hold shortened ones.
    return m_fullArtist.isEmpty() ? m_fullName : m_fullArtist + QLatin1Char(' ') + m_fullName;
}

bool TourCrumb::showsDot() const
{
    return !m_dot->isHidden();
}

void TourCrumb::syncPopover()
{
    if (m_store.showTourSwitcher()) {
        if (m_popover && m_popover->isVisible())
            return;
        // Nothing opens while the window is not shown; the flag is left as it is.
        if (!window()->isVisible())
            return;
        auto *list = new TourSwitcherList(m_store, m_store.selectedTourID());
        m_popover = new Popover(list, this);
        connect(m_popover, &Popover::closed, this, [this] {
            // The pointer is cleared before the flag, so the syncPopover call that the flag sets
            // off finds nothing to close. If the flag stayed on, the next click would turn it off
            // instead of opening the panel.
            if (Popover *popover = m_popover) {
                m_popover = nullptr;
                popover->deleteLater();
            }
            if (m_store.showTourSwitcher())
                m_store.setShowTourSwitcher(false);
        });
        m_popover->showBelow(this);
        list->list()->setFocus();
    } else if (m_popover) {
        Popover *popover = m_popover;
        // Cleared first, so a closed signal sent by hide leaves the deletion to this branch.
        m_popover = nullptr;
        popover->hide();
        popover->deleteLater();
    }
}

void TourCrumb::paintBackground(QPainter &painter)
{
    QPainterPath shape;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    shape.addRoundedRect(r, 8, 8);
    RBBands::paint(painter, r, [&] {
        painter.fillPath(shape, QColor(isHovered() ? RB::fill() : RB::surface()));
        painter.setPen(QPen(QColor(RB::stroke()), 1));
        painter.drawPath(shape);
    });
}
