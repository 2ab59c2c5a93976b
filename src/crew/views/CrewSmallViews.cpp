/*
 * Builds the small pieces that crew rows and pages are put together from: pills, dots, headers,
 * labels and the roster row. A roster row is made in two steps: CrewRowLook::of() turns a member
 * into plain texts and marks, and crewRow() turns those into widgets. Because the look is plain
 * data, its content() can be compared with that of a row already on screen to tell whether the row
 * must be made again.
 */
#include "crew/views/CrewSmallViews.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/CrewName.h"
#include "crew/CrewStatus.h"
#include "design/DayUi.h"
#include "design/RBDot.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBInlineMessage.h"
#include "design/RBListRow.h"
#include "design/RBLoadFailed.h"
#include "design/RBPill.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbolView.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// For example, a base of 10 gives 20 at scale 2, and 11.5 while the scale is zero or below.
double crewScaled(double base)
{
    const double s = Fs::textScale();
    return base * (s > 0 ? s : 1.15);
}

CrewDotPill *crewTagChip(const CrewTag &tag, QWidget *parent)
{
    return new CrewDotPill(tag.name, CrewHex::color(tag.color), parent);
}

// Callers must be ready for nullptr: whether a member has a pill is up to CrewStatus, and
// showComplete is passed on to it.
RBPill *crewStatusBadge(const CrewMember &m, bool showComplete)
{
    const std::optional<CrewStatus::Pill> pill = CrewStatus::pill(m, showComplete);
    if (!pill)
        return nullptr;
    auto *badge = new RBPill(pill->text, pill->tone, pill->icon);
    badge->setToolTip(CrewStatus::help(m).value_or(QString()));
    return badge;
}

QWidget *crewDot(const QColor &color, double base, QWidget *parent)
{
    return new RBDot(color, crewScaled(base), parent);
}

// Gathers everything the row shows, so that crewRow() needs no member. The detail line runs role,
// group, then tags, skipping empty ones: "Driver", no group and the tag "Bus 1" give "Driver · Bus
// 1".
CrewRowLook CrewRowLook::of(const CrewMember &m)
{
    CrewRowLook look;
    look.id = m.id;
    const QString name = CrewName::display(m.name);
    look.title = name;
    if (m.isMe)
        look.title += QLatin1Char(' ') + L10n::t("(you)");
    QStringList parts;
    for (const std::optional<QString> &part : {m.role, m.groupName}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    for (const CrewTag &tag : m.tags)
        parts.append(tag.name);
    // The address helps to tell people apart when the name is just a fallback. It enters the
    // detail line only if there is no role, group or tag, but the tooltip in either case.
    const bool mailShown = CrewName::isFallback(m.name) && m.email && !m.email->isEmpty();
    if (parts.isEmpty() && mailShown)
        parts.append(*m.email);
    look.detail = parts.join(QStringLiteral(" · "));
    // Starts from the bare name, without the "(you)" that the title may carry.
    QStringList help{name};
    if (mailShown)
        help.append(*m.email);
    if (m.isTourAdmin)
        help.append(L10n::t("Tour admin"));
    if (const auto statusHelp = CrewStatus::help(m))
        help.append(*statusHelp);
    look.help = help.join(QLatin1Char('\n'));
    look.initials = m.initials();
    look.color = m.groupColor;
    look.pill = CrewStatus::pill(m, false);
    look.admin = m.isTourAdmin;
    return look;
}

// Whatever crewRow() draws from must be in here; a field left out would let a changed row pass as
// unchanged.
QString CrewRowLook::content() const
{
    // Fields apart by a character no text of the service carries.
    const QChar gap(0x1f);
    // The separators keep neighbouring fields apart: without them, title "ab" with detail "c"
    // would equal title "a" with detail "bc".
    QString out = id + gap + title + gap + detail + gap + help + gap + initials + gap + color.value_or(QString()) + gap;
    if (pill)
        out += pill->text + gap + QString::number(int(pill->tone.kind())) + pill->tone.customColor().name() + gap + pill->icon;
    else
        out += QString(2, gap);
    // Uses the translated words because they are also the star's accessible name, so a change of
    // language changes the content too.
    if (admin)
        out += gap + L10n::t("Tour admin");
    return out;
}

RBListRow *crewRow(const CrewRowLook &look)
{
    QWidget *trailing = nullptr;
    if (look.admin) {
        auto *star = new RBSymbolView(QStringLiteral("star.fill"));
        star->setSymbolSize(Fs::caption().pixelSize());
        star->setColor(RB::warning());
        star->setAccessibleName(L10n::t("Tour admin"));
        trailing = star;
    }
    RBPill *pill = nullptr;
    if (look.pill)
        pill = new RBPill(look.pill->text, look.pill->tone, look.pill->icon);
    auto *row = new RBListRow(look.title, look.detail, pill, look.help, false,
                              new CrewAvatar(look.initials, look.color, 28, false), trailing);
    // Carries the member's id, so the row of one person can be found by object name.
    row->setObjectName(QStringLiteral("crewRow:") + look.id);
    return row;
}

QWidget *crewPageHeader(const QString &title, const std::optional<QString> &message, QWidget *accessory)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("crewPageHeader"));
    auto *column = RBBox::column(header, 4);
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    QLabel *titleLabel = DayUi::label(title, Fs::largeTitle(), DayUi::Tone::Primary, true);
    titleLabel->setObjectName(QStringLiteral("title"));
    // The stretch of 1 gives the title all spare width and pushes the accessory to the trailing
    // end; both rest on the bottom edge of the line.
    line->addWidget(titleLabel, 1, Qt::AlignBottom);
    if (accessory)
        line->addWidget(accessory, 0, Qt::AlignBottom);
    column->addLayout(line);
    if (message)
        column->addWidget(crewSecondary(*message, Fs::callout()));
    return header;
}

QLabel *crewSecondary(const QString &text, const QFont &font, QWidget *parent)
{
    return DayUi::label(text, font, DayUi::Tone::Secondary, true, false, parent);
}

// Compares with the "key" property set when the box was made, not with its visible title. The
// first match wins.
QCheckBox *crewBoxFor(const QList<QCheckBox *> &boxes, const QString &key)
{
    for (QCheckBox *box : boxes) {
        if (box->property("key").toString() == key)
            return box;
    }
    return nullptr;
}

// The reason is read from the store once, here; a banner that changes later does not alter a view
// already shown.
QWidget *crewLoadFailed(const AppStore &store, std::function<void()> retry)
{
    auto *box = new RBLoadFailed(store.banner().value_or(L10n::t("Could not load.")), L10n::t("Try again"), std::move(retry),
                                 RBLoadFailed::Place::embedded);
    box->setObjectName(QStringLiteral("crewLoadFailed"));
    return box;
}

// Takes over both widgets as children, so neither may be nullptr.
CrewFitRow::CrewFitRow(QWidget *lead, QWidget *trail, int spacing, int stackedSpacing, bool trailAtEnd, QWidget *parent)
    : QWidget(parent), m_lead(lead), m_trail(trail), m_spacing(spacing), m_stackedSpacing(stackedSpacing),
      m_trailAtEnd(trailAtEnd)
{
    lead->setParent(this);
    trail->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells the parent layout that the height depends on the width; without this flag it would not
    // ask for a height that fits the width given.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

