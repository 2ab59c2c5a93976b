/*
 * Shows one tour's details, tour-wide settings and archive state, and sends the changes an admin
 * makes. What the user edits lives in the page's own fields (artist, name, start, end, extra,
 * currency, fx, sheetText), so the cards can be thrown away and drawn again without losing input.
 * When the plan model changes, fill() copies the tour into those fields if it is a different one,
 * rebuild() draws the cards from them, and refreshControls() sets texts, warnings and enabled
 * states. Each save takes a copy of the tour scope and compares it with m_scope after waiting, so
 * an answer for a tour left behind is not shown.
 */
#include "plan/views/PlanTourPage.h"

#include "design/RBBox.h"
#include "design/UnsavedWork.h"
#include "design/Ask.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/Text.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBButtonBar.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBFlowLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBTextEditor.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanArchivedSheet.h"
#include "plan/views/PlanDateField.h"
#include "design/RBErrorLine.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanSuggestions.h"
#include "plan/views/PlanTourWidgets.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using PlanTourWidgets::Look;
using PlanTourWidgets::column;

namespace {

// For display only: "America/New_York" is shown as "America/New York". The tour keeps its own
// spelling.
QString spaced(const QString &tz)
{
    return QString(tz).replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace

PlanInfoGrid::PlanInfoGrid(const QList<QPair<QString, std::optional<QString>>> &rows, QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    int line = 0;
    for (const auto &[label, value] : rows) {
        if (!value || value->isEmpty())
            continue;
        QLabel *key = PlanTourWidgets::secondary(label);
        key->setFont(Fs::body());
        grid->addWidget(key, line, 0, Qt::AlignRight | Qt::AlignTop);
        QLabel *shown = RBWidgets::textLabel(*value, true);
        shown->setFont(Fs::body());
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(shown, line, 1, Qt::AlignLeft | Qt::AlignTop);
        ++line;
    }
    grid->setColumnStretch(1, 1);
}

// The order at the end matters: fill() comes before rebuild() because the widgets take their first
// content from the fields, and m_failedAhead is set before it because settingsCard() reads it to
// choose between "loading" and "not loaded". loadSettings() comes last, so its answer finds a card
// to replace.
PlanTourPage::PlanTourPage(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store), m_scope(store)
{
    setObjectName(QStringLiteral("planTourPage"));
    UnsavedWork::add(this, [this] { return hasUnsavedChanges(); }, [this] { return saveUnsaved(); });
    auto *content = column(16);
    m_column = static_cast<QVBoxLayout *>(content->layout());
    m_frame = new PlanPageFrame(L10n::t("Tour & settings"), std::nullopt, std::nullopt, 820, content);
    auto *layout = RBBox::column(this);
    layout->addWidget(m_frame);

    // Draws again only when the fields were refilled, when the tour differs from the one drawn, or
    // when no tour is shown and the loading state has flipped. Any other change of the model
    // leaves the widgets alone, and with them the cursor and the focus of someone typing.
    connect(&PlanModel::shared(), &PlanModel::changed, this, [this] {
        const PlanOverview *overview = shownOverview();
        const bool filled = fill();
        const std::optional<PlanTour> tour = overview ? std::optional(overview->tour) : std::nullopt;
        if (filled || tour != m_shownTour || (!tour && PlanModel::shared().loading() != m_shownLoading))
            rebuild();
    });
    connect(&m_store, &AppStore::selectedTourIDChanged, this, &PlanTourPage::followTour);
    fill();
    m_failedAhead = m_store.offlineSince().has_value();
    rebuild();
    loadSettings();
}

// The result points into the shared model, so take it anew after every co_await instead of keeping
// it. Null means there is nothing to show or save for this page's tour, and callers have to check
// for it.
const PlanOverview *PlanTourPage::shownOverview() const
{
    // Until the model has read the newly chosen tour it may still hold the old one's.
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    if (!overview || !m_scope.isBound() || PlanModel::shared().tourID() != m_scope.tourID())
        return nullptr;
    return &*overview;
}

// Everything is emptied before fill(), because fill() changes nothing while the model has not yet
// read the new tour. Without that, the old tour's texts would stand under the new scope and could
// be saved there. The handler of PlanModel::changed fills the fields once the overview arrives.
void PlanTourPage::followTour()
{
    m_scope = TourScope(m_store);
    m_loadedFor.reset();
    artist.clear();
    name.clear();
    start.clear();
    end.clear();
    extra.clear();
    settings.reset();
    currency = QStringLiteral("EUR");
    fx = false;
    sheetText.clear();
    error.reset();
    saved.reset();
    settingsError.reset();
    settingsSaved = false;
    settingsLoadError.reset();
    fill();
    m_failedAhead = m_store.offlineSince().has_value();
    rebuild();
    loadSettings();
}

// False also while no overview is shown or when the tour carries no admin flag, so the editing
// cards appear only on a clear yes.
bool PlanTourPage::isAdmin() const
{
    const PlanOverview *overview = shownOverview();
    return overview && overview->tour.admin.value_or(false);
}

// Returns true when the fields were replaced, and the caller must then rebuild, since existing
// widgets still show the old values. The key is made of id, dates and name: the same key on a
// later change of the model keeps the typed text. Resetting m_loadedFor forces a fresh copy.
bool PlanTourPage::fill()
{
    const PlanOverview *overview = shownOverview();
    if (!overview)
        return false;
    const PlanTour &tour = overview->tour;
    const QString key = tour.id + tour.startDate + tour.endDate + tour.name;
    if (m_loadedFor == key)
        return false; // what the user typed stays
    m_loadedFor = key;
    artist = tour.artist.value_or(QString());
    name = tour.name;
    start = tour.startDate;
    end = tour.endDate;
    extra.clear();
    // Only artists switched on go into the set; one without a flag counts as off.
    if (tour.extraArtists)
        for (const PlanExtraArtist &a : *tour.extraArtists)
            if (a.on.value_or(false))
                extra.insert(a.id);
    return true;
}

bool PlanTourPage::hasUnsavedChanges() const
{
    return detailsChanged() || settingsChanged();
}

// Without m_loadedFor the fields have not been taken from this tour and would differ from it for
// no reason, so nothing counts as changed. That also covers the time between a successful
// saveDetails() and the next fill().
bool PlanTourPage::detailsChanged() const
{
    const PlanOverview *overview = shownOverview();
    if (!isAdmin() || !overview || !m_loadedFor)
        return false;
    const PlanTour &tour = overview->tour;
    return artist != tour.artist.value_or(QString()) || name != tour.name || start != tour.startDate || end != tour.endDate;
}

// Missing values are compared with the same defaults that loadSettings() puts into the fields. A
// tour without a home currency has "EUR" on both sides and counts as unchanged; a different
// default here would report unsaved work on an untouched card.
bool PlanTourPage::settingsChanged() const
{
    if (!settings)
        return false;
    return currency != settings->homeCurrency.value_or(QStringLiteral("EUR")) || fx != settings->fxEnabled.value_or(false)
           || sheetText != settings->sheetText.value_or(QString());
}

// Saves the details first, then the settings, and stops at the first failure so that its error
// stays on the page. The two saves return no result, so failure is read from their error fields,
// and self is tested first because those fields are gone with the page.
QCoro::Task<bool> PlanTourPage::saveUnsaved()
{
    QPointer<PlanTourPage> self = this;
    if (detailsChanged()) {
        co_await saveDetails();
        if (!self || error)
            co_return false;
    }
    if (settingsChanged()) {
        co_await saveSettings();
        if (!self || settingsError)
            co_return false;
    }
    co_return true;
}

// Suggests known artists whose name contains the typed text, ignoring case. With "Blue Owls" and
// "Blue Hour" known, "blue" offers both, while "blue owls" offers none. The exact match is looked
// for over the whole list first, so a longer name that contains a complete one is not offered
// either.
QStringList PlanTourPage::artistHits() const
{
    const QString q = Text::trimBlanks(artist).toLower();
    if (q.isEmpty())
        return {};
    const PlanOverview *overview = shownOverview();
    const QList<QString> names = overview && overview->tour.artistNames ? *overview->tour.artistNames : QList<QString>{};
    for (const QString &known : names)
        if (known.toLower() == q)
            return {}; // the field already holds a known artist
    QStringList out;
    for (const QString &known : names) {
        if (known.toLower().contains(q))
            out << known;
        // Tested after adding, so the list ends at six names.
        if (out.size() == 6)
            break;
    }
    return out;
}

// Equal days pass, which allows a tour of one day. The days are compared as text, which follows
// the calendar as long as both are written year-month-day with leading zeros: "2030-03-09" sorts
// before "2030-03-10".
bool PlanTourPage::canSaveDetails() const
{
    for (const QPointer<PlanDateField> &field : m_dayFields)
        if (field && field->isRefused())
            return false; // a typed day that is no day is never sent
    if (busy || Text::trimBlanks(artist).isEmpty() || Text::trimBlanks(name).isEmpty())
        return false;
    return !(end < start);
}

// Throws away all cards and draws them from the fields. refreshControls() has to come last: new
// buttons, error lines and warnings get their state only there.
void PlanTourPage::rebuild()
{
    PlanTourWidgets::clear(m_column);
    // Cleared at once, because only the admin's page makes a new holder below. rebuildSettings()
    // takes a null holder as the sign that there is no settings card to replace.
    m_settingsHolder = nullptr;
    const PlanOverview *overview = shownOverview();
    // Remembers what is being drawn. The handler of PlanModel::changed and rebuildSettings()
    // compare against this copy to tell whether the page is out of date.
    m_shownTour = overview ? std::optional(overview->tour) : std::nullopt;
    m_shownLoading = PlanModel::shared().loading();
    if (overview) {
        const PlanTour &tour = overview->tour;
        m_column->addWidget(new RBCard(L10n::t("Tour details"), QStringLiteral("music.mic"), 16, detailsCard(tour)));
        if (isAdmin()) {
            m_settingsHolder = column(0);
            m_settingsHolder->layout()->addWidget(settingsCard());
            m_column->addWidget(new RBCard(L10n::t("For the whole tour"), QStringLiteral("banknote"), 16, m_settingsHolder));
            m_column->addWidget(new RBCard(L10n::t("Archive"), QStringLiteral("archivebox"), 16, archiveCard(tour)));
        } else {
            QPushButton *list = PlanTourWidgets::button(L10n::t("Archived tours…"), QString(), Look::Secondary);
            list->setObjectName(QStringLiteral("archivedTours"));
            connect(list, &QPushButton::clicked, this, &PlanTourPage::showArchived);
            m_column->addWidget(new RBButtonBar(nullptr, {list}));
        }
    } else if (PlanModel::shared().loading()) {
        m_column->addWidget(planPageLoading(L10n::t("Loading tour…")));
    } else {
        auto *empty = new RBEmptyState(QStringLiteral("slider.horizontal.3"), L10n::t("Tour not loaded"),
                                       L10n::t("Check the connection and try again."), L10n::t("Try again"),
                                       QStringLiteral("arrow.clockwise"), false,
                                       [this] { PlanModel::shared().load(m_store); });
        empty->setMinimumHeight(260);
        m_column->addWidget(empty);
    }
    m_column->addStretch(1);
    refreshControls();
}

// Replaces the settings card alone, which leaves the details form with its cursor and focus in
// place. Returns false when there is no such card or when the tour has changed since it was drawn;
// the caller must then do a full rebuild().
bool PlanTourPage::rebuildSettings()
{
    if (!m_settingsHolder || !m_shownTour || !shownOverview() || shownOverview()->tour != *m_shownTour)
        return false;
    // The focus inside the old card would go on down the page when the card goes.
    QWidget *focus = QApplication::focusWidget();
    const bool focused = focus && m_settingsHolder->isAncestorOf(focus);
    if (focused)
        focus->clearFocus();
    PlanTourWidgets::clear(m_settingsHolder->layout());
    m_settingsHolder->layout()->addWidget(settingsCard());
    refreshControls();
    return true;
}

// Admins get the form with its error line and Save button, others a plain list of values with a
// note. The controls kept in members are made only for admins, which is one reason why
// refreshControls() tests each of them.
QWidget *PlanTourPage::detailsCard(const PlanTour &tour)
{
    if (tour.admin.value_or(false)) {
        auto *card = column(8);
        auto *layout = card->layout();
        layout->addWidget(detailsForm(tour));
        if (QWidget *extras = extraArtists(tour))
            layout->addWidget(extras);
        m_errorLine = new RBErrorLine;
        layout->addWidget(m_errorLine);
        m_savedLabel = new PlanSavedLabel(QString());
        m_saveDetails = PlanTourWidgets::button(L10n::t("Save"), QString(), Look::Primary);
        m_saveDetails->setObjectName(QStringLiteral("saveDetails"));
        // The page has two "Save": a reader hears which one.
        m_saveDetails->setAccessibleName(L10n::t("Save tour details"));
        connect(m_saveDetails, &QPushButton::clicked, this, [this] { saveDetails(); });
        layout->addWidget(new RBButtonBar(m_savedLabel, {m_saveDetails}));
        return card;
    }
    auto *card = column(8);
    card->layout()->addWidget(new PlanInfoGrid(
        {{L10n::t("Artist"), tour.artist},
         {L10n::t("Tour name"), tour.name},
         {L10n::t("Dates"), DayFormat::range(tour.startDate, tour.endDate)},
         {L10n::t("Time zone"), tour.tz ? std::optional(spaced(*tour.tz)) : std::nullopt}}));
    card->layout()->addWidget(planNote(L10n::t("Only tour admins can change the tour details.")));
    return card;
}

// The inputs start from the page's fields, not from the tour, so a rebuild in the middle of
// editing shows the typed text again. Only the time zone, which can't be edited here, is read from
// the tour.
QWidget *PlanTourPage::detailsForm(const PlanTour &tour)
{
    auto *form = column(8);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    int line = 0;
    auto addRow = [&](const QString &label, QWidget *field) {
        grid->addWidget(PlanTourWidgets::secondary(label), line, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(field, line, 1, Qt::AlignLeft);
        ++line;
    };

    auto *artistColumn = column(4);
    m_artistField = new QLineEdit(artist);
    m_artistField->setObjectName(QStringLiteral("artist"));
    m_artistField->setPlaceholderText(L10n::t("Artist"));
    m_artistField->setAccessibleName(L10n::t("Artist"));
    m_artistField->setMinimumWidth(260);
    // textEdited fires for the user's typing but not for setText(). The handler for a picked
    // suggestion therefore has to set the artist and refresh by itself.
    connect(m_artistField, &QLineEdit::textEdited, this, [this](const QString &text) {
        artist = text;
        refreshControls();
    });
    artistColumn->layout()->addWidget(m_artistField);
    m_hits = new PlanSuggestions;
    // Once the artist equals a known name, the refresh gets no more hits and the row of
    // suggestions empties.
    connect(m_hits, &PlanSuggestions::picked, this, [this](const QString &hit) {
        artist = hit;
        if (m_artistField)
            m_artistField->setText(hit);
        refreshControls();
    });
    artistColumn->layout()->addWidget(m_hits);
    addRow(L10n::t("Artist"), artistColumn);

    auto *nameField = new QLineEdit(name);
    nameField->setAccessibleName(L10n::t("Tour name"));
    nameField->setObjectName(QStringLiteral("tourName"));
    nameField->setPlaceholderText(L10n::t("Tour name"));
    nameField->setMinimumWidth(260);
    connect(nameField, &QLineEdit::textEdited, this, [this](const QString &text) {
        name = text;
        refreshControls();
    });
    addRow(L10n::t("Tour name"), nameField);

    auto *first = new PlanDateField(QString(), start);
    first->setObjectName(QStringLiteral("firstDay"));
    first->setAccessibleName(L10n::t("First day"));
    // Assigned, not appended: this drops the date fields of an earlier form, so canSaveDetails()
    // asks only the ones on screen.
    m_dayFields = {first};
    // A refused entry blocks Save through canSaveDetails(), so the button has to be checked again
    // whenever the refusal changes, even if the day held in the field stays the same.
    connect(first, &PlanDateField::refusedChanged, this, &PlanTourPage::refreshControls);
    connect(first, &PlanDateField::isoChanged, this, [this](const QString &day) {
        start = day;
        refreshControls();
    });
    addRow(L10n::t("First day"), first);
    auto *last = new PlanDateField(QString(), end);
    last->setObjectName(QStringLiteral("lastDay"));
    last->setAccessibleName(L10n::t("Last day"));
    m_dayFields << last;
    connect(last, &PlanDateField::refusedChanged, this, &PlanTourPage::refreshControls);
    connect(last, &PlanDateField::isoChanged, this, [this](const QString &day) {
        end = day;
        refreshControls();
    });
    addRow(L10n::t("Last day"), last);
    if (tour.tz) {
        QLabel *tz = RBWidgets::textLabel(spaced(*tour.tz), false);
        RBWidgets::setPlainToolTip(tz, L10n::t("Time zone of the tour"));
        addRow(L10n::t("Time zone"), tz);
    }
    grid->setColumnStretch(1, 1);
    static_cast<QVBoxLayout *>(form->layout())->addLayout(grid);
    form->layout()->addWidget(planNote(L10n::t("You can make the tour longer at any time. Days you cut off must be empty.")));
    // Made every time and shown or hidden by refreshControls(), so the warning can come and go
    // while the days are edited without drawing the form again.
    m_dateWarning = new RBInlineMessage(L10n::t("The last day can't be before the first day."), RBTone::Warning);
    form->layout()->addWidget(m_dateWarning);
    return form;
}

// Returns null when the tour lists no additional artists; the caller then leaves out the whole
// section, divider and heading included.
QWidget *PlanTourPage::extraArtists(const PlanTour &tour)
{
    if (!tour.extraArtists || tour.extraArtists->isEmpty())
        return nullptr;
    auto *section = column(8);
    section->layout()->addWidget(planDivider());
    section->layout()->addWidget(PlanTourWidgets::heading(L10n::t("Additional artists on this tour")));
    section->layout()->addWidget(
        planNote(L10n::t("Merch, counts and orders are kept apart per artist. The main artist above always stays.")));
    auto *boxes = new QWidget;
    auto *flow = new RBFlowLayout(0, 4, boxes);
    const int width = Fs::scaled(160, 184);
    for (const PlanExtraArtist &a : *tour.extraArtists) {
        auto *box = new QCheckBox(RBText::literal(a.name));
        box->setObjectName(QStringLiteral("extra-") + a.id);
        box->setMinimumWidth(width);
        RBWidgets::setPlainToolTip(box, a.name);
        // Taken from the set of ticked artists, not from the tour's flag, so ticks not yet saved
        // survive a rebuild.
        box->setChecked(extra.contains(a.id));
        // The handler keeps its own copy of the id, because the loop's reference points into the
        // model's tour, which may have been replaced by the time the box is clicked.
        const QString id = a.id;
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            if (on)
                extra.insert(id);
            else
                extra.remove(id);
        });
        flow->addWidget(box);
    }
    section->layout()->addWidget(boxes);
    return section;
}

// Has three states: loading, not loaded with a button to try again, and the form. The form needs
// the settings themselves, so defaults are never offered for editing as if they were the tour's
// values.
QWidget *PlanTourPage::settingsCard()
{
    auto *card = column(8);
    if (!settings) {
        // When the store was already offline as the page opened, the card says "not loaded" at
        // once instead of showing a loading sign first. The request still runs, and a good answer
        // replaces the card.
        if (!settingsLoadError && !m_failedAhead) {
            card->layout()->addWidget(planPageLoading(L10n::t("Loading settings…")));
            return card;
        }
        auto *failed = new RBEmptyState(QStringLiteral("banknote"), L10n::t("Settings not loaded"),
                                        settingsLoadError.value_or(notLoadedReason()),
                                        L10n::t("Try again"), QStringLiteral("arrow.clockwise"), false,
                                        [this] { loadSettings(); });
        failed->setObjectName(QStringLiteral("settingsNotLoaded"));
        card->layout()->addWidget(failed);
        return card;
    }
    m_fxSwitch = new QCheckBox(L10n::t("Convert local money at the daily rate"));
    m_fxSwitch->setObjectName(QStringLiteral("fx"));
    // Set before the signal is connected, so the first value does not come back as an edit. The
    // editor for the day sheet text below keeps the same order.
    m_fxSwitch->setChecked(fx);
    connect(m_fxSwitch, &QCheckBox::toggled, this, [this](bool on) { fx = on; });
    card->layout()->addWidget(m_fxSwitch);

    // Without a list from the service, the current currency is the only choice, so the box still
    // shows the value that a save would send.
    const QStringList codes = settings && settings->currencies ? QStringList(*settings->currencies) : QStringList{currency};
    m_currencyChoice = PlanTourWidgets::choice(codes, codes, currency, [this](const QString &code) { currency = code; });
    m_currencyChoice->setObjectName(QStringLiteral("homeCurrency"));
    card->layout()->addWidget(PlanTourWidgets::labelled(L10n::t("Home currency"), m_currencyChoice));
    card->layout()->addWidget(planNote(
        L10n::t("Rates from the European Central Bank, updated every day. Shown only where the local money is different.")));
    card->layout()->addWidget(planDivider());
    auto *textColumn = column(4);
    textColumn->layout()->addWidget(PlanTourWidgets::heading(L10n::t("Text on every day sheet")));
    const int minH = Fs::scaled(64, 74);
    // Keeps the greatest height from falling below the least one, whatever the two scaled values
    // turn out to be.
    const int maxH = std::max(minH, Fs::scaled(130, 150));
    m_sheetTextEditor = new RBTextEditor(std::nullopt, std::nullopt, std::nullopt, false, minH, maxH);
    m_sheetTextEditor->setObjectName(QStringLiteral("sheetText"));
    m_sheetTextEditor->editor()->setAccessibleName(L10n::t("Text on every day sheet"));
    m_sheetTextEditor->setText(sheetText);
    connect(m_sheetTextEditor, &RBTextEditor::textChanged, this, [this](const QString &text) { sheetText = text; });
    textColumn->layout()->addWidget(m_sheetTextEditor);
    textColumn->layout()->addWidget(planNote(L10n::t("e.g. WiFi on the bus, emergency numbers")));
    card->layout()->addWidget(textColumn);
    m_settingsErrorLine = new RBErrorLine;
    card->layout()->addWidget(m_settingsErrorLine);
    m_settingsSavedLabel = new PlanSavedLabel(L10n::t("Saved"));
    m_saveSettings = PlanTourWidgets::button(L10n::t("Save"), QString(), Look::Secondary);
    m_saveSettings->setObjectName(QStringLiteral("saveSettings"));
    m_saveSettings->setAccessibleName(L10n::t("Save settings for the whole tour"));
    connect(m_saveSettings, &QPushButton::clicked, this, [this] { saveSettings(); });
    card->layout()->addWidget(new RBButtonBar(m_settingsSavedLabel, {m_saveSettings}));
    return card;
}

// Used both by the card drawn ahead of the answer and by loadSettings() after a failure. Because
// the text is the same, loadSettings() can leave the first card standing.
QString PlanTourPage::notLoadedReason()
{
    return L10n::t("Check the connection and try again.");
}

// Restoring is sent at once, while archiving goes through askArchive() and its question first.
QWidget *PlanTourPage::archiveCard(const PlanTour &tour)
{
    auto *card = column(8);
    const bool archived = tour.archived.value_or(false);
    if (archived) {
        card->layout()->addWidget(
            new RBInlineMessage(L10n::t("This tour is in the archive."), RBTone::Warning, QStringLiteral("archivebox")));
    } else {
        QLabel *text = RBWidgets::textLabel(
            L10n::t("Archived tours disappear from the tour list for everyone. You can restore them at any time."), true);
        text->setFont(Fs::body());
        card->layout()->addWidget(text);
    }
    QPushButton *main;
    if (archived) {
        main = PlanTourWidgets::button(L10n::t("Restore tour"), QStringLiteral("tray.and.arrow.up"), Look::Primary);
        main->setObjectName(QStringLiteral("restoreTour"));
        connect(main, &QPushButton::clicked, this, [this] { archive(m_scope, false); });
    } else {
        main = PlanTourWidgets::button(L10n::t("Archive this tour…"), QStringLiteral("archivebox"), Look::Secondary);
        main->setObjectName(QStringLiteral("archiveTour"));
        connect(main, &QPushButton::clicked, this, &PlanTourPage::askArchive);
    }
    QPushButton *list = PlanTourWidgets::button(L10n::t("Archived tours…"), QString(), Look::Secondary);
    list->setObjectName(QStringLiteral("archivedTours"));
    connect(list, &QPushButton::clicked, this, &PlanTourPage::showArchived);
    // Both buttons sit in one row widget, so refreshControls() can disable them together while
    // something is being sent.
    m_archiveActions = PlanTourWidgets::row({main, list}, 12);
    card->layout()->addWidget(m_archiveActions);
    return card;
}

// Brings the existing controls in line with the fields without making any widget, so it can run on
// every keystroke. Which controls exist depends on the admin flag and on whether the settings have
// arrived, hence the test before each.
void PlanTourPage::refreshControls()
{
    if (m_hits) {
        m_hits->setItems(artistHits());
    }
    if (m_dateWarning)
        m_dateWarning->setVisible(end < start);
    if (m_errorLine)
        m_errorLine->setText(error);
    if (m_savedLabel) {
        m_savedLabel->setText(saved.value_or(QString()));
        m_savedLabel->setVisible(saved.has_value());
    }
    if (m_saveDetails) {
        const bool can = canSaveDetails();
        m_saveDetails->setEnabled(can);
        RBWidgets::setPlainToolTip(m_saveDetails, can ? L10n::t("Save tour details")
                                                      : L10n::t("Artist and tour name are needed, the last day can't be before the first."));
    }
    if (m_settingsErrorLine)
        m_settingsErrorLine->setText(settingsError);
    if (m_settingsSavedLabel)
        m_settingsSavedLabel->setVisible(settingsSaved);
    if (m_saveSettings)
        m_saveSettings->setEnabled(!busy);
    if (m_archiveActions)
        m_archiveActions->setEnabled(!busy);
}

// The buttons read busy only in refreshControls(), so setting the field without this method would
// leave them in their old state.
void PlanTourPage::setBusy(bool value)
{
    busy = value;
    refreshControls();
}

// Sends one change for a card and puts a failure into the field errorLine names, so both saves
// share it. On true, busy is still set and the caller must clear it after its reloads. On false it
// is already cleared, unless the page is gone. The arguments are passed by value because they have
// to outlive the co_await.
QCoro::Task<bool> PlanTourPage::send(TourScope scope, QString rest, QString method, QJsonObject body,
                                     std::optional<QString> PlanTourPage::*errorLine)
{
    QPointer<PlanTourPage> self = this;
    setBusy(true);
    const std::optional<QString> failure = co_await scope.trySend(rest, method, body);
    // The page was destroyed during the wait, so no member may be touched from here on.
    if (!self)
        co_return false;
    if (!(scope == m_scope)) {
        setBusy(false); // another tour by now: its page shows nothing of this one
        co_return false;
    }
    if (failure) {
        // Set before setBusy(), whose refresh puts the text on the error line.
        this->*errorLine = failure;
        setBusy(false);
        co_return false;
    }
    co_return true;
}

// Sends the details, then has the model read the tour again and refills the form from it. Busy
// stays set until the end, so a second save can't start in between.
QCoro::Task<> PlanTourPage::saveDetails()
{
    const TourScope scope = m_scope;
    if (!scope.isCurrent() || !shownOverview())
        co_return;
    QPointer<PlanTourPage> self = this;
    QPointer<AppStore> store = &m_store;
    // The old error and the old "Saved" leave the screen with the refresh that send() triggers
    // when it sets busy.
    error.reset();
    saved.reset();
    QJsonObject body{{QStringLiteral("artist"), artist},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("start_date"), start},
                     {QStringLiteral("end_date"), end}};
    // The list is sent only when the tour came with one. An empty list would say that all were
    // unticked, which is not the same as a tour that has none to choose from.
    if (shownOverview()->tour.extraArtists)
        body.insert(QStringLiteral("artists"), QJsonArray::fromStringList(QStringList(extra.begin(), extra.end())));
    if (!co_await send(scope, QStringLiteral("/details"), QStringLiteral("PUT"), body, &PlanTourPage::error))
        co_return;
    saved = L10n::t("Saved");
    // Makes the next fill() take the tour as the service now has it, even when id, dates and name
    // are the same, for instance after a change of the artist alone. It has to happen before the
    // wait below, because the model may report its change during it.
    m_loadedFor.reset();
    refreshControls();
    co_await PlanModel::shared().afterChange(*store, true);
    if (!self)
        co_return;
    if (!(scope == m_scope)) {
        setBusy(false);
        co_return;
    }
    // If the handler of PlanModel::changed has already refilled the fields during the wait, fill()
    // returns false and the page is not drawn a second time.
    if (fill())
        rebuild();
    setBusy(false);
}

// Reads the settings and puts them into the fields. Runs when the page opens, when the tour
// changes, on "Try again" and after a save. If a reload fails while earlier settings are there,
// those and the fields stay as they are.
QCoro::Task<> PlanTourPage::loadSettings()
{
    const TourScope scope = m_scope;
    if (!scope.isCurrent())
        co_return;
    QPointer<PlanTourPage> self = this;
    // Trying again after a failure: the error goes first, so the card shows the loading sign while
    // the request runs.
    if (!settings && settingsLoadError) {
        settingsLoadError.reset();
        if (!rebuildSettings())
            rebuild();
    }
    std::optional<PlanSettings> answer = co_await m_store.fetchShown<PlanSettings>(
        scope.path(QStringLiteral("/settings")), QStringLiteral("plan-settings-") + scope.tourID());
    if (!self || !(scope == m_scope) || !scope.isCurrent())
        co_return; // an answer for a tour no longer selected is never shown
    // The card said already that the settings are not loaded, and why.
    const bool saidSo = m_failedAhead && !settings && !settingsLoadError;
    // Counts for the first attempt only. From here on settingsLoadError alone tells whether the
    // card shows a failure.
    m_failedAhead = false;
    if (answer) {
        settings = answer;
        settingsLoadError.reset();
        // These defaults must match the ones in settingsChanged(), or the page would report
        // unsaved work right after loading.
        currency = answer->homeCurrency.value_or(QStringLiteral("EUR"));
        fx = answer->fxEnabled.value_or(false);
        sheetText = answer->sheetText.value_or(QString());
    } else if (!settings) {
        settingsLoadError = notLoadedReason();
        if (saidSo) {
            // Drawing the same card again would only paint the page a second time.
            emit settingsLoaded();
            co_return;
        }
    }
    // Only the settings card shows what arrived.
    if (!rebuildSettings())
        rebuild();
    emit settingsLoaded();
}

// Saves the settings and then reads them back, so the card shows what the service has stored. Busy
// lasts through both reloads, which keeps the new card's Save button disabled as well.
QCoro::Task<> PlanTourPage::saveSettings()
{
    const TourScope scope = m_scope;
    // Without this tour's settings there is nothing to save: defaults would overwrite them.
    if (!scope.isCurrent() || !settings)
        co_return;
    QPointer<PlanTourPage> self = this;
    QPointer<AppStore> store = &m_store;
    settingsError.reset();
    settingsSaved = false;
    const QJsonObject body{{QStringLiteral("home_currency"), currency},
                           {QStringLiteral("fx_enabled"), fx},
                           {QStringLiteral("sheet_text"), sheetText}};
    if (!co_await send(scope, QStringLiteral("/settings"), QStringLiteral("POST"), body, &PlanTourPage::settingsError))
        co_return;
    m_store.setBanner(std::nullopt);
    // Set before loadSettings(), which replaces the card: the new card's "Saved" label gets its
    // visibility from this field.
    settingsSaved = true;
    refreshControls();
    co_await loadSettings();
    if (self && store && scope == m_scope)
        co_await PlanModel::shared().load(*store);
    // Also cleared when another tour has been chosen meanwhile, because followTour() does not
    // reset busy and the buttons would stay disabled.
    if (self)
        setBusy(false);
}

// A second click while the question is open does nothing. The scope is copied when the question is
// asked, so a yes applies to the tour it named, and archive() drops it if that tour is no longer
// the current one.
void PlanTourPage::askArchive()
{
    if (m_confirm)
        return;
    // The question is about the tour shown now; it closes when another one is chosen.
    const TourScope scope = m_scope;
    m_confirm = Ask::destructive(
        this, scope, L10n::t("Archive this tour?"),
        L10n::t("Archived tours disappear from the tour list for everyone. You can restore them at any time."),
        L10n::t("Archive this tour"), this, [this, scope] { archive(scope, true); });
    m_confirm->setObjectName(QStringLiteral("archiveConfirmation"));
}

void PlanTourPage::showArchived()
{
    if (m_archived)
        return;
    m_archived = new PlanArchivedSheet(m_store, window());
    m_archived->open();
}

// Archives the tour when on is true, otherwise restores it. Failures go to the store's banner, not
// to an error line on the page.
QCoro::Task<> PlanTourPage::archive(TourScope scope, bool on)
{
    if (!scope.isCurrent())
        co_return;
    QPointer<PlanTourPage> self = this;
    QPointer<AppStore> store = &m_store;
    setBusy(true);
    QJsonObject body;
    body.insert(QStringLiteral("archive"), on);
    const QString path = QStringLiteral("/api/v1/tour-archive/") + API::segment(scope.tourID());
    const std::optional<QString> failure = co_await m_store.trySend(path, QStringLiteral("POST"), body);
    // Only the store is needed from here, so the tour list or the plan is brought up to date even
    // if the page was closed during the wait. The page is tested separately at the end.
    if (!store)
        co_return;
    if (failure) {
        store->setBanner(failure);
    } else if (on) {
        // The archived tour is deselected before the list is read again, so the app does not stay
        // on a tour that the new list may leave out. If the page is still open, the change of
        // selection reaches followTour(), which empties it.
        store->setSelectedTourID(std::nullopt);
        co_await store->loadTours();
    } else {
        co_await PlanModel::shared().afterChange(*store, true);
    }
    if (self)
        setBusy(false);
}
