/*
 * Shows one artist for editing, or an empty form for a new one, and sends the changes to the
 * service. load fetches an existing record, apply copies it into the fields and rebuilds the
 * sections below them, and refresh derives what is enabled or visible from m_artist, m_busy and
 * m_info. Saving, logo changes, archiving and merging share perform, which applies the answer and
 * then reloads the artists list; deleting has its own path in remove. Each request suspends a
 * coroutine during which the dialog may be destroyed, so members are touched afterwards only once
 * a QPointer has shown that it still exists.
 */
#include "company/views/CompanyArtistSheet.h"

#include "design/Ask.h"
#include "account/AccountFmt.h"
#include "design/AccountFormAction.h"
#include "design/AccountRemoteImage.h"
#include "design/AccountStatusLine.h"
#include "company/CompanyModel.h"
#include "core/AppStore.h"
#include "company/views/CompanyImageFile.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBActionRow.h"
#include "design/RBButtonStyle.h"
#include "design/RBPill.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBTextEditor.h"
#include "design/RBWidgets.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(Fs::headline());
    label->setContentsMargins(0, 8, 0, 0);
    return label;
}

QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(Fs::caption());
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

} // namespace

// With an artistID the sheet edits that artist and fetches it at once; without one it starts as an
// empty form whose first save creates the artist.
CompanyArtistSheet::CompanyArtistSheet(AppStore &store, std::optional<QString> artistID, QWidget *parent)
    : QDialog(parent), m_store(store), m_artistID(std::move(artistID))
{
    setObjectName(u"companyArtistSheet"_s);
    m_frame = new SheetFrame(this, m_artistID ? L10n::t("Artist") : L10n::t("New artist"), L10n::t("Save"));
    QFormLayout *form = m_frame->form();
    m_infoLine = new AccountStatusLine(false);
    SheetFrame::addWide(form, m_infoLine);
    m_retry = SheetFrame::formButton(L10n::t("Try again"));
    m_retry->setVisible(false);
    SheetFrame::addWide(form, m_retry);
    m_name = new QLineEdit;
    m_name->setObjectName(u"name"_s);
    form->addRow(L10n::t("Name"), m_name);
    m_website = new QLineEdit;
    m_website->setObjectName(u"website"_s);
    m_website->setPlaceholderText(u"https://"_s);
    form->addRow(L10n::t("Website"), m_website);
    m_homeBase = new QLineEdit;
    m_homeBase->setObjectName(u"homeBase"_s);
    form->addRow(L10n::t("Home base"), m_homeBase);
    // About three lines, growing a little before it scrolls: the sections below stay in reach.
    m_notes = new RBTextEditor(L10n::t("Notes"), std::nullopt, std::nullopt, false, 80, 140);
    m_notes->editor()->setAccessibleName(L10n::t("Notes"));
    SheetFrame::addWide(form, m_notes);
    m_sections = new QWidget;
    m_sectionColumn = RBBox::column(m_sections, 8);
    SheetFrame::addWide(form, m_sections);

    m_frame->setOnSave([this] { save(); });
    connect(m_name, &QLineEdit::textChanged, this, &CompanyArtistSheet::refresh);
    connect(m_retry, &QPushButton::clicked, this, &CompanyArtistSheet::load);
    // Needed for a new artist, since load returns at once without an id and would leave Save and
    // the info line in their initial state.
    refresh();
    load();
}

// The loaded record's id comes first: a sheet opened without an id has none in m_artistID, yet
// after the first save its logo, archive and further saves need the id the service answered with.
QString CompanyArtistSheet::artistPath() const
{
    return u"/api/v1/company/artists/"_s + API::segment(m_artist ? m_artist->id : m_artistID.value_or(QString()));
}

QCoro::Task<> CompanyArtistSheet::load()
{
    if (!m_artistID)
        co_return;
    // The fetch can outlast the dialog. The pointer turns null when the dialog is destroyed, and
    // the check after the await then ends the coroutine before it touches a member.
    QPointer self = this;
    m_retry->setVisible(false);
    m_frame->setError(std::nullopt);
    refresh();
    // Never kept on disk: one artist's record is read fresh or not at all.
    auto record = co_await m_store.fetch<CompanyArtist>(u"/api/v1/company/artists/"_s + API::segment(*m_artistID));
    if (!self)
        co_return;
    if (record) {
        apply(*record);
    } else {
        // m_artist is still unset here, so the fields stay disabled and "Try again" is the way to
        // get the record.
        m_frame->setError(L10n::t("The artist could not be loaded."));
        m_retry->setVisible(true);
    }
    refresh();
}

void CompanyArtistSheet::apply(const CompanyArtist &artist)
{
    // Set before the fields, because changing the name emits textChanged and so runs refresh,
    // which reads m_artist to decide what is enabled.
    m_artist = artist;
    m_name->setText(artist.name);
    m_website->setText(artist.website.value_or(QString()));
    m_homeBase->setText(artist.homeBase.value_or(QString()));
    m_notes->setText(artist.notes.value_or(QString()));
    // Only a sheet opened for an existing artist takes the name as its title.
    if (m_artistID)
        m_frame->setTitle(artist.name);
    rebuildSections();
    refresh();
}

void CompanyArtistSheet::refresh()
{
    // An existing artist takes no input until its record is here: a save without it would
    // make a second artist.
    const bool ready = !m_artistID || m_artist;
    for (QWidget *field : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_website),
                           static_cast<QWidget *>(m_homeBase), static_cast<QWidget *>(m_notes)})
        field->setEnabled(ready);
    // The trimmed name is used for the test only; save sends the text as typed.
    m_frame->setCanSave(ready && !accountTrimBlanks(m_name->text()).isEmpty());
    m_frame->setBusy(m_busy);
    // Without a record there is nothing to delete, so an empty function is passed. Once a new
    // artist has been saved, m_artist is set and the action appears.
    m_frame->setOnDelete(m_artist ? std::function<void()>([this] { askDelete(); }) : std::function<void()>());
    m_infoLine->setState(std::nullopt, m_info);
    m_infoLine->setVisible(m_info.has_value());
    // The sections exist only with a record and need the extra height.
    setMinimumHeight(m_artist ? 560 : 340);
    // These pointers are null until rebuildSections has created the buttons, and m_removeLogo
    // stays null for an artist without a logo.
    for (QPushButton *button : {m_logoButton, m_removeLogo, m_archive})
        if (button)
            button->setEnabled(!m_busy);
    // Merging also needs a chosen target; the picker's dash leaves m_mergeInto empty.
    if (m_mergeButton)
        m_mergeButton->setEnabled(!m_busy && !m_mergeInto.isEmpty());
}

// Throws the sections away and builds them again from m_artist, so button texts, tours and merge
// targets match the latest record. apply calls it for each record that arrives.
void CompanyArtistSheet::rebuildSections()
{
    while (QLayoutItem *item = m_sectionColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The widgets were deleted just above, and refresh tests these pointers before use. Left as
    // they were, they would point at freed objects.
    m_logoButton = m_removeLogo = m_archive = m_mergeButton = nullptr;
    m_mergePicker = nullptr;
    if (!m_artist)
        return;
    // A reference into m_artist, valid only while this method runs. The click handlers below
    // therefore read m_artist again instead of capturing it.
    const CompanyArtist &a = *m_artist;

    // Logo
    m_sectionColumn->addWidget(heading(L10n::t("Logo")));
    auto *logoRow = new QWidget;
    auto *logoLine = RBBox::row(logoRow, 12);
    if (a.hasLogo && a.logoUrl) {
        // m_logoVersion rises with each answer that perform applies, so an image built after an
        // upload is given a different number from the one before.
        auto *image = new AccountRemoteImage(m_store, *a.logoUrl, m_logoVersion, Fs::scaled(50));
        image->setObjectName(u"logo"_s);
        logoLine->addWidget(image);
    }
    auto *actions = new RBActionRow(12);
    m_logoButton = new QPushButton(a.hasLogo ? L10n::t("Replace image…") : L10n::t("Choose image…"));
    RBSecondaryButtonStyle::shared()->apply(m_logoButton);
    connect(m_logoButton, &QPushButton::clicked, this, [this] { logo(true); });
    actions->addWidget(m_logoButton);
    if (a.hasLogo) {
        m_removeLogo = new QPushButton(L10n::t("Remove logo"));
        m_removeLogo->setFlat(true);
        RBButtonStyle::setRole(m_removeLogo, RBButtonStyle::Role::Destructive);
        RBWidgets::setForeground(m_removeLogo, RB::danger());
        connect(m_removeLogo, &QPushButton::clicked, this, [this] { logo(false); });
        actions->addWidget(m_removeLogo);
    }
    logoLine->addWidget(actions);
    logoLine->addStretch(1);
    m_sectionColumn->addWidget(logoRow);
    m_sectionColumn->addWidget(caption(L10n::t("Used on the day sheets of all tours of this artist.")));

    // Tours
    const QList<CompanyTourRef> tours = a.tours.value_or(QList<CompanyTourRef>());
    if (!tours.isEmpty()) {
        m_sectionColumn->addWidget(heading(L10n::t("Tours")));
        for (const CompanyTourRef &tour : tours) {
            auto *row = new QWidget;
            auto *line = RBBox::row(row, 8);
            auto *name = new QLabel(tour.name);
            name->setMinimumWidth(40);
            line->addWidget(name, 1);
            if (tour.archived.value_or(false))
                line->addWidget(new RBPill(L10n::t("Archived"), RBTone::Neutral));
            // A range needs both ends; a tour with just one date shows none.
            if (tour.startDate && tour.endDate) {
                auto *days = caption(DayFormat::range(*tour.startDate, *tour.endDate));
                days->setWordWrap(false);
                line->addWidget(days);
            }
            m_sectionColumn->addWidget(row);
        }
    }

    // Manage
    m_sectionColumn->addWidget(heading(L10n::t("Manage")));
    m_archive = new QPushButton(a.archived ? L10n::t("Restore artist") : L10n::t("Archive artist"));
    connect(m_archive, &QPushButton::clicked, this, [this] {
        // Asks for the opposite of the state at the time of the click: an archived artist leads to
        // archive(false).
        if (m_artist)
            archive(!m_artist->archived);
    });
    m_sectionColumn->addWidget(new AccountFormAction({m_archive}));
    const QList<CompanyArtistRef> targets = a.mergeInto.value_or(QList<CompanyArtistRef>());
    // A chosen target that a newer record no longer offers is no choice any more: "Merge…"
    // must not merge into an artist the picker cannot show.
    if (std::none_of(targets.cbegin(), targets.cend(),
                     [this](const CompanyArtistRef &target) { return target.id == m_mergeInto; }))
        m_mergeInto.clear();
    if (!targets.isEmpty()) {
        m_mergePicker = new QComboBox;
        m_mergePicker->setObjectName(u"mergeInto"_s);
        // The dash stands for "no target" and carries an empty id, which keeps the merge button
        // disabled.
        m_mergePicker->addItem(QString(QChar(0x2013)), QString());
        for (const CompanyArtistRef &target : targets)
            m_mergePicker->addItem(target.name, target.id);
        // Restores the earlier choice by id. With two targets and the second one chosen, findData
        // gives 2, as the dash takes index 0; a result of -1 falls back to the dash. This runs
        // before the connect below, so the handler does not fire while the button is still
        // missing.
        m_mergePicker->setCurrentIndex(std::max(0, m_mergePicker->findData(m_mergeInto)));
        m_mergeButton = new QPushButton(L10n::t("Merge…"));
        connect(m_mergePicker, &QComboBox::currentIndexChanged, this, [this](int index) {
            m_mergeInto = m_mergePicker->itemData(index).toString();
            refresh();
        });
        connect(m_mergeButton, &QPushButton::clicked, this, &CompanyArtistSheet::askMerge);
        auto *label = new QLabel(L10n::t("Merge into…"));
        m_sectionColumn->addWidget(new AccountFormAction({label, m_mergePicker, m_mergeButton}));
        m_sectionColumn->addWidget(caption(L10n::t("All tours, merch and logo move to the chosen artist. This artist is removed.")));
    }
}

void CompanyArtistSheet::save()
{
    // All four fields are sent each time, so a cleared field goes out as an empty text.
    const QJsonObject body{{u"name"_s, m_name->text()},
                           {u"website"_s, m_website->text()},
                           {u"home_base"_s, m_homeBase->text()},
                           {u"notes"_s, m_notes->text()}};
    // Creating leaves the sheet open, and since the answer fills m_artist, the next save is a PUT
    // to that artist. Saving an existing artist closes the sheet, so it needs no "Saved" line.
    if (!m_artist)
        perform(u"/api/v1/company/artists"_s, u"POST"_s, body, false, L10n::t("Saved"));
    else
        perform(artistPath(), u"PUT"_s, body, true, std::nullopt);
}

// Sends one change and applies the record that comes back. The parameters are taken by value
// because the coroutine goes on after the caller has returned and its temporaries are gone. close
// dismisses the sheet after success; ok is the info text when the answer brings no message.
QCoro::Task<> CompanyArtistSheet::perform(QString path, QString method, std::optional<QJsonObject> json, bool close,
                                          std::optional<QString> ok)
{
    // One write at a time: a second call while one is running is dropped, not queued.
    if (m_busy)
        co_return;
    QPointer self = this;
    // Taken before the await, because m_store cannot be read through a destroyed dialog and the
    // list still has to be reloaded.
    AppStore &store = m_store;
    m_busy = true;
    m_frame->setError(std::nullopt);
    m_info.reset();
    refresh();
    auto answer = co_await store.write<CompanyArtist>(path, method, json);
    // The user has signed out in the meantime, so neither the answer nor a list reload belongs to
    // the current session.
    if (answer.stale)
        co_return;
    // A plain failure changed nothing, so the sheet stays open with its error and the list is not
    // reloaded. An unreadable answer goes on below, as its write did take place.
    if (answer.error && !answer.unreadable) {
        if (self) {
            m_busy = false;
            m_frame->setError(answer.error);
            refresh();
        }
        co_return;
    }
    if (self && answer.value) {
        // Raised before apply, which rebuilds the logo view with this number.
        ++m_logoVersion;
        apply(*answer.value);
        // The service's own message wins over the fixed text. The refresh inside apply ran before
        // this was set, hence another one after it.
        m_info = answer.value->message ? answer.value->message : ok;
        refresh();
    }
    // Runs even when the sheet is gone, so the list behind it picks up the change. m_busy stays
    // set until it is done, which keeps the buttons locked that long.
    co_await CompanyModel::shared().loadArtists(store);
    if (!self)
        co_return;
    m_busy = false;
    refresh();
    // An answer that can't be read still means the change is made: the sheet closes rather
    // than offer to send it again.
    if (close || answer.unreadable)
        m_frame->dismiss();
}

void CompanyArtistSheet::logo(bool upload)
{
    if (!m_artist || m_busy)
        return;
    if (!upload) {
        // Removal sends no body, and it starts at once without a question.
        perform(artistPath() + u"/logo"_s, u"DELETE"_s, std::nullopt, false, L10n::t("Logo removed."));
        return;
    }
    CompanyImageFile::chooseBase64(this, this, [this](const QString &data) {
        // Checked again because this runs after the user has picked a file, when the state may
        // differ from the one tested above. The path is built here too, from the record held at
        // that time.
        if (m_artist && !m_busy)
            perform(artistPath() + u"/logo"_s, u"POST"_s, QJsonObject{{u"data"_s, data}}, false, L10n::t("Saved"));
    });
}

// Sends the wanted state instead of a toggle: true archives and shows "Archived", false restores
// and shows "Saved". The busy test is left to perform.
void CompanyArtistSheet::archive(bool flag)
{
    if (!m_artist)
        return;
    perform(artistPath() + u"/archive"_s, u"POST"_s, QJsonObject{{u"archived"_s, flag}}, false,
            flag ? L10n::t("Archived") : L10n::t("Saved"));
}

void CompanyArtistSheet::askMerge()
{
    if (!m_artist || m_mergeInto.isEmpty() || m_busy)
        return;
    // merge runs from the callback, once the question is confirmed.
    m_question = Ask::destructive(this, L10n::t("Merge"),
                                  L10n::t("All tours, merch and logo move to the chosen artist. This artist is removed."),
                                  L10n::t("Merge"), this, [this] { merge(); });
}

void CompanyArtistSheet::merge()
{
    // The target is read at confirmation, not when the question was opened; a rebuild in between
    // may have cleared it.
    if (!m_artist || m_mergeInto.isEmpty())
        return;
    // No fixed success text is given, so the info line shows just what the answer's message says.
    perform(artistPath() + u"/merge"_s, u"POST"_s, QJsonObject{{u"into"_s, m_mergeInto}}, false, std::nullopt);
}

void CompanyArtistSheet::askDelete()
{
    if (!m_artist || m_busy)
        return;
    m_question = Ask::destructive(this, L10n::t("Delete artist"), QString(), L10n::t("Delete artist"), this,
                                  [this] { remove(); });
}

// Deletes the artist and closes the sheet. It does not go through perform, as there is no artist
// record to apply afterwards.
QCoro::Task<> CompanyArtistSheet::remove()
{
    if (!m_artist)
        co_return;
    QPointer self = this;
    AppStore &store = m_store;
    m_busy = true;
    m_frame->setError(std::nullopt);
    refresh();
    std::optional<QString> error;
    try {
        // This call reports failure by throwing, unlike write, which returns it. The text is kept
        // so that it can be shown after the dialog check below.
        co_await store.send(artistPath(), u"DELETE"_s);
    } catch (const std::exception &e) {
        error = describeError(e);
    }
    // Done before the dialog check, so the deleted artist leaves the list even if the sheet was
    // closed early. After a failure the list has not changed and is not fetched.
    if (!error)
        co_await CompanyModel::shared().loadArtists(store);
    if (!self)
        co_return;
    m_busy = false;
    if (error) {
        // The sheet stays open with the error, and since m_busy is already cleared the user can
        // try again.
        m_frame->setError(error);
        refresh();
        co_return;
    }
    m_frame->dismiss();
}
