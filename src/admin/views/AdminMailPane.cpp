/*
 * Shows how the server sends mail and lets the operator try it with a test message. The upper part
 * is rebuilt from the shared AdminModel at each mailChanged signal; the test card is built once,
 * so a typed recipient and the last result survive a reload. Sending does not touch the model:
 * send() posts the request and reports the outcome in the status line.
 */
#include "admin/views/AdminMailPane.h"

#include "account/AccountFmt.h"
#include "account/AccountRecords.h"
#include "design/AccountStatusLine.h"
#include "admin/AdminFormat.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminPage.h"
#include "admin/views/AdminUi.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

// Draws one check as symbol, label and value, with a hint below if something needs doing.
AdminMailCheckRow::AdminMailCheckRow(const AdminMailCheck &check, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"check:"_s + check.key);
    auto *column = RBBox::column(this, 2);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    auto *symbol = new RBSymbolView;
    // The result has three states. Comparing with true and false separately lets a missing result
    // fall through to the question mark; a plain `if (check.ok)` would only ask whether a result
    // is present.
    if (check.ok == true) {
        symbol->setName(u"checkmark.circle.fill"_s);
        symbol->setColor(RB::accent());
    } else if (check.ok == false) {
        symbol->setName(u"xmark.circle.fill"_s);
        symbol->setColor(RB::danger());
    } else {
        symbol->setName(u"questionmark.circle"_s);
        symbol->setColor(RB::secondaryLabel());
    }
    line->addWidget(symbol);
    QLabel *label = AdminUi::text(check.label, Fs::headline());
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->addWidget(label);
    // A missing value is drawn as the placeholder sign, but the tooltip below stays empty rather
    // than repeating that sign.
    QLabel *value = AdminUi::text(check.value.value_or(QString(AccountFmt::missing)),
                                  Fs::monospaced(Fs::caption().pixelSize()), true);
    value->setObjectName(u"value"_s);
    RBWidgets::setPlainToolTip(value, check.value.value_or(QString()));
    line->addWidget(value, 1);
    column->addLayout(line);
    // Hints appear for unknown results as well as failed ones, and are dropped for a passed check
    // even if the service sent one. The text can be selected, so it can be copied.
    if (check.ok != true && check.hint) {
        QLabel *hint = AdminUi::text(*check.hint, Fs::caption(), true, true);
        hint->setObjectName(u"hint"_s);
        hint->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(hint);
    }
}

// Creates the empty setup column above the test card and ends with refresh(), which needs that
// column and fills it from what the model already holds.
AdminMailPane::AdminMailPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *outer = RBBox::column(this);
    auto *page = new AdminPage;
    outer->addWidget(page);
    m_setup = new QWidget;
    m_setupColumn = RBBox::column(m_setup, 16);
    page->addWidget(m_setup);

    auto *testContent = new QWidget;
    auto *test = RBBox::column(testContent);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(AdminUi::text(L10n::t("Recipient"), Fs::body()));
    m_to = new QLineEdit;
    m_to->setObjectName(u"recipient"_s);
    m_to->setAccessibleName(L10n::t("Recipient"));
    // Hints at the address used when the field is left empty. It is read once here, whereas send()
    // asks the store again at the time of sending.
    m_to->setPlaceholderText(store.user() ? store.user()->email : QString());
    row->addWidget(m_to, 1);
    m_send = new QPushButton(L10n::t("Send test mail"));
    m_send->setObjectName(u"sendTestMail"_s);
    row->addWidget(m_send);
    test->addLayout(row);
    m_status = new AccountStatusLine(true);
    test->addWidget(m_status);
    page->addWidget(new RBCard(L10n::t("Send test mail"), u"envelope"_s, 16, testContent));

    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    connect(&AdminModel::shared(), &AdminModel::mailChanged, this, &AdminMailPane::refresh);
    refresh();
}

// Empties the column first, then fills it with exactly one of three states: the failure view, the
// spinner, or the cards. A recorded failure is shown only when there is no mail setup to draw.
void AdminMailPane::refresh()
{
    AdminUi::clear(m_setupColumn);
    const auto &mail = AdminModel::shared().mail();
    if (!mail && AdminModel::shared().failure(u"mail"_s)) {
        // Made anew each time, since the clearing above removes the previous one. It sits directly
        // in a column, not in a stack, so the message is set by hand instead of through showIn().
        auto *failed = new AdminLoadFailed([this] {
        // The store goes in as a parameter, which the coroutine keeps; a capture would be lost
        // with the temporary lambda while the load is still running.
        [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadMail(*store); }(&m_store);
    });
        failed->setMessage(*AdminModel::shared().failure(u"mail"_s));
        m_setupColumn->addWidget(failed);
        return;
    }
    if (!mail) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(new RBProgressSpinner);
        line->addWidget(AdminUi::text(L10n::t("Loading…"), Fs::body(), true), 1);
        m_setupColumn->addWidget(AdminUi::hold(line));
        return;
    }
    auto *sending = new QWidget;
    auto *form = new QFormLayout(sending);
    form->setContentsMargins(0, 0, 0, 0);
    auto value = [](const QString &text) {
        QLabel *label = RBWidgets::textLabel(text, true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    const QString dash(AccountFmt::missing);
    // "Via", "SMTP user", "SMTP" and the DEV note are technical words, shown as they are.
    form->addRow(u"Via"_s, value(AdminFormat::mailVia(*mail)));
    form->addRow(L10n::t("Sender"), value(mail->from.value_or(dash)));
    // An absent or empty SMTP user drops the whole row, while an absent or empty reply-to address
    // keeps its row and shows the dash.
    if (mail->user && !mail->user->isEmpty())
        form->addRow(u"SMTP user"_s, value(*mail->user));
    form->addRow(L10n::t("Reply-to"), value(mail->replyTo && !mail->replyTo->isEmpty() ? *mail->replyTo : dash));
    if (mail->dev == true)
        form->addRow(new RBInlineMessage(u"DEV: mails go to the log"_s, RBTone::Warning, u"ladybug"_s));
    // Presence decides whether there is a row, the value decides which label it has. If the
    // connection state is unknown, nothing is claimed about it.
    if (mail->smtpOk) {
        auto *smtp = *mail->smtpOk
                         ? new RBIconLabel(L10n::t("Connected"), u"checkmark.circle.fill"_s, RBTone::Accent)
                         : new RBIconLabel(L10n::t("Error"), u"xmark.circle.fill"_s, RBTone::Danger);
        smtp->setObjectName(u"smtp"_s);
        form->addRow(u"SMTP"_s, smtp);
    }
    m_setupColumn->addWidget(new RBCard(L10n::t("Sending"), u"paperplane"_s, 16, sending));
    // Without checks the card is left out, so no empty DNS heading appears.
    if (!mail->checks.isEmpty()) {
        auto *checks = new QWidget;
        auto *column = RBBox::column(checks, 10);
        for (const AdminMailCheck &check : mail->checks)
            column->addWidget(new AdminMailCheckRow(check));
        QString title = L10n::t("DNS of the sender domain");
        if (mail->domain)
            title += u" · "_s + *mail->domain;
        auto *card = new RBCard(title, u"checkmark.seal"_s, 16, checks);
        card->setObjectName(u"dnsChecks"_s);
        m_setupColumn->addWidget(card);
    }
}

// Posts the test mail and shows either the error or the service's reply. The button stays disabled
// from the click until the answer, so a second click cannot send another mail meanwhile, and both
// outcomes enable it again.
QCoro::Task<> AdminMailPane::send()
{
    // The pane may be closed during the request, so members are touched after the wait only if
    // this pointer is still set.
    QPointer self = this;
    m_send->setEnabled(false);
    // Removes the previous result, so that it is not mistaken for the outcome of this attempt.
    m_status->setState(std::nullopt, std::nullopt);
    // Typed as it is; an empty field means the operator's own address.
    QString to = m_to->text();
    if (to.isEmpty() && m_store.user())
        to = m_store.user()->email;
    // Declared outside the try block because the reply is read after it, once the failure path has
    // returned.
    QByteArray answer;
    try {
        const QString path = u"/api/v1/admin/mail"_s, method = u"POST"_s;
        const QJsonObject body{{u"to"_s, to}};
        answer = co_await m_store.send(path, method, body);
    } catch (const std::exception &e) {
        if (self) {
            m_status->setState(describeError(e), std::nullopt);
            m_send->setEnabled(true);
        }
        co_return;
    }
    if (!self)
        co_return;
    // Only a successful request gets here. The reply is passed on as information, and the empty
    // error argument keeps the line from being shown as a failure.
    const std::optional<QString> info = AdminFormat::replyMessage(answer);
    m_status->setState(std::nullopt, info);
    m_send->setEnabled(true);
}
