/*
 * Shows one member's money rights and stores what the user sets. The user's choices live in
 * m_canEdit and m_chosen, apart from the row the server sent, so setRow() can bring newer texts
 * without undoing them. The widgets' signals write into these two fields, showState() carries them
 * and the busy, saved and error state back to the widgets, and save() sends them. After a
 * successful write the new list goes to the shared MoneyModel, not straight to the card.
 */
#include "money/views/MoneyAccessRowView.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBFlowLayout.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBPill.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBText.h"
#include "design/RBWidgets.h"
#include "money/MoneyModel.h"

#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// The row's rights become the user's choices here and not in setRow(). They have to be set before
// setRow() runs at the end, because buildArtists() ticks its boxes from m_chosen.
MoneyAccessRowView::MoneyAccessRowView(AppStore &store, const MoneyAccessRow &row, const QList<MoneyArtist> &artists,
                                       QWidget *parent)
    : QWidget(parent), m_store(store), m_row(row), m_canEdit(row.canEdit),
      m_chosen(row.artistIds.cbegin(), row.artistIds.cend())
{
    auto *content = new QWidget;
    auto *layout = RBBox::column(content, 10);

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    m_name = RBWidgets::textLabel(QString(), false);
    m_name->setFont(Fs::headline());
    m_group = RBWidgets::textLabel(QString(), false);
    m_group->setFont(Fs::callout());
    RBWidgets::setForeground(m_group, RB::secondaryLabel());
    names->addWidget(m_name);
    names->addWidget(m_group);
    head->addLayout(names, 1);
    head->addSpacing(8);
    m_pill = new RBPill(L10n::t("Tour admin"), RBTone::Accent);
    head->addWidget(m_pill, 0, Qt::AlignTop);
    layout->addLayout(head);

    m_adminLine = RBWidgets::textLabel(L10n::t("Tour admin – always full access."), true);
    m_adminLine->setFont(Fs::callout());
    RBWidgets::setForeground(m_adminLine, RB::secondaryLabel());
    layout->addWidget(m_adminLine);

    m_editor = new QWidget;
    auto *editor = RBBox::column(m_editor, 8);
    m_noRow = new RBInlineMessage(L10n::t("No access set yet: can only read, sees no artists."), RBTone::Warning);
    editor->addWidget(m_noRow);
    m_toggle = new QCheckBox(L10n::t("Can change"));
    m_toggle->setChecked(m_canEdit);
    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) { m_canEdit = on; });
    editor->addWidget(m_toggle);
    m_artistsCaption = RBWidgets::textLabel(L10n::t("Artists (none ticked = all)"), false);
    m_artistsCaption->setFont(Fs::caption());
    RBWidgets::setForeground(m_artistsCaption, RB::secondaryLabel());
    editor->addWidget(m_artistsCaption);
    m_artistsBox = new QWidget;
    m_artistsFlow = new RBFlowLayout(12, 4, m_artistsBox);
    editor->addWidget(m_artistsBox);
    m_errorLine = new RBInlineMessage(QString(), RBTone::Danger);
    editor->addWidget(m_errorLine);

    auto *buttons = new QWidget;
    auto *flow = new RBFlowLayout(8, 4, buttons);
    m_save = new QPushButton(L10n::t("Save"));
    RBSecondaryButtonStyle::shared()->apply(m_save);
    m_reset = new QPushButton(L10n::t("Back to full access"));
    m_reset->setFlat(true);
    m_spinner = new RBProgressSpinner;
    m_savedMark = new RBIconLabel(L10n::t("Saved"), u"checkmark"_s, RBTone(RBTone::Accent));
    m_savedMark->setFont(Fs::callout());
    RBWidgets::setForeground(m_savedMark, RB::accent());
    flow->addWidget(m_save);
    flow->addWidget(m_reset);
    flow->addWidget(m_spinner);
    flow->addWidget(m_savedMark);
    editor->addWidget(buttons);
    layout->addWidget(m_editor);

    connect(m_save, &QPushButton::clicked, this, [this] { save(false); });
    connect(m_reset, &QPushButton::clicked, this, [this] { save(true); });

    auto *outer = RBBox::column(this);
    outer->addWidget(new RBCard(std::nullopt, QString(), 16, content));

    setRow(row, artists);
}

// Also covers a member who gains or loses the tour admin role: the admin line and the editor swap
// places while the card and its choices stay.
void MoneyAccessRowView::setRow(const MoneyAccessRow &row, const QList<MoneyArtist> &artists)
{
    m_row = row;
    m_name->setText(row.name.value_or(u"–"_s));
    m_group->setText(row.group.value_or(QString()));
    m_group->setVisible(row.group && !row.group->isEmpty());
    m_pill->setVisible(row.admin);
    m_adminLine->setVisible(row.admin);
    m_editor->setVisible(!row.admin);
    m_noRow->setVisible(!row.hasRow);
    // The second test matters on the first call: an empty artist list equals the still empty
    // m_artists, yet buildArtists() has to run once to hide the caption and the box.
    if (artists != m_artists || m_artistBoxes.isEmpty())
        buildArtists(artists);
    // Every person's card has the same controls: readers hear whose access each sets.
    RBAccessible::nameAfter(this, m_name->text());
    showState();
}

// Ticks come from m_chosen, not from the row, so unsaved choices survive a changed artist list. A
// chosen id without a box stays in m_chosen and is still sent by save().
void MoneyAccessRowView::buildArtists(const QList<MoneyArtist> &artists)
{
    m_artists = artists;
    qDeleteAll(m_artistBoxes);
    m_artistBoxes.clear();
    // With a single artist there is nothing to choose: ticking that one or, as "none ticked =
    // all", ticking none covers the same artist.
    const bool offered = artists.size() >= 2;
    m_artistsCaption->setVisible(offered);
    m_artistsBox->setVisible(offered);
    if (!offered)
        return;
    for (const MoneyArtist &artist : artists) {
        auto *box = new QCheckBox(RBText::literal(artist.name.value_or(QString())));
        box->setChecked(m_chosen.contains(artist.id));
        // Connected after setChecked(), so the starting tick does not run the handler. The id is
        // copied, as the loop's reference does not outlive this method.
        connect(box, &QCheckBox::toggled, this, [this, id = artist.id](bool on) {
            if (on)
                m_chosen.insert(id);
            else
                m_chosen.remove(id);
        });
        m_artistsFlow->addWidget(box);
        m_artistBoxes.insert(artist.id, box);
    }
}

// Brings the widgets in line with the fields; call it after changing any of them. Setting a box
// fires its toggled handler, which only writes back the value the field already has, so this does
// not go round in circles.
void MoneyAccessRowView::showState()
{
    m_save->setEnabled(!m_busy);
    m_reset->setEnabled(!m_busy);
    m_spinner->setVisible(m_busy);
    m_savedMark->setVisible(m_saved);
    m_errorLine->setVisible(m_error.has_value());
    if (m_error)
        m_errorLine->setText(*m_error);
    if (m_toggle->isChecked() != m_canEdit)
        m_toggle->setChecked(m_canEdit);
    for (auto it = m_artistBoxes.cbegin(); it != m_artistBoxes.cend(); ++it) {
        if (it.value()->isChecked() != m_chosen.contains(it.key()))
            it.value()->setChecked(m_chosen.contains(it.key()));
    }
}

// Does nothing without a selected tour or when the loaded list is another tour's. Otherwise it
// locks the buttons, posts the rights, passes the answer to the model and finally updates the
// card, if it still exists.
QCoro::Task<> MoneyAccessRowView::save(bool reset)
{
    MoneyModel &model = MoneyModel::shared();
    const std::optional<QString> tour = m_store.selectedTourID();
    // The list on screen belongs to one tour; its member is never sent to another.
    if (!tour || model.accessTourID() != tour)
        co_return;
    const QString path = *MoneyModel::base(m_store) + u"/access/"_s + API::segment(m_row.memberId);

    m_busy = true;
    m_saved = false;
    showState();

    QJsonObject body;
    // A reset sends just its flag. Otherwise both rights go out together: editing on with "b" and
    // "a" ticked gives can_edit true and artists ["a", "b"].
    if (reset) {
        body.insert(u"reset"_s, true);
    } else {
        QStringList artists(m_chosen.cbegin(), m_chosen.cend());
        // A set has no fixed order; sorting makes the same choice produce the same request.
        std::sort(artists.begin(), artists.end());
        body.insert(u"can_edit"_s, m_canEdit);
        body.insert(u"artists"_s, QJsonArray::fromStringList(artists));
    }

    // The card can be deleted while the answer is awaited, so the code after co_await uses locals
    // until this pointer has been checked.
    QPointer<MoneyAccessRowView> self = this;
    AppStore &store = m_store;
    const AnswerGate::Ticket asked = model.askShowing(store, tour);
    const AppStore::Written<MoneyAccessList> written = co_await store.write<MoneyAccessList>(path, u"POST"_s, body);
    // An answer that is no access list still means the change was stored.
    const std::optional<QString> error = written.happened() ? std::nullopt : written.error;
    // Done before the check of self, because the model outlives the card and needs the new list
    // even if the page was closed meanwhile. A stale answer is not applied.
    if (written.value && !written.stale)
        model.setAccess(*written.value, asked);
    if (!self)
        co_return;
    // A success also clears the message of an earlier failed attempt.
    m_error = error;
    m_busy = false;
    if (!error) {
        m_saved = true;
        // Full access means editing on and no artist ticked; showState() then moves the toggle and
        // the boxes to match. After an error the choices stay as they are, ready for another try.
        if (reset) {
            m_canEdit = true;
            m_chosen.clear();
        }
    }
    showState();
}
