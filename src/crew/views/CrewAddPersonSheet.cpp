/*
 * Runs the sheet that adds a person. The input fields write each change into m_draft, which save()
 * hands to the model. A change of the name also goes through suggest(), a short wait and search()
 * to showHits(), whose rows call take() to fill the fields from a hit. refresh() follows both
 * typing and the model's changes, keeping the group picker, the invitation section and the save
 * button current.
 */
#include "crew/views/CrewAddPersonSheet.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/CrewName.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CrewAddPersonSheet::CrewAddPersonSheet(AppStore &store, QWidget *parent)
    : CrewSheetBase(store, L10n::t("Add person"), L10n::t("Add person"), false, parent)
{
    setObjectName(QStringLiteral("crewAddPersonSheet"));
    QFormLayout *form = m_frame->form();
    m_name = addLine(form, L10n::t("Name"), L10n::t("Type a name or email"), QString());
    m_suggestions = new QWidget;
    m_suggestionRows = RBBox::column(m_suggestions, 2);
    form->addRow(m_suggestions);
    m_suggestions->hide();
    m_role = addLine(form, L10n::t("Role on tour"), QStringLiteral("FOH"), QString());
    m_email = addLine(form, L10n::t("Email"), QString(), QString());
    m_phone = addLine(form, L10n::t("Phone"), QString(), QString());
    m_group = new QComboBox;
    m_group->setAccessibleName(L10n::t("Group"));
    form->addRow(L10n::t("Group"), m_group);

    QFormLayout *inviteForm = m_frame->addSection(QString());
    // The section's own widget is kept so that refresh() can hide the switch and its hint
    // together.
    m_inviteRow = inviteForm->parentWidget();
    m_invite = SheetFrame::addCheck(inviteForm, L10n::t("Invite"));
    m_invite->setChecked(true);
    inviteForm->addRow(SheetFrame::hint(
        L10n::t("Sends an email with a join link. Without an email address you get a link to send yourself.")));

    // textChanged also fires for setText(), so values filled in by take() reach the draft the same
    // way as typed ones.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_draft.name = text;
        refresh();
        suggest(text);
    });
    connect(m_role, &QLineEdit::textChanged, this, [this](const QString &t) { m_draft.role = t; });
    connect(m_email, &QLineEdit::textChanged, this, [this](const QString &t) { m_draft.email = t; });
    connect(m_phone, &QLineEdit::textChanged, this, [this](const QString &t) { m_draft.phone = t; });
    connect(m_group, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An emptied combo box reports index -1; without this test that would wipe the chosen
        // group.
        if (i >= 0)
            m_draft.groupId = m_group->itemData(i).toString();
    });
    connect(m_invite, &QCheckBox::toggled, this, [this](bool on) { m_draft.invite = on; });
    connect(&CrewModel::shared(), &CrewModel::changed, this, &CrewAddPersonSheet::refresh);
    m_frame->setOnSave([this] { save(); });
    refresh();
}

bool CrewAddPersonSheet::canInvite() const
{
    // False until the crew answer has arrived, so neither the invitation nor suggestions are
    // offered before.
    const auto &data = CrewModel::shared().data();
    return data && data->canInvite;
}

void CrewAddPersonSheet::refresh()
{
    const auto &options = CrewModel::shared().options();
    // Comes before the picker is filled, which shows the draft's group as selected.
    m_draft.preselectGroup(options);
    // refresh() runs on every keystroke in the name; the picker is refilled only when the model's
    // revision has moved.
    if (m_drawnRevision != CrewModel::shared().revision()) {
        m_drawnRevision = CrewModel::shared().revision();
        fillGroups(m_group, options, m_draft.groupId, L10n::t("No group"));
    }
    m_inviteRow->setVisible(canInvite());
    m_frame->setCanSave(m_draft.canSave());
}

void CrewAddPersonSheet::suggest(const QString &query)
{
    // The change came from take(), not from typing: it must not start a search for the name just
    // picked.
    if (m_picked) {
        m_picked = false;
        return;
    }
    // Blanks at the ends do not count: " a " is one character and clears the list instead of
    // searching.
    if (!canInvite() || crewTrimmed(query).size() < 2 || !m_tour) {
        m_hits.clear();
        showHits();
        return;
    }
    // Every change waits a moment; only the text still in the field is sought.
    QTimer::singleShot(250, this, [this, query] {
        // Typing "an" and then "ann" within 250 ms searches only for "ann", as the first timer
        // finds another text.
        if (m_name->text() == query)
            search(query);
    });
}

// The query is taken by value because the coroutine outlives the caller's string.
QCoro::Task<> CrewAddPersonSheet::search(QString query)
{
    QPointer<CrewAddPersonSheet> self = this;
    const std::optional<CrewSuggestResponse> answer = co_await CrewModel::shared().suggest(m_store, m_tour, query);
    // The sheet may be gone after the wait, so `self` is tested before any member is read. An
    // answer to an older text is dropped, or it could replace newer hits.
    if (!self || !answer || m_name->text() != query)
        co_return;
    // At most six rows; mid() copes with fewer.
    m_hits = answer->results.mid(0, 6);
    showHits();
}

QList<QWidget *> CrewAddPersonSheet::suggestionRows() const
{
    QList<QWidget *> rows;
    for (int i = 0; i < m_suggestionRows->count(); ++i) {
        if (QWidget *w = m_suggestionRows->itemAt(i)->widget())
            rows.append(w);
    }
    return rows;
}

void CrewAddPersonSheet::showHits()
{
    DayUi::clear(m_suggestionRows);
    for (const CrewSuggestResponse::Hit &hit : std::as_const(m_hits)) {
        QStringList detail;
        for (const QString &part : {hit.email, hit.org}) {
            if (!part.isEmpty())
                detail.append(part);
        }
        QString text = hit.name;
        if (!detail.isEmpty())
            text += QStringLiteral("   ") + detail.join(QStringLiteral(" · "));
        auto *row = new QPushButton(RBSymbol::icon(QStringLiteral("person.crop.circle")), QString());
        row->setFlat(true);
        row->setFont(Fs::callout());
        // A long name is shortened in the middle to the sheet's width, never widening it.
        const int room = std::max(80, m_name->width() + (m_name->x() - m_suggestions->x()) - row->iconSize().width() - 24);
        // With a name field 300 pixels wide, starting where the list does, and a 16 pixel icon,
        // the text gets 300 - 16 - 24 = 260 pixels.
        row->setText(RBText::literal(row->fontMetrics().elidedText(text, Qt::ElideMiddle, room)));
        // Readers get the full text, as the visible one may be shortened.
        row->setAccessibleName(text);
        row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->setStyleSheet(QStringLiteral("text-align: left"));
        row->setToolTip(L10n::t("Use this person"));
        row->setCursor(Qt::PointingHandCursor);
        // The hit is captured as a copy because take() clears m_hits.
        connect(row, &QPushButton::clicked, this, [this, hit] { take(hit); });
        m_suggestionRows->addWidget(row);
    }
    m_suggestions->setVisible(!m_hits.isEmpty());
}

void CrewAddPersonSheet::take(const CrewSuggestResponse::Hit &hit)
{
    // setText() calls suggest() before it returns, so the flag has to be set first.
    m_picked = true;
    m_name->setText(hit.name);
    m_picked = false; // a text equal to the old one changes nothing and starts no search
    // An empty field of the hit leaves what was typed.
    if (!hit.email.isEmpty())
        m_email->setText(hit.email);
    if (!hit.phone.isEmpty())
        m_phone->setText(hit.phone);
    m_hits.clear();
    showHits();
}

void CrewAddPersonSheet::save()
{
    finish(CrewModel::shared().addPerson(m_store, m_tour, m_draft));
}
