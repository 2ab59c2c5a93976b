#include "advance/views/AdvanceSheetPane.h"

#include "design/RBBox.h"
#include "design/RBToast.h"
#include "design/RBWidgets.h"
#include "design/UnsavedWork.h"
#include "design/RBScreenShortcut.h"
#include "design/Ask.h"
#include "advance/AdvanceModel.h"
#include "advance/AdvanceStyle.h"
#include "advance/AdvanceTime.h"
#include "advance/views/AdvanceChecklistCard.h"
#include "advance/views/AdvanceFieldRow.h"
#include "advance/views/AdvanceLinkCard.h"
#include "advance/views/AdvancePlanCard.h"
#include "advance/views/AdvanceSaveBar.h"
#include "advance/views/AdvanceShortcut.h"
#include "advance/views/AdvanceUi.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBCard.h"
#include "design/RBInlineMessage.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBReadableColumn.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>

namespace {

double scale()
{
    const double s = Fs::textScale();
    return s > 0 ? s : 1.15;
}

// Whether the last pane laid out found room for its cards in two columns. A pane is made
// before it has its width: it starts with the arrangement of the one before it (the next show's
// sheet, the sheet at the next opening), which the window seldom changes, so that its cards
// are laid out once in the columns they show in, instead of in one column first and again in
// two at their first resize. Its own width still decides once it has one.
bool lastWide = false;

QString titleOf(const AdvanceSheetData &s)
{
    if (s.entry && s.entry->place && !s.entry->place->isEmpty())
        return *s.entry->place;
    return DayFormat::shortText(s.date);
}

QString subtitleOf(const AdvanceSheetData &s)
{
    QString text = DayFormat::longText(s.date);
    if (s.entry && s.entry->city && !s.entry->city->isEmpty()) {
        const bool samePlace = s.entry->place && *s.entry->city == *s.entry->place;
        if (!samePlace)
            text += QStringLiteral(" · ") + *s.entry->city;
    }
    return text;
}

// The sheet's status as shown: done with checklist items still open is in progress, following
// the checklist as the user ticks.
QString effectiveStatus(const AdvanceModel &model)
{
    const QString status = model.sheet()->status;
    const QList<AdvanceDraftCheck> &items = model.checklist();
    const bool open = std::any_of(items.cbegin(), items.cend(), [](const AdvanceDraftCheck &c) { return !c.done; });
    if (status == QLatin1String("done") && !items.isEmpty() && open)
        return QStringLiteral("in_progress");
    return status;
}

} // namespace

// Stands in for a section card until the card is made: about as tall as the card, so that the
// page scrolls as far. The card is made in it when the slot comes into the visible part of the
// page or the focus comes next to it.
class AdvanceSectionSlot : public QWidget {
public:
    AdvanceSectionSlot(AdvanceSheetPane *pane, int index, int height) : m_pane(pane), m_index(index)
    {
        RBBox::column(this);
        setFixedHeight(height);
    }

    void hold(QWidget *card)
    {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        layout()->addWidget(card);
        if (isVisible())
            card->show(); // in this paint, not once the event loop turns
    }

protected:
    void moveEvent(QMoveEvent *event) override
    {
        QWidget::moveEvent(event);
        m_pane->makeSectionsInView();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_pane->makeSectionsInView();
    }
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        m_pane->makeSectionsInView();
    }

private:
    AdvanceSheetPane *m_pane;
    int m_index;
};

AdvanceSheetPane::AdvanceSheetPane(AppStore &store, AdvanceModel &model, const QString &date, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(model), m_date(date)
{
    const AdvanceSheetData &sheet = *m_model.sheet();
    // Heard before any card of the pane hears the model: once the model's sheet is another
    // show's (or none), the detail column replaces this pane, and its cards, rows and picker
    // stop following the model, instead of building themselves again for a sheet they will
    // never show.
    connect(&m_model, &AdvanceModel::changed, this, &AdvanceSheetPane::letGoIfLeft);
    auto *outer = RBBox::column(this, 0);

    auto *content = new QWidget;
    auto *column = RBBox::column(content, 16, {24, 24, 24, 24});
    // The page goes into its scroll area before it is filled: the area sizes what it is given,
    // and a filled page would be measured whole here, only for the cards filled in below and
    // the window placing the pane to measure it again.
    const int readable = int(std::lround(140 * scale())) + int(std::lround(760 * std::max(scale(), 1.0)));
    auto *scroll = new QScrollArea;
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rbCanvas(scroll->viewport());
    scroll->setWidget(new RBReadableColumn(content, readable));

    m_header = new RBPageHeader(titleOf(sheet), subtitleOf(sheet), QString(), buildHeaderActions());
    column->addWidget(m_header);
    m_venue = new RBInlineMessage(QString(), RBTone::Neutral, QStringLiteral("envelope.open"));
    column->addWidget(m_venue);

    m_statusCard = buildStatusCard();
    m_checklist = new AdvanceChecklistCard(m_model);
    m_link = new AdvanceLinkCard(m_store, m_model);
    connect(m_link, &AdvanceLinkCard::regenerateAsked, this, &AdvanceSheetPane::askRegenerate);
    connect(m_link, &AdvanceLinkCard::revokeAsked, this, &AdvanceSheetPane::askRevoke);
    m_linkFrame = new RBCard(L10n::t("Link for the venue"), QStringLiteral("link"), 16, m_link);
    m_plan = new AdvancePlanCard(m_store, m_model);
    m_planFrame = new RBCard(L10n::t("Day sheet"), QStringLiteral("wand.and.stars"), 16, m_plan, m_plan->applyButton());
    m_cards = new QWidget;
    m_cards->installEventFilter(this);
    column->addWidget(m_cards);

    m_sections = new QVBoxLayout;
    m_sections->setSpacing(16);
    column->addLayout(m_sections);
    buildSections();
    column->addStretch();
    outer->addWidget(scroll, 1);
    // Sections come into view as the page scrolls or grows.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &AdvanceSheetPane::makeSectionsInView);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { makeAroundFocus(now); });
    scroll->viewport()->installEventFilter(this);
    // A failed save (or status change) is told just above the save bar, where the user who
    // saved looks, whatever part of the sheet is in view; and it takes its room from the
    // bottom of the view, so that nothing of the sheet moves when it shows.
    m_error = new RBInlineMessage(QString(), RBTone::Danger);
    m_error->setObjectName(QStringLiteral("advanceError"));
    auto *errorLine = new QHBoxLayout;
    errorLine->setContentsMargins(24, 8, 24, 8);
    errorLine->addWidget(m_error);
    outer->addLayout(errorLine);
    m_saveBar = new AdvanceSaveBar(m_store, m_model);
    outer->addWidget(m_saveBar);

    m_toast = new RBToast(&m_model, &AdvanceModel::changed, [model = &m_model] { return model->toast(); },
                          [model = &m_model] { model->setToast(std::nullopt); }, this, 14 + int(56 * scale()));

    // Quitting asks before what was typed into the sheet is dropped.
    UnsavedWork::add(this, [this] { return m_model.dirty(); }, [this] { return m_model.save(m_store, false); },
                     [this] { m_model.dropDraft(); });

    // The sheet's keys work anywhere in its window while it shows.
    RB::screenShortcut(this, AdvanceShortcut::save(), [this] { m_saveBar->save(); });
    RB::screenShortcut(this, AdvanceShortcut::saveAndApply(), [this] { m_saveBar->saveAndApply(); });
    RB::screenShortcut(this, AdvanceShortcut::previous(), [this] {
        if (const auto day = neighbours().first)
            m_model.select(day);
    });
    RB::screenShortcut(this, AdvanceShortcut::next(), [this] {
        if (const auto day = neighbours().second)
            m_model.select(day);
    });

    connect(&m_model, &AdvanceModel::changed, this, &AdvanceSheetPane::refresh);
    arrangeCards(lastWide);
    refresh(); // puts the cards into the Tab order
}

QWidget *AdvanceSheetPane::buildHeaderActions()
{
    auto *box = new QWidget;
    auto *row = RBBox::row(box, 8, {0, 0, 0, 4});
    if (m_date == DayFormat::todayISO()) {
        m_today = new RBPill(L10n::t("Today"), RBTone::Accent, QString(), RBPill::Style::Solid);
        row->addWidget(m_today);
    }
    // The buttons step to the neighbours of the moment they are pressed: the list of shows
    // can change while the pane stands (a refresh, a status filter).
    const auto navButton = [&](const char *symbol, const char *help, bool forward) {
        auto *button = new QToolButton;
        button->setIcon(RBSymbol::icon(QString::fromLatin1(symbol)));
        button->setAutoRaise(false);
        button->setAccessibleName(L10n::t(help));
        connect(button, &QToolButton::clicked, this, [this, forward] {
            const auto [previous, next] = neighbours();
            if (const std::optional<QString> day = forward ? next : previous)
                m_model.select(day);
        });
        return button;
    };
    m_previous = navButton("chevron.left", "Previous show", false);
    m_next = navButton("chevron.right", "Next show", true);
    showNeighbours();
    auto *group = new QHBoxLayout;
    group->setSpacing(0);
    group->addWidget(m_previous);
    group->addWidget(m_next);
    row->addLayout(group);
    m_openDay = new QPushButton(RBSymbol::icon(QStringLiteral("calendar")), L10n::t("Open day"));
    m_openDay->setToolTip(L10n::t("Open this day in Days"));
    RBSecondaryButtonStyle::shared()->apply(m_openDay);
    connect(m_openDay, &QPushButton::clicked, this, [this] { openDay(); });
    row->addWidget(m_openDay);
    return box;
}

QWidget *AdvanceSheetPane::buildStatusCard()
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 8);
    m_statusChoices = new QVBoxLayout;
    m_statusChoices->setSpacing(4);
    column->addLayout(m_statusChoices);
    m_statusGroup = new QButtonGroup(this);
    m_count = DayUi::label(QString(), Fs::callout(), DayUi::Tone::Secondary);
    column->addWidget(m_count);
    m_statusHint = new RBInlineMessage(L10n::t("Shows as “In progress” until all checklist items are ticked."), RBTone::Info,
                                       QStringLiteral("checklist"));
    column->addWidget(m_statusHint);
    m_statusPill = new RBPill(QString(), RBTone::Neutral);
    return new RBCard(L10n::t("Status"), QStringLiteral("flag"), 16, content, m_statusPill);
}

void AdvanceSheetPane::buildSections()
{
    // A sheet has some forty fields in eight sections, most of them below the first screen:
    // each section gets a slot about as tall as its card, and the card is made when it is
    // needed.
    m_sectionData = m_model.sheet()->sections;
    const QFontMetrics body(Fs::body());
    const QFontMetrics title(Fs::headline());
    const int line = body.height() + 12; // a one-line field
    for (int i = 0; i < m_sectionData.size(); ++i) {
        const AdvanceSection &section = m_sectionData.at(i);
        int height = 2 * 16 + title.height() + 12;
        for (const AdvanceField &field : section.fields)
            height += (field.kind == QLatin1String("long") ? 2 * line - 4 : field.kind == QLatin1String("auto") ? 3 * body.height() + 4 : line) + 8;
        auto *slot = new AdvanceSectionSlot(this, i, height);
        m_sectionSlots.append(slot);
        m_sectionCards.append(nullptr);
        m_sections->addWidget(slot);
    }
    // The sections in view are made before the first paint (makeSectionsInView), and the first
    // one as soon as the focus comes into the pane (makeAroundFocus), so that Tab goes on from
    // the cards into its fields.
}

void AdvanceSheetPane::makeAroundFocus(QWidget *now)
{
    if (m_left || !now || !isAncestorOf(now) || !m_sectionCards.contains(nullptr))
        return;
    // The sections on either side of the focus are made, so that Tab and Shift+Tab go on into
    // their fields: the first after the cards above the sections, the last from the save bar.
    bool made = false;
    const auto make = [&](qsizetype index) {
        if (index >= 0 && index < m_sectionCards.size() && !m_sectionCards.at(index)) {
            makeSection(int(index));
            made = true;
        }
    };
    if (m_saveBar->isAncestorOf(now)) {
        make(m_sectionCards.lastIndexOf(nullptr));
    } else {
        qsizetype at = -1;
        for (qsizetype i = 0; i < m_sectionSlots.size() && at < 0; ++i) {
            if (m_sectionSlots.at(i)->isAncestorOf(now))
                at = i;
        }
        make(at - 1);
        make(at + 1);
    }
    if (made)
        orderTabs();
}

void AdvanceSheetPane::makeSection(int index)
{
    if (index < 0 || index >= m_sectionCards.size() || m_sectionCards.at(index))
        return;
    const AdvanceSection &section = m_sectionData.at(index);
    auto *body = new QWidget;
    auto *grid = RBBox::grid(body, 16, 8);
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const AdvanceField &field : section.fields)
        m_rows.insert(field.key, new AdvanceFieldRow(m_model, field, grid, row++, this, false));
    auto *card = new RBCard(L10n::t(section.title), AdvanceStyle::icon(section.key), 16, body);
    m_sectionCards[index] = card;
    static_cast<AdvanceSectionSlot *>(m_sectionSlots.at(index))->hold(card);
}

void AdvanceSheetPane::makeAllSections()
{
    const bool some = m_sectionCards.contains(nullptr);
    for (int i = 0; i < m_sectionCards.size(); ++i)
        makeSection(i);
    if (some)
        orderTabs();
}

void AdvanceSheetPane::makeSectionsInView()
{
    // Only while the pane shows its own show: a pane being replaced makes nothing more.
    if (m_making || m_left || !m_scroll || !isVisible() || !m_sectionCards.contains(nullptr))
        return;
    m_making = true;
    QWidget *viewport = m_scroll->viewport();
    const QRect view = viewport->rect();
    bool made = false;
    for (int i = 0; i < m_sectionCards.size(); ++i) {
        QWidget *slot = m_sectionSlots.at(i);
        if (m_sectionCards.at(i) || !slot->isVisible())
            continue;
        if (QRect(slot->mapTo(viewport, QPoint(0, 0)), slot->size()).intersects(view)) {
            makeSection(i);
            made = true;
        }
    }
    if (made)
        orderTabs();
    m_making = false;
}

bool AdvanceSheetPane::isSectionMade(int index) const
{
    return m_sectionCards.value(index) != nullptr;
}

QList<RBCard *> AdvanceSheetPane::sectionCards()
{
    makeAllSections();
    return m_sectionCards;
}

AdvanceFieldRow *AdvanceSheetPane::fieldRow(const QString &key)
{
    if (!m_rows.contains(key))
        makeAllSections();
    return m_rows.value(key);
}

bool AdvanceSheetPane::eventFilter(QObject *watched, QEvent *event)
{
    // Cards moved between the columns are put back into the Tab order of what shows.
    if (watched == m_cards && event->type() == QEvent::Resize) {
        const bool wide = m_cards->width() >= 600 * scale();
        lastWide = wide;
        // Also the first time the cards are laid out in the window the pane went into: the
        // order worked out while the pane stood on its own does not come along into it.
        if (arrangeCards(wide) || m_orderedIn != window())
            orderTabs();
    }
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        makeSectionsInView();
    return QWidget::eventFilter(watched, event);
}

void AdvanceSheetPane::orderTabs()
{
    AdvanceUi::orderTabs(this);
    m_orderedIn = window();
}

bool AdvanceSheetPane::arrangeCards(bool wide)
{
    if (m_arranged && wide == m_wide)
        return false;
    m_arranged = true;
    m_wide = wide;
    delete m_cards->layout();
    if (wide) {
        auto *row = RBBox::row(m_cards, 16);
        auto *left = new QVBoxLayout;
        left->setSpacing(16);
        left->addWidget(m_statusCard);
        left->addWidget(m_linkFrame);
        left->addWidget(m_planFrame);
        left->addStretch();
        row->addLayout(left, 1);
        auto *right = new QVBoxLayout;
        right->addWidget(m_checklist);
        right->addStretch();
        row->addLayout(right, 1);
    } else {
        auto *column = RBBox::column(m_cards, 16);
        column->addWidget(m_statusCard);
        column->addWidget(m_checklist);
        column->addWidget(m_linkFrame);
        column->addWidget(m_planFrame);
    }
    return true;
}

void AdvanceSheetPane::showNeighbours()
{
    const auto [previous, next] = neighbours();
    const auto show = [](QToolButton *button, const char *help, const std::optional<QString> &day,
                         const QKeySequence &keys) {
        QString tip = L10n::t(help);
        if (day)
            tip += QStringLiteral(": ") + DayFormat::shortText(*day);
        button->setToolTip(tip + AdvanceShortcut::hint(keys));
        button->setEnabled(day.has_value());
    };
    show(m_previous, "Previous show", previous, AdvanceShortcut::previous());
    show(m_next, "Next show", next, AdvanceShortcut::next());
}

std::pair<std::optional<QString>, std::optional<QString>> AdvanceSheetPane::neighbours() const
{
    if (!m_model.overview())
        return {};
    const QList<AdvanceRow> &rows = m_model.overview()->rows;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).date != m_date)
            continue;
        std::optional<QString> previous, next;
        if (i > 0)
            previous = rows.at(i - 1).date;
        if (i + 1 < rows.size())
            next = rows.at(i + 1).date;
        return {previous, next};
    }
    return {};
}

QString AdvanceSheetPane::venueText() const
{
    const AdvanceSheetData &s = *m_model.sheet();
    QString text = L10n::t("The venue answered on {date}.");
    text.replace(QStringLiteral("{date}"), AdvanceTime::shortText(s.venueSubmittedAt).value_or(QString()));
    if (s.venueName && !s.venueName->isEmpty())
        text += QStringLiteral(" (") + *s.venueName + QLatin1Char(')');
    if (s.venueNew)
        text += QLatin1Char(' ') + L10n::t("Check the details and apply them to the day sheet.");
    return text;
}

QCoro::Task<> AdvanceSheetPane::openDay()
{
    AppStore *store = &m_store;
    QPointer<AppStore> alive = store;
    const QString date = m_date;
    if (m_model.dirty()) {
        const bool saved = co_await m_model.save(*store, false);
        if (!saved || !alive)
            co_return; // the pane shows the save's error and stays
    }
    alive->setSection(TourSection::days);
    alive->setSelectedDate(date);
}

void AdvanceSheetPane::confirm(const QString &title, const QString &button, bool destructive, const QString &action,
                               const QString &message)
{
    // The answer goes to the model with the values it needs: the pane may be rebuilt meanwhile.
    AppStore *store = &m_store;
    AdvanceModel *model = &m_model;
    auto act = [store, model, action, message] { model->action(*store, action, std::nullopt, message); };
    m_confirmation = destructive ? Ask::destructive(this, title, QString(), button, model, act)
                                 : Ask::irreversible(this, title, QString(), button, model, act);
}

void AdvanceSheetPane::askRegenerate()
{
    confirm(L10n::t("Create a new link? The old link stops working."), L10n::t("New link"), false,
            QStringLiteral("regenerate"), L10n::t("New link created."));
}

void AdvanceSheetPane::askRevoke()
{
    confirm(L10n::t("Switch off this link? The venue can no longer open it."), L10n::t("Switch off"), true,
            QStringLiteral("revoke"), L10n::t("Link switched off."));
}

void AdvanceSheetPane::refreshStatus()
{
    const AdvanceSheetData &s = *m_model.sheet();
    QStringList keys;
    for (const AdvanceStatus &status : s.statuses)
        keys.append(status.key);
    if (keys != m_statusKeys) {
        m_statusKeys = keys;
        for (QRadioButton *button : std::as_const(m_statusButtons)) {
            m_statusGroup->removeButton(button);
            button->deleteLater();
        }
        m_statusButtons.clear();
        for (const AdvanceStatus &status : s.statuses) {
            auto *button = new QRadioButton(RBText::literal(L10n::t(status.label)));
            button->setFont(Fs::body());
            const QString key = status.key;
            connect(button, &QRadioButton::clicked, this, [this, key] { m_model.setStatus(m_store, m_date, key); });
            m_statusGroup->addButton(button);
            m_statusChoices->addWidget(button);
            m_statusButtons.insert(status.key, button);
        }
    }
    for (auto it = m_statusButtons.cbegin(); it != m_statusButtons.cend(); ++it) {
        const QSignalBlocker block(it.value());
        it.value()->setChecked(it.key() == s.status);
    }
    const QList<AdvanceDraftCheck> &items = m_model.checklist();
    const auto done = std::count_if(items.cbegin(), items.cend(), [](const AdvanceDraftCheck &c) { return c.done; });
    QString count = L10n::t("{x} of {y} checklist items done");
    count.replace(QStringLiteral("{x}"), QString::number(done));
    count.replace(QStringLiteral("{y}"), QString::number(items.size()));
    m_count->setText(count);
    RBWidgets::setShown(m_count, !items.isEmpty());
    const QString effective = effectiveStatus(m_model);
    const bool differs = effective != s.status;
    RBWidgets::setShown(m_statusHint, differs);
    RBWidgets::setShown(m_statusPill, differs);
    if (differs) {
        m_statusPill->setText(m_model.statusLabel(effective));
        m_statusPill->setTone(AdvanceStyle::tone(effective));
    }
}

void AdvanceSheetPane::letGoIfLeft()
{
    if (m_left || (m_model.sheet() && m_model.sheet()->date == m_date))
        return;
    m_left = true;
    const QList<QObject *> followers = findChildren<QObject *>();
    for (QObject *follower : followers)
        QObject::disconnect(&m_model, &AdvanceModel::changed, follower, nullptr);
}

void AdvanceSheetPane::refresh()
{
    if (!m_model.sheet() || m_model.sheet()->date != m_date)
        return; // the detail column replaces the pane
    const AdvanceSheetData &s = *m_model.sheet();
    // The field rows first: a hint button one of them makes takes its place in the Tab order
    // below.
    for (AdvanceFieldRow *row : std::as_const(m_rows))
        row->refresh();
    showNeighbours();
    RBWidgets::setShown(m_error, m_model.error().has_value());
    if (m_model.error())
        m_error->setText(*m_model.error());
    RBWidgets::setShown(m_venue, s.venueSubmittedAt.has_value());
    if (s.venueSubmittedAt) {
        m_venue->setText(venueText());
        m_venue->setTone(s.venueNew ? RBTone::Accent : RBTone::Neutral);
    }
    refreshStatus();
    RBWidgets::setShown(m_planFrame, s.canApply);
    orderTabs();
}
