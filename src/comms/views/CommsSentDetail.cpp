/*
 * Fetches one sent message and shows it with a card of read receipts, or shows a loading or error
 * page in its place. The first showEvent(), each store update and the error page's retry button
 * lead to load(), which stores the outcome in m_detail and m_failed and then calls rebuild(). That
 * method picks the page from those two fields alone, so they must be set before it runs. One page
 * at a time is current, held in m_page.
 */
#include "comms/views/CommsSentDetail.h"

#include "comms/CommsDate.h"
#include "design/CommsLook.h"
#include "comms/CommsTexts.h"
#include "comms/views/CommsDetailKicker.h"
#include "comms/views/CommsScrollPage.h"
#include "design/RBBox.h"
#include "design/RBDivider.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBIconLabel.h"
#include "design/RBKeepPlace.h"
#include "design/RBLoading.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

CommsSentDetail::CommsSentDetail(AppStore &store, const QString &id, QWidget *parent)
    : QWidget(parent), m_store(store), m_id(id)
{
    setObjectName(QStringLiteral("commsSentDetail"));
    m_box = RBBox::column(this);
    rbCanvas(this);
    connect(&store, &AppStore::lastUpdateChanged, this, [this] { load(); });
    // With neither a message nor a failure recorded yet, this puts up the loading page, so the
    // layout has content before the first fetch.
    rebuild();
}

// The first fetch waits until the widget is shown. Showing it again does not fetch again; from
// then on updates come from the store's signal or the retry button.
void CommsSentDetail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_loadedOnce) {
        m_loadedOnce = true;
        load();
    }
}

// A missing time and one that cannot be parsed both come out as "Not read yet".
QString CommsSentDetail::readLabel(const CommsRecipient &recipient)
{
    const auto read = CommsDate::parse(recipient.readAt);
    if (!read)
        return L10n::t("Not read yet");
    return L10n::t("Read") + u' ' + CommsDate::medium(*read);
}

// No audience, or an empty one, means the message went to everyone. Otherwise the names are
// joined, so "Band" and "Crew" give "Band, Crew".
QString CommsSentDetail::audienceLine(const CommsMessageDetail &detail)
{
    if (detail.audience && !detail.audience->isEmpty())
        return detail.audienceNames.value_or(QStringList()).join(QStringLiteral(", "));
    return L10n::t("Everyone on the tour");
}

// Without a selected tour this returns before touching the state, so the current page stays.
QCoro::Task<> CommsSentDetail::load()
{
    const auto tour = m_store.selectedTourID();
    if (!tour)
        co_return;
    // The widget can be destroyed while the fetch is awaited. The guarded pointer turns null then,
    // and it has to be checked after the await before any member is used.
    QPointer<CommsSentDetail> self = this;
    m_failed = false;
    // Only a widget without a message goes back to the loading page. During a refresh the message
    // already shown stays up until the answer is in.
    if (!m_detail)
        rebuild();
    const auto detail = co_await m_store.fetch<CommsMessageDetail>(
        QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/messages/") + API::segment(m_id),
        QStringLiteral("comms-sent-") + m_id);
    if (!self)
        co_return;
    // The message as shown (a refresh with no new read receipt) keeps its page and the
    // reader's place on it.
    if (detail && detail == m_detail && m_page)
        co_return;
    // A fetch without a result also clears the message held, so rebuild() shows the error page
    // even if a message was on display before.
    m_detail = detail;
    m_failed = !detail;
    rebuild();
}

QWidget *CommsSentDetail::receipts(const CommsMessageDetail &d)
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content);
    auto *head = new QHBoxLayout;
    auto *counts = RBWidgets::textLabel(
        commsFmt(QStringLiteral("{a} of {b} read"), {{QStringLiteral("a"), d.nRead}, {QStringLiteral("b"), d.nTo}}), false,
        content);
    CommsLook::font(counts, &Fs::headline);
    head->addWidget(counts);
    head->addStretch(1);
    auto *push = RBWidgets::textLabel(commsFmt(QStringLiteral("{n} by push"), {{QStringLiteral("n"), d.nPush}}), false,
                                      content);
    CommsLook::font(push, &Fs::callout);
    CommsLook::tint(push, RB::secondaryLabel());
    head->addWidget(push);
    column->addLayout(head);
    auto *bar = new QProgressBar(content);
    bar->setTextVisible(false);
    bar->setMaximumHeight(6);
    // The maximum is kept at 1 or more because a QProgressBar with the range 0 to 0 shows a busy
    // animation. QProgressBar also ignores values outside its range, so the value is capped: 3 of
    // 4 read gives 3 on a scale of 4, 5 of 4 gives 4, and 0 of 0 gives 0 on a scale of 1.
    bar->setRange(0, std::max(1, d.nTo));
    bar->setValue(std::min(d.nRead, std::max(1, d.nTo)));
    column->addWidget(bar);
    if (d.recipients.isEmpty()) {
        auto *none = RBWidgets::textLabel(L10n::t("Nobody with an account received this."), false, content);
        CommsLook::font(none, &Fs::callout);
        CommsLook::tint(none, RB::secondaryLabel());
        column->addWidget(none);
    }
    for (qsizetype i = 0; i < d.recipients.size(); ++i) {
        const CommsRecipient &r = d.recipients[i];
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 8, 0, 8);
        row->setSpacing(10);
        auto *mark = new RBSymbolView(r.readAt ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), content);
        if (r.readAt)
            mark->setColor(RB::accent());
        else
            mark->setColor(RB::secondaryLabel());
        mark->setToolTip(readLabel(r));
        row->addWidget(mark);
        auto *who = new QVBoxLayout;
        who->setSpacing(1);
        auto *name = RBWidgets::textLabel(r.name.value_or(QStringLiteral("–")), false, content);
        CommsLook::font(name, &Fs::body);
        who->addWidget(name);
        // The group line is left out when it is missing or empty, so the name stands alone without
        // a blank line under it.
        if (r.group && !r.group->isEmpty()) {
            auto *group = RBWidgets::textLabel(*r.group, false, content);
            CommsLook::font(group, &Fs::caption);
            CommsLook::tint(group, RB::secondaryLabel());
            who->addWidget(group);
        }
        row->addLayout(who);
        row->addStretch(1);
        // A missing push count is taken as 0, so the phone symbol needs a recorded count of at
        // least 1.
        if (r.pushed.value_or(0) >= 1) {
            auto *phone = new RBSymbolView(QStringLiteral("iphone"), content);
            phone->setColor(RB::secondaryLabel());
            phone->setToolTip(L10n::t("Delivered by push"));
            row->addWidget(phone);
        }
        auto *when = RBWidgets::textLabel(readLabel(r), false, content);
        CommsLook::font(when, &Fs::caption);
        CommsLook::tint(when, RB::secondaryLabel());
        row->addWidget(when);
        column->addLayout(row);
        // Dividers go between rows and not after the last: three recipients get them after the
        // first and the second.
        if (i + 1 < d.recipients.size()) {
            column->addWidget(new RBDivider({}, content));
        }
    }
    return new RBCard(L10n::t("Read receipts"), QStringLiteral("checkmark.message"), 16, content);
}

// Replaces the page with the one for the current state: loading when there is neither a message
// nor a failure, the error page when only the failure is set, the message otherwise. Each branch
// must set m_page, since the last line adds it to the layout.
void CommsSentDetail::rebuild()
{
    // deleteLater() keeps the old page alive until control is back in the event loop. Its scroll
    // position can therefore still be read below, and a retry button whose click led here is not
    // destroyed inside its own handler.
    QPointer<QWidget> old = m_page;
    if (m_page)
        m_page->deleteLater();
    if (!m_detail && !m_failed) {
        m_page = new RBLoading(L10n::t("Loading message…"), this);
    } else if (!m_detail) {
        m_page = new RBEmptyState(QStringLiteral("exclamationmark.bubble"), L10n::t("Could not load this message."),
                                  L10n::t("Check your connection and try again."), L10n::t("Try again"),
                                  QStringLiteral("arrow.clockwise"), false, [this] { load(); }, this);
    } else {
        const CommsMessageDetail &d = *m_detail;
        CommsScrollPage page = CommsScrollPage::make(16, this);
        QWidget *content = page.content;
        QVBoxLayout *column = page.column;
        column->addWidget(new CommsDetailKicker(d.kind, d.created, content));
        auto *title = RBWidgets::textLabel(d.title.value_or(QString()), true, content);
        CommsLook::font(title, &Fs::title2);
        title->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(title);
        if (d.body && !d.body->isEmpty()) {
            auto *body = RBWidgets::textLabel(*d.body, true, content);
            body->setTextInteractionFlags(Qt::TextSelectableByMouse);
            column->addWidget(body);
        }
        auto *facts = new QVBoxLayout;
        facts->setSpacing(5);
        if (d.sender && !d.sender->isEmpty())
            facts->addWidget(new RBIconLabel(*d.sender, QStringLiteral("person"), std::nullopt, content));
        facts->addWidget(new RBIconLabel(audienceLine(d), QStringLiteral("person.2"), std::nullopt, content));
        column->addLayout(facts);
        column->addWidget(receipts(d));
        // The stretch takes up the spare height, so a short message stays at the top of the page.
        column->addStretch(1);
        m_page = page.scroll;
        RBKeepPlace::carryScroll(old, m_page); // new receipts show where the reader was
    }
    m_box->addWidget(m_page);
}
