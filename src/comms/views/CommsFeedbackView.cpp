/*
 * Builds a feedback form and posts what the user wrote through the AppStore, one request at a
 * time. Typing runs refresh(), which enables the send button as canSend() decides; the button and
 * the Ctrl+Return shortcut both end in send(). That sets m_busy, starts a coroutine and, once the
 * request has ended, shows either the done line or the error line and unlocks the form. m_kind
 * holds the chosen subject and goes with the radio buttons, which carry the same strings in their
 * "kind" property.
 */
#include "comms/views/CommsFeedbackView.h"

#include "comms/CommsChatModel.h"
#include "design/CommsLook.h"
#include "comms/CommsItem.h"
#include "comms/CommsNavigation.h"
#include "comms/views/CommsScrollPage.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBControlSize.h"
#include "design/RBInlineMessage.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBTextEditor.h"
#include "design/RBWidgets.h"

#include <QtGui/QShortcut>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

const QStringList &CommsFeedbackView::kinds()
{
    // These strings are both the keys label() turns into text and the values sent as "kind"; their
    // order is the order of the radio buttons. The list is built once, so the returned reference
    // stays valid.
    static const QStringList list{QStringLiteral("bug"), QStringLiteral("idea"), QStringLiteral("praise"),
                                  QStringLiteral("other")};
    return list;
}

QString CommsFeedbackView::label(const QString &kind)
{
    if (kind == u"bug")
        return L10n::t("Something is broken");
    if (kind == u"idea")
        return L10n::t("Idea or wish");
    if (kind == u"praise")
        return L10n::t("Praise");
    // "other" has no branch of its own and lands here, as does a string that is not in kinds().
    return L10n::t("Something else");
}

CommsFeedbackView::CommsFeedbackView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("commsFeedback"));
    CommsScrollPage page = CommsScrollPage::fill(this, 12);
    QWidget *content = page.content;
    QVBoxLayout *column = page.column;

    auto *group = new QGroupBox(L10n::t("Feedback"), content);
    auto *form = new QVBoxLayout(group);
    form->setSpacing(10);
    auto *about = RBWidgets::textLabel(L10n::t("What is it about?"), false, group);
    form->addWidget(about);
    m_kinds = new QButtonGroup(this);
    for (const QString &kind : kinds()) {
        auto *radio = new QRadioButton(label(kind), group);
        radio->setProperty("kind", kind);
        // m_kind starts as "idea", so that button is checked at first and a kind is set before the
        // user picks one.
        radio->setChecked(kind == m_kind);
        m_kinds->addButton(radio);
        form->addWidget(radio);
    }
    // setChecked() does not emit buttonClicked, so setKind() has to store the kind itself.
    connect(m_kinds, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *button) { m_kind = button->property("kind").toString(); });
    form->addWidget(RBWidgets::textLabel(L10n::t("Your message"), false, group));
    m_editor = new RBTextEditor(std::nullopt,
                                L10n::t("What happened, what did you expect? Or what would make your day easier?"),
                                std::nullopt, false, Fs::scaled(150, 173));
    m_editor->editor()->setAccessibleName(L10n::t("Your message"));
    // refresh() uses m_send and m_spinner, which are created further down, so the text must not
    // change before they exist.
    connect(m_editor, &RBTextEditor::textChanged, this, &CommsFeedbackView::refresh);
    form->addWidget(m_editor);
    m_include = new QCheckBox(L10n::t("Include the screen I'm on"), group);
    m_include->setChecked(true);
    form->addWidget(m_include);
    column->addWidget(group);
    auto *footer = RBWidgets::textLabel(
        L10n::t("Something broken, an idea, or just love? This goes straight to the people building the app."), true,
        content);
    CommsLook::font(footer, &Fs::caption);
    CommsLook::tint(footer, RB::secondaryLabel());
    column->addWidget(footer);

    m_error = new RBInlineMessage(QString(), RBTone::Danger, QString(), content);
    m_error->hide();
    column->addWidget(m_error);
    m_done = new RBInlineMessage(QString(), RBTone::Accent, QString(), content);
    m_done->hide();
    column->addWidget(m_done);

    auto *sendRow = new QHBoxLayout;
    sendRow->setSpacing(8);
    sendRow->addStretch(1);
    m_spinner = new RBProgressSpinner(RBControlSize::Small, content);
    m_spinner->hide();
    sendRow->addWidget(m_spinner);
    m_send = new QPushButton(RBSymbol::icon(QStringLiteral("paperplane")), L10n::t("Send feedback"), content);
    RBPrimaryButtonStyle::shared()->apply(m_send);
    connect(m_send, &QPushButton::clicked, this, &CommsFeedbackView::send);
    sendRow->addWidget(m_send);
    column->addLayout(sendRow);
    column->addStretch(1);
    // The shortcut reaches send() even while the button is disabled, which is why send() asks
    // canSend() itself.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(shortcut, &QShortcut::activated, this, &CommsFeedbackView::send);
    rbCanvas(this);
    refresh();
}

void CommsFeedbackView::setKind(const QString &kind)
{
    m_kind = kind;
    // A button group is exclusive by default and ignores unchecking its checked button; the old
    // choice is cleared when the matching button is checked.
    for (QAbstractButton *button : m_kinds->buttons())
        button->setChecked(button->property("kind").toString() == kind);
}

bool CommsFeedbackView::canSend() const
{
    // Surrounding spaces do not count: " ok " leaves 2 characters and is refused, "ok!" has 3 and
    // passes.
    return !m_busy && commsCharacterCount(m_editor->text().trimmed()) >= 3;
}

void CommsFeedbackView::refresh()
{
    const bool ok = canSend();
    m_send->setEnabled(ok);
    m_send->setToolTip(ok ? L10n::t("Send feedback") + QStringLiteral(" (")
                                + QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText) + u')'
                          : L10n::t("Write a few words first"));
    m_spinner->setVisible(m_busy);
}

void CommsFeedbackView::send()
{
    if (!canSend())
        return;
    // From here canSend() is false, so a second click or shortcut does nothing until the coroutine
    // clears the flag.
    m_busy = true;
    m_error->hide();
    m_done->hide();
    refresh();
    QJsonObject body;
    body.insert(QStringLiteral("kind"), m_kind);
    // The message goes out as typed; trimming serves only the length check.
    body.insert(QStringLiteral("message"), m_editor->text());
    if (m_include->isChecked())
        body.insert(QStringLiteral("page"), CommsNavigation::currentPath(m_store));
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine and outlive this call, while captures would die with the lambda. The
    // QPointer turns null if the view is deleted during the request.
    [](QPointer<CommsFeedbackView> self, AppStore *store, QJsonObject body) -> QCoro::Task<> {
        std::optional<QString> done, error;
        try {
            const QString path = QStringLiteral("/api/v1/feedback"), post = QStringLiteral("POST");
            const QByteArray bytes = co_await store->send(path, post, body);
            // Once the request has succeeded, an answer that cannot be decoded still counts as
            // sent. It must not reach the outer catch, which would report an error for feedback
            // that was delivered.
            try {
                done = Json::decode<CommsOK>(bytes).message;
            } catch (const Json::DecodeError &) {
            }
            if (!done)
                done = L10n::t("Thank you! Your feedback went straight to the team.");
        } catch (const std::exception &e) {
            error = describeError(e);
        }
        // Checked before a member is touched, since the view may be gone after the wait.
        if (!self)
            co_return;
        self->m_busy = false;
        if (done) {
            self->m_done->setText(*done);
            self->m_done->show();
            // Only success empties the editor; after an error the text stays for another try.
            self->m_editor->setText(QString());
        } else {
            self->m_error->setText(*error);
            self->m_error->show();
        }
        self->refresh();
    }(this, &m_store, body);
}
