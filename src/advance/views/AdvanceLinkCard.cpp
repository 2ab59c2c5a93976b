/*
 * Shows the venue link of the open sheet in one of two layouts: without a link, a field picker and
 * a button that creates one; with a link, the address, the ways to send or open it, and a closed
 * section for the venue's fields. Each change signal of the model runs refresh(), which rebuilds
 * the widgets when the link differs from the one they were built for, then brings enabled states,
 * visibility and the count up to date. Field choices, their unsent state and the busy flag live in
 * the model; whether the section is open is kept here and outlasts a rebuild. Pointers to controls
 * the current layout lacks are null, so refresh() tests each before use.
 */
#include "advance/views/AdvanceLinkCard.h"

#include "advance/AdvanceMail.h"
#include "advance/AdvanceModel.h"
#include "advance/views/AdvanceUi.h"
#include "advance/views/AdvanceVenueFieldsPicker.h"
#include "core/AppStore.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBActionRow.h"
#include "design/RBBox.h"
#include "design/RBCopyButton.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBMenuButton.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

QFont mediumCallout()
{
    return Fs::weighted(Fs::callout(), QFont::Medium);
}

} // namespace

// The closing refresh() builds the first layout, so the card is filled without waiting for a
// change signal.
AdvanceLinkCard::AdvanceLinkCard(AppStore &store, AdvanceModel &model, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(model)
{
    m_column = RBBox::column(this, 8);
    connect(&m_model, &AdvanceModel::changed, this, &AdvanceLinkCard::refresh);
    refresh();
}

// Gives nothing both when no sheet is loaded and when the sheet has no link, so the card shows the
// same layout for either.
std::optional<QString> AdvanceLinkCard::link() const
{
    return m_model.sheet() ? m_model.sheet()->link : std::nullopt;
}

// True when every input field is hidden, which blocks creating a link and saving the selection.
// The test for an empty list is needed because all_of is true on an empty range, and a sheet
// without input fields would otherwise count as all switched off.
bool AdvanceLinkCard::venueNothingOn() const
{
    const QList<AdvanceField> inputs = m_model.venueInputFields();
    return !inputs.isEmpty() && std::all_of(inputs.cbegin(), inputs.cend(), [&](const AdvanceField &f) {
        return m_model.venueHiddenDraft().contains(f.key);
    });
}

// Shown fields over all input fields: with 12 inputs of which 5 are hidden, "7/12". It counts over
// the fields and not from the size of the hidden set, so a hidden key that is no input field of
// this sheet does not distort the number.
QString AdvanceLinkCard::venueCount() const
{
    const QList<AdvanceField> inputs = m_model.venueInputFields();
    const auto shown = std::count_if(inputs.cbegin(), inputs.cend(),
                                     [&](const AdvanceField &f) { return !m_model.venueHiddenDraft().contains(f.key); });
    return QStringLiteral("%1/%2").arg(shown).arg(inputs.size());
}

// Worked out anew on each call from the draft, so values typed but not yet saved go into the mail.
// refresh() uses the same result to decide whether the mail button shows at all.
std::optional<QUrl> AdvanceLinkCard::mailURL() const
{
    if (!m_model.sheet())
        return std::nullopt;
    QString artist;
    // The tour's name stands in when it has no artist; without a selected tour the artist stays
    // empty.
    if (const auto tour = m_store.selectedTour())
        artist = tour->artist ? *tour->artist : tour->name;
    const QString user = m_store.user() ? m_store.user()->name.value_or(QString()) : QString();
    return AdvanceMail::url(link(), m_model.draft(), artist, m_model.sheet()->date, user);
}

// False means nothing was opened, be it for a missing link, a refused address or a failed launch.
// The button's handler tests link() first, so its banner appears only for the last two.
bool AdvanceLinkCard::preview() const
{
    const auto address = link();
    if (!address)
        return false;
    // A relative text such as "/form/abc" parses as a valid URL but has no host, hence the second
    // test.
    const QUrl url(*address, QUrl::StrictMode);
    // The link comes from the service: only a web address goes to the browser.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    return Desktop::openUrl(url, Desktop::Scheme::Web);
}

void AdvanceLinkCard::copyLink()
{
    const auto address = link();
    if (!address)
        return;
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setText(*address);
    m_model.setToast(L10n::t("Copied"));
}

// Asking for the button builds the field section even while it is closed. Without a link there is
// no such section and the result is null.
QPushButton *AdvanceLinkCard::saveSelectionButton()
{
    makeVenueFields();
    return m_saveSelection;
}

AdvanceVenueFieldsPicker *AdvanceLinkCard::picker()
{
    makeVenueFields();
    return m_picker;
}

// Contents are made on the first opening, before the container becomes visible, and are kept when
// it closes. In the layout without a link only the flag is stored, and it takes effect once a link
// exists.
void AdvanceLinkCard::setShowVenueFields(bool open)
{
    m_showVenueFields = open;
    if (open)
        makeVenueFields();
    if (m_fields)
        m_fields->setVisible(open);
    if (m_toggle)
        m_toggle->setIcon(RBSymbol::icon(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                                         RB::secondaryLabel()));
}

void AdvanceLinkCard::rebuild()
{
    DayUi::clear(m_column);
    // Everything below belongs to the layout just cleared. Any control the new layout does not
    // make has to read as null, or refresh() and makeVenueFields() would work with a stale
    // pointer.
    m_create = m_saveSelection = m_mail = m_preview = nullptr;
    m_more = m_toggle = nullptr;
    m_link = nullptr;
    m_countLabel = nullptr;
    m_fields = nullptr;
    m_picker = nullptr;
    const auto address = link();
    m_builtFor = address;
    if (!address) {
        m_column->addWidget(DayUi::label(L10n::t("Let the venue fill in times, contacts, parking and more themselves."),
                                         Fs::callout(), DayUi::Tone::Secondary, true));
        m_column->addWidget(DayUi::label(L10n::t("What the venue fills in"), mediumCallout()));
        m_column->addWidget(DayUi::label(
            L10n::t("Switch off what does not matter for this show, so the venue gets a short form."), Fs::caption(),
            DayUi::Tone::Secondary, true));
        m_picker = new AdvanceVenueFieldsPicker(m_model);
        m_column->addWidget(m_picker);
        m_create = new QPushButton(RBSymbol::icon(QStringLiteral("link.badge.plus")), L10n::t("Create link"));
        RBPrimaryButtonStyle::shared()->apply(m_create);
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
        // its handle. The button's state follows through the model's busy flag.
        connect(m_create, &QPushButton::clicked, this, [this] { m_model.createLink(m_store); });
        auto *row = new QHBoxLayout;
        row->addWidget(m_create);
        row->addStretch();
        m_column->addLayout(row);
        return;
    }
    m_column->addWidget(DayUi::label(L10n::t("The venue opens this link and fills in the form. No account needed."),
                                     Fs::callout(), DayUi::Tone::Secondary, true));
    auto *linkRow = new AdvanceUi::FillPanel;
    auto *linkLayout = RBBox::row(linkRow, 8, {8, 8, 8, 8});
    m_link = new AdvanceUi::MiddleElidedLabel(*address);
    m_link->setFont(Fs::monospaced(Fs::scaled(10)));
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    linkLayout->addWidget(m_link, 1);
    // The address is handed over once here, so a renewed link reaches this button through a
    // rebuild.
    linkLayout->addWidget(new RBCopyButton(*address));
    rbCopyable(linkRow, *address);
    m_column->addWidget(linkRow);

    auto *actions = new RBActionRow(12);
    m_mail = new QPushButton(RBSymbol::icon(QStringLiteral("envelope")), L10n::t("Write email"));
    m_mail->setToolTip(L10n::t("Opens Mail with the link for the venue"));
    connect(m_mail, &QPushButton::clicked, this, [this] {
        // Without a mail program nothing would happen: the status bar says so.
        if (const auto url = mailURL(); url && !Desktop::openUrl(*url, Desktop::Scheme::Mail))
            m_store.setBanner(L10n::t("No application on this computer opens this link."));
    });
    actions->addWidget(m_mail);
    m_preview = new QPushButton(RBSymbol::icon(QStringLiteral("safari")), L10n::t("Preview"));
    m_preview->setToolTip(L10n::t("Open the venue form in the browser"));
    connect(m_preview, &QPushButton::clicked, this, [this] {
        if (link() && !preview())
            m_store.setBanner(L10n::t("Could not open the web page."));
    });
    actions->addWidget(m_preview);
    m_more = new QToolButton;
    RBMenuButton::setUp(m_more);
    m_more->setAutoRaise(true);
    m_more->setIcon(RBSymbol::icon(QStringLiteral("ellipsis")));
    m_more->setToolTip(L10n::t("Copy, renew or switch off the link"));
    m_more->setAccessibleName(L10n::t("More"));
    auto *menu = new QMenu(m_more);
    menu->addAction(L10n::t("Copy link"), this, [this] { copyLink(); });
    // Renewing and switching off only emit a signal; the card itself does not touch the link.
    menu->addAction(L10n::t("New link"), this, [this] { emit regenerateAsked(); });
    menu->addSeparator();
    menu->addAction(L10n::t("Switch off"), this, [this] { emit revokeAsked(); });
    m_more->setMenu(menu);
    actions->addWidget(m_more);
    m_column->addWidget(actions);

    auto *disclosure = new QHBoxLayout;
    disclosure->setSpacing(8);
    m_toggle = new QToolButton;
    m_toggle->setAutoRaise(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setText(RBText::literal(L10n::t("What the venue fills in")));
    m_toggle->setFont(mediumCallout());
    connect(m_toggle, &QToolButton::clicked, this, [this] { setShowVenueFields(!m_showVenueFields); });
    m_countLabel = DayUi::label(QString(), Fs::caption(), DayUi::Tone::Secondary);
    disclosure->addWidget(m_toggle);
    disclosure->addWidget(m_countLabel);
    disclosure->addStretch();
    m_column->addLayout(disclosure);

    // The fields the venue fills in stay closed until they are opened: their picker is made
    // then.
    m_fields = new QWidget;
    m_fields->hide();
    m_column->addWidget(m_fields);
    // Applies the kept flag to the new widgets: sets the arrow, and fills the section at once if
    // it was open before the rebuild.
    setShowVenueFields(m_showVenueFields);
}

// Does nothing without a link, where the container is null, or when the picker already exists, so
// callers may call it freely.
void AdvanceLinkCard::makeVenueFields()
{
    if (!m_fields || m_picker)
        return;
    auto *fields = RBBox::column(m_fields, 8, {0, 4, 0, 0});
    m_picker = new AdvanceVenueFieldsPicker(m_model);
    fields->addWidget(m_picker);
    fields->addWidget(DayUi::label(L10n::t("Works for the link you already sent, too."), Fs::caption(),
                                   DayUi::Tone::Secondary, true));
    m_saveSelection = new QPushButton(L10n::t("Save selection"));
    RBSecondaryButtonStyle::shared()->apply(m_saveSelection);
    connect(m_saveSelection, &QPushButton::clicked, this, [this] { m_model.saveVenueFields(m_store); });
    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(m_saveSelection);
    saveRow->addStretch();
    fields->addLayout(saveRow);
    // The button is made after the last refresh(), so its enabled state is set here instead of at
    // the next change signal.
    refreshSaveSelection();
    // Made after the card's other controls: put in the Tab order where they show.
    AdvanceUi::orderTabs(this);
}

// Saving needs an idle model, choices not yet sent and at least one field left on. With 3 inputs,
// hiding 2 allows it, hiding all 3 does not.
void AdvanceLinkCard::refreshSaveSelection()
{
    if (m_saveSelection)
        m_saveSelection->setEnabled(!m_model.busy() && m_model.venueDraftDirty() && !venueNothingOn());
}

void AdvanceLinkCard::refresh()
{
    // Rebuilding comes first because the lines after it work on the controls of the current
    // layout. With an unchanged link the widgets stay, and with them keyboard focus.
    if (!m_builtFor || *m_builtFor != link())
        rebuild();
    const bool nothing = venueNothingOn();
    if (m_create)
        m_create->setEnabled(!m_model.busy() && !nothing);
    refreshSaveSelection();
    if (m_mail)
        m_mail->setVisible(mailURL().has_value());
    if (m_countLabel)
        m_countLabel->setText(venueCount());
    if (m_link && link() && m_link->fullText() != *link())
        m_link->setFullText(*link());
}
