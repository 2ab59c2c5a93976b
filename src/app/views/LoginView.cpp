/*
 * Collects the sign-in input, hands it to one of three store operations and shows the text that
 * comes back. The constructor builds all widgets once. From then on a few members (mode, busy,
 * link sent, server shown, error) and the field texts are the state, and refresh() derives titles,
 * visibility and enabling from them. The button goes through pressButton() and the Enter keys
 * partly straight to submit(), sendLink() or redeem(). All of them end in run(), the coroutine
 * that waits for the store and then settles busy state, error and focus.
 */
#include "app/views/LoginView.h"

#include "design/BrindleBadge.h"
#include "app/views/HoverButton.h"
#include "core/AppInfo.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBActionRow.h"
#include "design/RBBox.h"
#include "design/RBControlSize.h"
#include "design/RBInlineMessage.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSurface.h"
#include "design/RBWidgets.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

// What run() can be asked to do. It takes the value as an int, and its default branch is Redeem,
// so a new action needs its own case there.
enum Action { Submit, SendLink, Redeem };

const QString emailPlaceholder = QStringLiteral("name@example.com");

// Spaces and tabs at both ends, as the button's check reads the e-mail.
QString trimSpaces(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Blank means a tab or a Unicode space separator, so a no-break space counts and a line break
    // does not.
    const auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    // For a space, a tab, "a b" and a space, start stops at 2 and end at 5, which leaves "a b":
    // inner spaces stay. Text of blanks alone gives start == end and an empty string.
    return text.mid(start, end - start);
}

// The setting, or the application's default while none is stored. It fills the server field and is
// also what refresh() compares that field with.
QString storedServer()
{
    return Settings::value(QStringLiteral("server"), AppInfo::defaultServer()).toString();
}

// A label over its field.
QWidget *labelled(QLabel *label, QWidget *field, QWidget *parent)
{
    // The box is returned, not the field, so that refresh() hides a field together with its label.
    auto *box = new QWidget(parent);
    auto *column = RBBox::column(box, 4);
    column->addWidget(label);
    column->addWidget(field);
    // A reader names the field by the label above it.
    label->setBuddy(field);
    field->setAccessibleName(label->text());
    return box;
}

// One option of the sign-in method picker: the chosen one stands out in the accent colours.
class SegmentButton : public HoverButton {
public:
    SegmentButton(const QString &title, QWidget *parent) : HoverButton(parent)
    {
        setCheckable(true);
        setAccessibleName(title);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 5, 10, 5);
        m_title = RBWidgets::textLabel(title, false, this);
        m_title->setAlignment(Qt::AlignCenter);
        m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_title);
        // In an exclusive group a click toggles two options, the one chosen and the one let go.
        // Each restyles itself from its own signal.
        connect(this, &QAbstractButton::toggled, this, [this] { applyLook(); });
        applyLook();
    }

    void applyLook()
    {
        m_title->setFont(Fs::system(Fs::scaled(12), isChecked() ? QFont::DemiBold : QFont::Normal));
        RBWidgets::setForeground(m_title, isChecked() ? QColor(RB::accent()) : QColor(RB::label()));
        update();
    }

protected:
    void paintBackground(QPainter &painter) override
    {
        // Only a checked or hovered option has a face of its own; checked wins over hovered when
        // both hold.
        if (!isChecked() && !isHovered())
            return;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 5, 5);
        painter.fillPath(shape, QColor(isChecked() ? RB::accentSoft() : RB::fill()));
    }

private:
    QLabel *m_title;
};

// The picker's track behind its options.
class SegmentTrack : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // A pen one unit wide is centred on its path. Moved in by 0.5, the outline of a track 100
        // wide runs from 0.5 to 99.5 and its stroke covers 0–1 and 99–100, so nothing is cut off
        // at the edge.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        painter.fillPath(shape, QColor(RB::fill()));
        painter.setPen(QPen(QColor(RB::stroke()), 1));
        painter.drawPath(shape);
    }
};

} // namespace

int LoginView::sized(int base)
{
    const double scale = Fs::textScale();
    if (scale <= 0 || scale / 1.15 < 1)
        return base;
    return Fs::round(base * scale / 1.15);
}

LoginView::LoginView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("loginView"));
    // This has to come first: the setText() calls below already fire textChanged, which is wired
    // to refresh(), and refresh() touches widgets from all parts of the screen.
    buildUi();
    // The server field starts with the stored server each time the screen comes up.
    m_server->setText(storedServer());
    // A session the service ended comes back to the same account: only the password is asked.
    if (const auto &ended = store.endedSession())
        m_email->setText(ended->email);
    // A session that could not be restored, or that ended, says why here (the status bar is
    // not on screen).
    m_error = store.banner();
    connect(&store, &AppStore::bannerChanged, this, [this] {
        // While a sign-in runs, its own answer decides the message. A banner that is cleared
        // leaves the error already shown in place.
        if (m_busy || !m_store.banner())
            return;
        m_error = m_store.banner();
        refresh();
    });
    connect(&AppLook::shared(), &AppLook::changed, this, &LoginView::applyLook);
    applyLook();
    // The error taken from the banner was only stored above; this call puts it on screen.
    refresh();
}

// Makes the fields of both modes at once and leaves it to refresh() which of them show, so what
// was typed survives a change of mode. The signals are connected at the very end, when each widget
// a slot may touch exists.
void LoginView::buildUi()
{
    auto *outer = RBBox::column(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The page is stretched to the viewport when there is room, and the stretches at its top and
    // bottom then centre the content. In a low window the page keeps its minimum height and
    // scrolls.
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);

    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    auto *column = RBBox::column(page, 24, {24, 32, 24, 32});
    column->addStretch(1);

    // Header
    auto *header = new QVBoxLayout;
    header->setSpacing(8);
    m_badge = new BrindleBadge(sized(72), page);
    m_title = RBWidgets::textLabel(L10n::t("Sign in to Roadbrindle"), true, page);
    m_title->setAlignment(Qt::AlignHCenter);
    m_subtitle = RBWidgets::textLabel(L10n::t("Days, crew, travel and guests of your tours – in one place."), true, page);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    header->addWidget(m_badge, 0, Qt::AlignHCenter);
    header->addSpacing(4);
    header->addWidget(m_title);
    // Centred at its own width, so that it wraps instead of being cut.
    auto *subtitleRow = new QHBoxLayout;
    subtitleRow->addStretch(1);
    subtitleRow->addWidget(m_subtitle);
    subtitleRow->addStretch(1);
    header->addLayout(subtitleRow);
    column->addLayout(header);

    // Card
    m_card = new RBSurface(12, page);
    auto *card = RBBox::column(m_card, 16, {24, 24, 24, 24});

    auto *picker = new SegmentTrack(m_card);
    picker->setAccessibleName(L10n::t("Sign-in method"));
    auto *pickerRow = RBBox::row(picker, 0);
    m_passwordMode = new SegmentButton(L10n::t("Password"), picker);
    m_linkModeButton = new SegmentButton(L10n::t("Login link"), picker);
    // A button group is exclusive by default: one option stays checked, and a click on the checked
    // one does not clear it.
    auto *modes = new QButtonGroup(picker);
    for (QAbstractButton *b : {m_passwordMode, m_linkModeButton}) {
        modes->addButton(b);
        pickerRow->addWidget(b, 1);
    }
    m_passwordMode->setObjectName(QStringLiteral("passwordMode"));
    m_linkModeButton->setObjectName(QStringLiteral("linkMode"));
    m_passwordMode->setChecked(true);
    card->addWidget(picker);

    auto *fields = new QVBoxLayout;
    fields->setSpacing(12);
    m_email = new QLineEdit(m_card);
    m_email->setObjectName(QStringLiteral("email"));
    m_email->setPlaceholderText(emailPlaceholder);
    m_emailLabel = RBWidgets::textLabel(L10n::t("Email"), false, m_card);
    fields->addWidget(labelled(m_emailLabel, m_email, m_card));

    m_password = new QLineEdit(m_card);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_passwordLabel = RBWidgets::textLabel(L10n::t("Password"), false, m_card);
    m_passwordBox = labelled(m_passwordLabel, m_password, m_card);
    fields->addWidget(m_passwordBox);

    m_hint = RBWidgets::textLabel(
        L10n::t("No password yet? Use the link from your invitation once, then set a password in your profile."), true,
        m_card);
    fields->addWidget(m_hint);
    m_linkMessage = new RBInlineMessage(L10n::t("Check your email and paste the link here:"), RBTone::Accent,
                                        QStringLiteral("envelope.open"), m_card);
    fields->addWidget(m_linkMessage);
    m_link = new QLineEdit(m_card);
    m_link->setObjectName(QStringLiteral("link"));
    m_link->setPlaceholderText(AppInfo::defaultServer() + QStringLiteral("/login/link/…"));
    m_linkLabel = RBWidgets::textLabel(L10n::t("Login link"), false, m_card);
    m_linkBox = labelled(m_linkLabel, m_link, m_card);
    fields->addWidget(m_linkBox);

    m_server = new QLineEdit(m_card);
    m_server->setObjectName(QStringLiteral("server"));
    m_server->setPlaceholderText(AppInfo::defaultServer());
    m_serverLabel = RBWidgets::textLabel(L10n::t("Server"), false, m_card);
    m_serverBox = labelled(m_serverLabel, m_server, m_card);
    fields->addWidget(m_serverBox);
    card->addLayout(fields);

    m_errorMessage = new RBInlineMessage(QString(), RBTone::Danger, QString(), m_card);
    m_errorMessage->setObjectName(QStringLiteral("error"));
    card->addWidget(m_errorMessage);

    m_button = new QPushButton(m_card);
    m_button->setObjectName(QStringLiteral("signIn"));
    RBPrimaryButtonStyle::shared()->apply(m_button);
    RBControlSizes::set(m_button, RBControlSize::Large);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The spinner is a child of the button without a layout; refresh() places it by hand over the
    // emptied title.
    m_spinner = new RBProgressSpinner(RBControlSize::Small, m_button);
    m_spinner->hide();
    card->addWidget(m_button);

    auto *cardRow = new QHBoxLayout;
    cardRow->addStretch(1);
    cardRow->addWidget(m_card);
    cardRow->addStretch(1);
    column->addLayout(cardRow);

    // Footer
    auto *footer = new QVBoxLayout;
    footer->setSpacing(8);
    auto *actions = new RBActionRow(16, page);
    m_forgot = new QPushButton(L10n::t("Forgot password?"), actions);
    m_forgot->setObjectName(QStringLiteral("forgot"));
    m_serverToggle = new QPushButton(actions);
    m_serverToggle->setObjectName(QStringLiteral("serverToggle"));
    m_serverToggle->setToolTip(L10n::t("Only needed for a self-hosted Roadbrindle."));
    for (QPushButton *b : {m_forgot, m_serverToggle}) {
        RBLinkButtonStyle::shared()->apply(b);
        b->setAutoDefault(false);
        actions->addWidget(b);
    }
    footer->addWidget(actions, 0, Qt::AlignHCenter);
    m_serverLine = RBWidgets::textLabel(QString(), false, page);
    m_serverLine->setObjectName(QStringLiteral("serverLine"));
    footer->addWidget(m_serverLine, 0, Qt::AlignHCenter);
    column->addLayout(footer);
    column->addStretch(1);

    // The page was made without a parent; the scroll area becomes its owner here.
    m_scroll->setWidget(page);

    // Wiring
    connect(m_passwordMode, &QAbstractButton::clicked, this, [this] { setLinkMode(false); });
    // Both options listen to clicked, not toggled, so the setChecked() calls inside setLinkMode()
    // do not lead back into it.
    connect(m_linkModeButton, &QAbstractButton::clicked, this, [this] { setLinkMode(true); });
    for (QLineEdit *field : {m_email, m_password, m_link, m_server})
        connect(field, &QLineEdit::textChanged, this, &LoginView::refresh);
    connect(m_email, &QLineEdit::returnPressed, this, [this] {
        // After a link was sent, Enter in the e-mail field does nothing in link mode. Asking for
        // another mail takes the button, or Enter in the server field, with the link field empty.
        if (m_linkMode) {
            if (!m_linkSent)
                sendLink();
        } else {
            pressButton();
        }
    });
    connect(m_password, &QLineEdit::returnPressed, this, &LoginView::submit);
    connect(m_link, &QLineEdit::returnPressed, this, &LoginView::redeem);
    connect(m_server, &QLineEdit::returnPressed, this, &LoginView::pressButton);
    connect(m_button, &QPushButton::clicked, this, &LoginView::pressButton);
    connect(m_forgot, &QPushButton::clicked, this, [this] { m_store.openWeb(QStringLiteral("/password/forgot")); });
    connect(m_serverToggle, &QPushButton::clicked, this, [this] {
        // Folding the field away keeps its text, and run() still passes that text to the store.
        // The line under the footer is what then tells the user of a different server.
        m_showServer = !m_showServer;
        refresh();
        if (m_showServer)
            m_server->setFocus();
    });
}

void LoginView::applyLook()
{
    m_badge->setBadgeSize(sized(72));
    m_title->setFont(Fs::title());
    RBWidgets::setForeground(m_title, RB::label());
    m_subtitle->setFont(Fs::callout());
    RBWidgets::setForeground(m_subtitle, RB::secondaryLabel());
    // Subtitle and card share one width, so their edges line up at any text size.
    m_subtitle->setFixedWidth(sized(380));
    m_card->setFixedWidth(sized(380));
    for (QLabel *label : {m_emailLabel, m_passwordLabel, m_linkLabel, m_serverLabel}) {
        label->setFont(Fs::weighted(Fs::callout(), QFont::Medium));
        RBWidgets::setForeground(label, RB::secondaryLabel());
    }
    const int fieldHeight = Fs::scaled(28, 32);
    for (QLineEdit *field : {m_email, m_password, m_link, m_server}) {
        field->setFont(Fs::body());
        field->setMinimumHeight(fieldHeight);
    }
    m_hint->setFont(Fs::caption());
    RBWidgets::setForeground(m_hint, RB::secondaryLabel());
    m_serverLine->setFont(Fs::caption());
    RBWidgets::setForeground(m_serverLine, RB::secondaryLabel());
    // The header knows the two options only as QAbstractButton, since SegmentButton is local to
    // this source. The cast is unchecked and holds because buildUi() assigns nothing else to these
    // members.
    for (QAbstractButton *b : {m_passwordMode, m_linkModeButton})
        static_cast<SegmentButton *>(b)->applyLook();
    update();
}

// In link mode the title follows the step: it offers the mail until a link was sent and something
// is in the link field. pressButton() tests the same conditions in the same order; change both
// together, or the button will do something other than it says.
QString LoginView::buttonTitle() const
{
    if (!m_linkMode)
        return L10n::t("Sign in");
    if (m_linkSent && !m_link->text().isEmpty())
        return L10n::t("Sign in");
    return L10n::t("Send login link");
}

// The e-mail is trimmed for this check only, so two spaces count as empty while the store gets the
// text as typed. In link mode the e-mail is enough, also for the step that redeems a pasted link
// through the button; Enter in the link field goes straight to redeem(), which asks for the link
// alone.
bool LoginView::buttonDisabled() const
{
    if (m_busy)
        return true;
    if (trimSpaces(m_email->text()).isEmpty())
        return true;
    if (m_linkMode)
        return false;
    return m_password->text().isEmpty();
}

QString LoginView::serverLine() const
{
    // isHidden() reads the widget's own flag, so the answer is right even while the window itself
    // is not on screen.
    return m_serverLine->isHidden() ? QString() : m_serverLine->text();
}

// Clears the old mode's error but keeps m_linkSent: a user who goes to the password and back finds
// the field for the link still there.
void LoginView::setLinkMode(bool link)
{
    m_linkMode = link;
    m_error.reset();
    m_passwordMode->setChecked(!link);
    m_linkModeButton->setChecked(link);
    refresh();
}

// Works everything out anew from the members and field texts and changes none of that state, so it
// can be called at any time and any number of times. Code that changes one of those members must
// call it afterwards.
void LoginView::refresh()
{
    m_passwordBox->setVisible(!m_linkMode);
    m_hint->setVisible(m_linkMode && !m_linkSent);
    m_linkMessage->setVisible(m_linkMode && m_linkSent);
    m_linkBox->setVisible(m_linkMode && m_linkSent);
    m_serverBox->setVisible(m_showServer);

    m_errorMessage->setVisible(m_error.has_value());
    if (m_error)
        m_errorMessage->setText(*m_error);

    // The title gives way to the spinner, which sits in the middle of the button while busy.
    m_button->setText(m_busy ? QString() : buttonTitle());
    m_button->setEnabled(!buttonDisabled());
    m_spinner->setVisible(m_busy);
    if (m_busy) {
        const QSize size = m_spinner->sizeHint();
        // In a button of 300 by 40 a spinner of 16 by 16 lands at (142, 12).
        m_spinner->move((m_button->width() - size.width()) / 2, (m_button->height() - size.height()) / 2);
    }

    m_forgot->setVisible(!m_linkMode);
    m_serverToggle->setText(m_showServer ? L10n::t("Hide server") : L10n::t("Other server…"));

    const QString server = m_server->text();
    // The line shows only for a server that is folded away, not empty and other than the stored
    // one, which is when the user could otherwise overlook it.
    const bool line = !m_showServer && !server.isEmpty() && server != storedServer();
    m_serverLine->setVisible(line);
    m_serverLine->setText(L10n::t("Server") + QStringLiteral(": ") + server);
}

void LoginView::pressButton()
{
    if (buttonDisabled())
        return;
    if (!m_linkMode)
        submit();
    else if (m_linkSent && !m_link->text().isEmpty())
        redeem();
    else
        sendLink();
}

// Has its own checks because Enter in the password field comes here without pressButton(). The
// fields stay enabled during a run, so m_busy is what stops a second Enter from starting another
// one.
void LoginView::submit()
{
    if (m_busy || m_email->text().isEmpty() || m_password->text().isEmpty())
        return;
    run(Submit);
}

void LoginView::sendLink()
{
    if (m_busy || m_email->text().isEmpty())
        return;
    run(SendLink);
}

void LoginView::redeem()
{
    if (m_busy || m_link->text().isEmpty())
        return;
    run(Redeem);
}

// Runs at once up to its first co_await, so busy is set and shown before the caller goes on, and
// finishes when the store answers. Callers drop the returned task; the outcome reaches the screen
// through the members.
QCoro::Task<> LoginView::run(int action)
{
    // The view can be deleted while the store is working, and this pointer then turns null. No
    // member may be touched after a co_await before it is checked.
    QPointer<LoginView> self = this;
    m_busy = true;
    m_error.reset();
    refresh();
    const QString email = m_email->text();
    const QString server = m_server->text();
    std::optional<QString> result;
    switch (action) {
    case Submit:
        result = co_await m_store.login(email, m_password->text(), server);
        break;
    case SendLink:
        result = co_await m_store.requestLoginLink(email, server);
        break;
    default:
        result = co_await m_store.loginWithLink(m_link->text(), server);
        break;
    }
    if (!self)
        co_return; // signed in: the screen is gone
    // No value means success and clears the error; a value is the text to show.
    m_error = result;
    // Once true it stays true. If a first mail went out and a second request fails, this gives
    // false || true, and the first link can still be pasted.
    if (action == SendLink)
        m_linkSent = !result.has_value() || m_linkSent;
    // Busy has to end before refresh(), which enables the button again; a disabled button could
    // not take the focus below.
    m_busy = false;
    refresh();
    // The button the user pressed was disabled while it ran, and the focus left it for the
    // screen around it: a sent link is pasted next, anything else is tried again from the button.
    QWidget *focus = window()->focusWidget();
    // The link field is not visible if the user changed to the password mode while the mail was
    // being asked for; the next branch then looks after the focus.
    if (action == SendLink && !result && m_link->isVisible())
        m_link->setFocus(Qt::OtherFocusReason);
    else if ((!focus || focus == m_scroll || !isAncestorOf(focus)) && m_button->isEnabled())
        m_button->setFocus(Qt::OtherFocusReason);
}

void LoginView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Typing starts with the e-mail (the password when the e-mail is kept), unless the user
    // already moved on.
    QWidget *focus = window()->focusWidget();
    // With a kept e-mail in password mode the password field is next; otherwise the e-mail is.
    // Focus already inside this screen is left alone.
    if (!focus || !isAncestorOf(focus))
        (m_email->text().isEmpty() || m_linkMode ? m_email : m_password)->setFocus(Qt::OtherFocusReason);
}

void LoginView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(RB::canvas()));
    // The glow is centred on the top edge with a radius of 420, as high as the strip filled below,
    // so it has faded out where the strip ends. Its alpha falls from 0.16 at the centre to about
    // 0.08 at 210 and 0 at 420.
    QRadialGradient glow(QPointF(width() / 2.0, 0), 420);
    QColor mint = RB::brandMint();
    mint.setAlphaF(0.16f);
    glow.setColorAt(0, mint);
    mint.setAlphaF(0);
    glow.setColorAt(1, mint);
    painter.fillRect(QRect(0, 0, width(), 420), glow);
}
