/*
 * Shows a tour's print choices and turns them into PDF requests. A load fetches the options for
 * the tour and presets the dates, parts and sheet day from the plan overview; the cards are then
 * drawn from those values, and their controls write the user's picks back into them. The buttons
 * read the same values to form a path and a file name, which go to the store or the upload helper.
 * Because the choices live in the page and not in the widgets, the cards can be thrown away and
 * redrawn at any time.
 */
#include "plan/views/PlanTourbookPage.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBButtonBar.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBFlowLayout.h"
#include "design/RBProgressSpinner.h"
#include "design/RBWidgets.h"
#include "design/PlanUpload.h"
#include "design/RBText.h"
#include "plan/PlanDayLabel.h"
#include "plan/PlanModel.h"
#include "plan/PlanTourDays.h"
#include "plan/views/PlanDateField.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanTourWidgets.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using PlanTourWidgets::Look;
using PlanTourWidgets::column;

namespace {

// An empty key stands for no overview, so the arrival of the first one counts as a change of tour.
QString tourKey()
{
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    return overview ? overview->tour.id : QString();
}

} // namespace

PlanTourbookPage::PlanTourbookPage(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("planTourbookPage"));
    auto *content = column(16);
    // The cast depends on column() installing a QVBoxLayout as the widget's layout.
    m_column = static_cast<QVBoxLayout *>(content->layout());
    m_frame = new PlanPageFrame(L10n::t("Tourbook & PDFs"), std::nullopt,
                                L10n::t("The whole tour in one PDF – to print or send before the tour."), 760, content);
    auto *layout = RBBox::column(this);
    layout->addWidget(m_frame);
    m_tourKey = tourKey();
    connect(&PlanModel::shared(), &PlanModel::changed, this, [this] {
        // Only a different tour id resets the page. A change within the same tour returns early,
        // because load would overwrite the dates, parts and sheet day the user has picked.
        const QString key = tourKey();
        if (key == m_tourKey)
            return;
        m_tourKey = key;
        rebuild();
        load();
    });
    // The day list and its labels come from the store's days, so the cards are redrawn when those
    // change. No new fetch is needed, and the picks stay as they are.
    connect(&m_store, &AppStore::daysChanged, this, &PlanTourbookPage::rebuild);
    rebuild();
    load();
}

// Runs at construction, on a change of tour and from the "Try again" button. Without a base path
// it ends before it touches any state, so the page keeps showing what it had.
QCoro::Task<> PlanTourbookPage::load()
{
    const std::optional<QString> base = PlanModel::base(m_store);
    if (!base)
        co_return;
    // The page can be deleted while the request is out. self notices that, and the tour and
    // session noted here are compared with the current ones once the answer is in.
    QPointer<PlanTourbookPage> self = this;
    const std::optional<QString> tour = m_store.selectedTourID();
    const quint64 session = m_store.session();
    loaded = false;
    rebuild();
    std::optional<PlanTourbookOptions> answer =
        co_await m_store.fetch<PlanTourbookOptions>(*base + QStringLiteral("/tourbook-options"));
    // self has to be tested first, since m_store is reached through the page. An outdated answer
    // leaves without changing any state and without emitting loadFinished.
    if (!self || m_store.session() != session || m_store.selectedTourID() != tour)
        co_return; // another tour's choices are never offered for this one
    // An answer without a value still sets loaded: having no options while loaded is true is what
    // makes rebuild offer the retry instead of the loading figure.
    options = answer;
    loaded = true;
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    // A completed load starts over with the full span of the tour and every offered part ticked.
    // Without options the set of parts stays empty.
    if (overview) {
        const PlanTour &t = overview->tour;
        from = t.startDate;
        to = t.endDate;
        parts.clear();
        if (options)
            for (const PlanKeyLabel &part : options->parts)
                parts.insert(part.key);
        const QString today = DayFormat::todayISO();
        const std::optional<QString> &selected = m_store.selectedDate();
        // Today wins, then the day selected in the app, then the first day of the tour. For a tour
        // from the 10th to the 20th, opened on the 5th with the 12th selected, the sheet day is
        // the 12th; with the 25th selected it is the 10th.
        if (planDayWithin(today, t.startDate, t.endDate))
            sheetDay = today;
        else if (selected && planDayWithin(*selected, t.startDate, t.endDate))
            sheetDay = *selected;
        else
            sheetDay = t.startDate;
    }
    rebuild();
    emit loadFinished();
}

// Throws away all cards and draws the page for its present state: cards when both options and
// overview are there, the retry when a load ended without them, otherwise the loading figure. The
// new controls take their values from the page's fields, so a redraw keeps the stored picks.
void PlanTourbookPage::rebuild()
{
    PlanTourWidgets::clear(m_column);
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    if (options && overview) {
        m_column->addWidget(new RBCard(L10n::t("Day sheet PDF"), QStringLiteral("doc.richtext"), 16,
                                       daySheetCard(*options, overview->tour)));
        m_column->addWidget(new RBCard(L10n::t("Tourbook"), QStringLiteral("book.closed"), 16, tourbookCard(*options)));
        m_column->addWidget(new RBCard(L10n::t("Day sheets as one PDF"), QStringLiteral("doc.on.doc"), 16, daySheetsCard()));
    } else if (loaded) {
        auto *empty = new RBEmptyState(QStringLiteral("book.closed"), L10n::t("PDF options not loaded"),
                                       L10n::t("Check the connection and try again."), L10n::t("Try again"),
                                       QStringLiteral("arrow.clockwise"), false, [this] { load(); });
        empty->setMinimumHeight(260);
        m_column->addWidget(empty);
    } else {
        m_column->addWidget(planPageLoading(L10n::t("Loading PDF options…")));
    }
    m_column->addStretch(1);
    // The new buttons know nothing of the present state yet. This also carries a running request
    // over, so a redraw in the middle of one does not enable its buttons again.
    refreshControls();
}

// The people a day sheet can be printed for, in the order of the options. A member without an
// admin flag counts as no admin and is kept.
QList<PlanPerson> PlanTourbookPage::printable() const
{
    QList<PlanPerson> out;
    if (options)
        for (const PlanPerson &member : options->members)
            if (!member.admin.value_or(false))
                out << member;
    return out;
}

QWidget *PlanTourbookPage::daySheetCard(const PlanTourbookOptions &, const PlanTour &tour)
{
    auto *card = column(8);
    auto *pickers = new QWidget;
    auto *flow = new RBFlowLayout(16, 8, pickers);
    QStringList dayTexts, dayValues;
    for (const QString &day : planTourDays(tour, m_store.days())) {
        dayTexts << planDayLabel(day, m_store.days());
        dayValues << day;
    }
    // The "Open PDF" button depends on a day being set, hence the refresh after the pick.
    QComboBox *day = PlanTourWidgets::choice(dayTexts, dayValues, sheetDay, [this](const QString &value) {
        sheetDay = value;
        refreshControls();
    });
    day->setObjectName(QStringLiteral("sheetDay"));
    flow->addWidget(PlanTourWidgets::labelled(L10n::t("Day"), day));
    // "Everyone" carries an empty id, which sheetPath takes as a sign to leave the person out of
    // the request. The two lists must grow in step, since choice pairs them by position.
    QStringList forTexts{L10n::t("Everyone")}, forValues{QString()};
    for (const PlanPerson &member : printable()) {
        forTexts << member.name;
        forValues << member.id;
    }
    QComboBox *who = PlanTourWidgets::choice(forTexts, forValues, sheetFor, [this](const QString &value) { sheetFor = value; });
    who->setObjectName(QStringLiteral("sheetFor"));
    flow->addWidget(PlanTourWidgets::labelled(L10n::t("Print for"), who));
    card->layout()->addWidget(pickers);
    m_openSheet = PlanTourWidgets::button(L10n::t("Open PDF"), QStringLiteral("doc.richtext"), Look::Secondary);
    m_openSheet->setObjectName(QStringLiteral("openSheet"));
    connect(m_openSheet, &QPushButton::clicked, this, [this] { openSheet(); });
    card->layout()->addWidget(new RBButtonBar(nullptr, {m_openSheet}));
    return card;
}

QWidget *PlanTourbookPage::tourbookCard(const PlanTourbookOptions &options)
{
    auto *card = column(8);
    card->layout()->addWidget(planNote(L10n::t("Cover, routing, calendar, crew list and a day sheet for every day.")));
    auto *dates = new QWidget;
    auto *flow = new RBFlowLayout(16, 8, dates);
    auto *fromField = new PlanDateField(L10n::t("From"), from);
    fromField->setObjectName(QStringLiteral("from"));
    // The field reports its day and its refused state separately: the day is only stored, while a
    // change of the refused state can lock or unlock the tourbook buttons.
    connect(fromField, &PlanDateField::isoChanged, this, [this](const QString &day) { from = day; });
    connect(fromField, &PlanDateField::refusedChanged, this, &PlanTourbookPage::refreshControls);
    auto *toField = new PlanDateField(L10n::t("To"), to);
    toField->setObjectName(QStringLiteral("to"));
    connect(toField, &PlanDateField::isoChanged, this, [this](const QString &day) { to = day; });
    connect(toField, &PlanDateField::refusedChanged, this, &PlanTourbookPage::refreshControls);
    // Replaces the fields of the previous card, so refusedDay looks at the ones now on the page.
    m_dayFields = {fromField, toField};
    flow->addWidget(fromField);
    flow->addWidget(toField);
    card->layout()->addWidget(dates);

    // "For": everything, then the groups, then the people, each block after a divider.
    auto *audience = new QComboBox;
    audience->setObjectName(QStringLiteral("target"));
    audience->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    audience->addItem(L10n::t("Everything (admin view)"), QString());
    if (!options.groups.isEmpty()) {
        // Separators take up an index of their own, so a position in the box does not match one in
        // the groups or members. The pick is therefore read from the entry's data and not looked
        // up by index.
        audience->insertSeparator(audience->count());
        for (const PlanPerson &group : options.groups)
            audience->addItem(L10n::t("Group") + QStringLiteral(": ") + group.name, group.key.value_or(QString()));
    }
    if (!options.members.isEmpty()) {
        audience->insertSeparator(audience->count());
        for (const PlanPerson &person : options.members)
            audience->addItem(person.group ? person.name + QStringLiteral(" (") + *person.group + QLatin1Char(')') : person.name,
                              person.key.value_or(QString()));
    }
    audience->setCurrentIndex(std::max(0, audience->findData(target)));
    connect(audience, &QComboBox::activated, this, [this, audience](int index) { target = audience->itemData(index).toString(); });
    auto *forColumn = column(2);
    forColumn->layout()->addWidget(PlanTourWidgets::labelled(L10n::t("For"), audience));
    forColumn->layout()->addWidget(planNote(L10n::t("Shows only what this group or person sees in the app.")));
    card->layout()->addWidget(forColumn);

    card->layout()->addWidget(planDivider());
    card->layout()->addWidget(PlanTourWidgets::heading(L10n::t("Contents")));
    auto *boxes = new QWidget;
    auto *grid = new RBFlowLayout(0, 4, boxes);
    const int width = Fs::scaled(170, 195);
    for (const PlanKeyLabel &part : options.parts) {
        auto *box = new QCheckBox(RBText::literal(L10n::t(part.label)));
        box->setObjectName(QStringLiteral("part-") + part.key);
        box->setMinimumWidth(width);
        // Set before the signal is connected, so drawing the box does not write to parts.
        box->setChecked(parts.contains(part.key));
        // The handler gets its own copy of the key, because the options that part refers to are
        // replaced by the next load while the box may still exist.
        const QString key = part.key;
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
            if (on)
                parts.insert(key);
            else
                parts.remove(key);
            // Unticking the last part disables both tourbook buttons, and ticking one brings them
            // back.
            refreshControls();
        });
        grid->addWidget(box);
    }
    card->layout()->addWidget(boxes);
    card->layout()->addWidget(PlanTourWidgets::heading(L10n::t("Day sheets for")));
    // The group belongs to the card and goes with it on the next rebuild, and it keeps a single
    // radio checked at a time.
    auto *radios = new QButtonGroup(card);
    for (const PlanKeyLabel &choice : options.sheets) {
        QString text = L10n::t(choice.label);
        if (choice.hint)
            text += QStringLiteral(" – ") + L10n::t(*choice.hint);
        auto *radio = new QRadioButton(RBText::literal(text));
        radio->setObjectName(QStringLiteral("sheets-") + choice.key);
        radio->setChecked(choice.key == sheets);
        radios->addButton(radio);
        const QString key = choice.key;
        // Switching fires toggled twice, once for the radio going off and once for the one going
        // on. Only the latter may store its key.
        connect(radio, &QRadioButton::toggled, this, [this, key](bool on) {
            if (on)
                sheets = key;
        });
        card->layout()->addWidget(radio);
    }
    card->layout()->addWidget(tourbookActions());
    return card;
}

QWidget *PlanTourbookPage::tourbookActions()
{
    auto *hint = new QWidget;
    auto *h = RBBox::row(hint, 6);
    h->addWidget(new RBProgressSpinner);
    QLabel *text = PlanTourWidgets::secondary(L10n::t("A long tour takes a few seconds."), true);
    text->setFont(Fs::caption());
    h->addWidget(text, 1);
    // refreshControls shows this widget only while a request is running.
    m_busyHint = hint;
    m_download = PlanTourWidgets::button(L10n::t("Download"), QStringLiteral("arrow.down.circle"), Look::Secondary);
    m_download->setObjectName(QStringLiteral("download"));
    // Both buttons go through run; the flag decides between saving the file and opening it. QCoro
    // starts the task at once and lets it run on, so the returned task can be dropped.
    connect(m_download, &QPushButton::clicked, this, [this] { run(true); });
    m_open = PlanTourWidgets::button(L10n::t("Open PDF"), QStringLiteral("doc.richtext"), Look::Primary);
    m_open->setObjectName(QStringLiteral("openTourbook"));
    connect(m_open, &QPushButton::clicked, this, [this] { run(false); });
    auto *holder = new QWidget;
    auto *v = RBBox::column(holder);
    v->addWidget(hint);
    auto *bar = new RBButtonBar(holder, {m_download, m_open});
    // The day sheet's card has an "Open PDF" of its own: these are heard as the tourbook's.
    RBAccessible::nameAfter(bar, L10n::t("Tourbook"));
    return bar;
}

// This card has no date fields: its range is the from and to picked in the tourbook card.
QWidget *PlanTourbookPage::daySheetsCard()
{
    auto *card = column(8);
    card->layout()->addWidget(
        planNote(L10n::t("All day sheets from the first to the last day above in one file – without cover and lists.")));
    m_daySheets = PlanTourWidgets::button(L10n::t("Day sheets PDF"), QStringLiteral("doc.richtext"), Look::Secondary);
    m_daySheets->setObjectName(QStringLiteral("daySheets"));
    connect(m_daySheets, &QPushButton::clicked, this, [this] { daySheets(); });
    card->layout()->addWidget(new RBButtonBar(nullptr, {m_daySheets}));
    return card;
}

// Fields already deleted by a rebuild read as null and are skipped. With no fields on the page the
// answer is false.
bool PlanTourbookPage::refusedDay() const
{
    for (const QPointer<PlanDateField> &field : m_dayFields)
        if (field && field->isRefused())
            return true; // a typed day that is no day asks for no book
    return false;
}

// Brings the controls in line with busy, the ticked parts, the refused days and the sheet day. The
// null checks matter because it also runs while the page shows no cards. The day sheet button
// follows only its day, so it stays usable while a tourbook is being made.
void PlanTourbookPage::refreshControls()
{
    const bool none = parts.isEmpty();
    const bool refused = refusedDay();
    if (m_download)
        m_download->setEnabled(!busy && !none && !refused);
    if (m_open) {
        m_open->setEnabled(!busy && !none && !refused);
        RBWidgets::setPlainToolTip(m_open, none ? L10n::t("Choose at least one part") : L10n::t("Open the tourbook as PDF"));
    }
    if (m_busyHint)
        m_busyHint->setVisible(busy);
    if (m_openSheet)
        m_openSheet->setEnabled(!sheetDay.isEmpty());
    if (m_daySheets)
        m_daySheets->setEnabled(!busy);
}

void PlanTourbookPage::setBusy(bool value)
{
    busy = value;
    refreshControls();
}

// Walks the options and not the set, because a QSet has no fixed order. With cover, routing and
// calendar on offer, ticking calendar and then cover gives cover, calendar. Keys the options do
// not contain are left out.
QStringList PlanTourbookPage::chosenParts() const
{
    QStringList out;
    if (options)
        for (const PlanKeyLabel &part : options->parts)
            if (parts.contains(part.key))
                out << part.key;
    return out;
}

// Forms the request shared by the tourbook and the combined day sheets; there is none without a
// selected tour. The part key is repeated once per chosen part: two parts, an audience and a
// download give seven pairs, namely from, to, sheets, for, part, part and dl. An empty target
// leaves out the for pair.
std::optional<QString> PlanTourbookPage::pdfPath(const QStringList &chosen, bool dl) const
{
    const std::optional<QString> &tour = m_store.selectedTourID();
    if (!tour)
        return std::nullopt;
    QList<QPair<QString, QString>> items{{QStringLiteral("from"), from}, {QStringLiteral("to"), to}, {QStringLiteral("sheets"), sheets}};
    if (!target.isEmpty())
        items.append({QStringLiteral("for"), target});
    for (const QString &part : chosen)
        items.append({QStringLiteral("part"), part});
    if (dl)
        items.append({QStringLiteral("dl"), QStringLiteral("1")});
    return QStringLiteral("/t/") + API::segment(*tour) + QStringLiteral("/tourbook.pdf?") + planQuery(items);
}

// Artist and tour name are taken from the overview and stay empty when it is not there, so a name
// always comes out.
QString PlanTourbookPage::fileName() const
{
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    const QString artist = overview ? overview->tour.artist.value_or(QString()) : QString();
    const QString name = overview ? overview->tour.name : QString();
    return QStringLiteral("Tourbook ") + artist + QLatin1Char(' ') + name + QStringLiteral(".pdf");
}

QCoro::Task<> PlanTourbookPage::run(bool save)
{
    // The path is fixed before the wait, so picks changed while the PDF is being made do not
    // affect this request.
    const std::optional<QString> path = pdfPath(chosenParts(), save);
    if (!path || refusedDay())
        co_return;
    // busy is set for the whole wait and locks the tourbook and day sheets buttons against a
    // second request. It is cleared only if the page still exists by then.
    QPointer<PlanTourbookPage> self = this;
    setBusy(true);
    if (save)
        co_await PlanUpload::save(m_store, *path, fileName(), this);
    else
        co_await m_store.downloadAndOpen(*path, fileName());
    if (self)
        setBusy(false);
}

// An empty result means there is nothing to open, for want of a tour or a day, and openSheet stops
// on it. With a person chosen, the id follows as the query item "as".
QString PlanTourbookPage::sheetPath() const
{
    const std::optional<QString> &tour = m_store.selectedTourID();
    if (!tour || sheetDay.isEmpty())
        return {};
    QString path = QStringLiteral("/t/") + API::segment(*tour) + QStringLiteral("/day/") + API::segment(sheetDay)
        + QStringLiteral("/sheet.pdf");
    if (!sheetFor.isEmpty())
        path += QLatin1Char('?') + planQuery({{QStringLiteral("as"), sheetFor}});
    return path;
}

QString PlanTourbookPage::sheetName() const
{
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    return QStringLiteral("Day Sheet ") + (overview ? overview->tour.name : QString()) + QLatin1Char(' ') + sheetDay
        + QStringLiteral(".pdf");
}

// The range is joined by an en dash (U+2013), which sets it apart from the hyphens inside ISO
// days.
QString PlanTourbookPage::daySheetsName() const
{
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    return QStringLiteral("Day sheets ") + (overview ? overview->tour.name : QString()) + QLatin1Char(' ') + from
        + QChar(0x2013) + to + QStringLiteral(".pdf");
}

QCoro::Task<> PlanTourbookPage::openSheet()
{
    const QString path = sheetPath();
    if (path.isEmpty())
        co_return;
    // Nothing of the page is used after this wait, so no guard pointer is needed, and busy is left
    // alone.
    co_await m_store.downloadAndOpen(path, sheetName());
}

QCoro::Task<> PlanTourbookPage::daySheets()
{
    // Asks for the tourbook with "sheets" as its only part, whatever is ticked under "Contents".
    // The dates, the audience and the "Day sheets for" choice still apply, since pdfPath adds them
    // itself.
    const std::optional<QString> path = pdfPath({QStringLiteral("sheets")}, false);
    if (!path)
        co_return;
    QPointer<PlanTourbookPage> self = this;
    setBusy(true);
    co_await m_store.downloadAndOpen(*path, daySheetsName());
    if (self)
        setBusy(false);
}
