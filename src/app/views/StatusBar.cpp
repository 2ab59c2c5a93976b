/*
 * Turns three optional values of the store (banner, offline time, not-current time) into one line
 * of text with a symbol. The store's signals lead to refresh(), which works out what to show from
 * the store's present state, so the order in which the signals arrive doesn't matter. Dismissing a
 * message or letting it run out goes back through the store's banner, while a dismissed offline or
 * not-current line is remembered here by its timestamp.
 */
#include "app/views/StatusBar.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBSymbol.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>


#include <memory>

namespace {

// The static is set up on first use and handed out by reference, so a test can write a new delay.
// A countdown that already runs keeps the delay it started with.
int &clearDelay()
{
    static int delay = StatusBar::clearDelayMs;
    return delay;
}

} // namespace

void StatusBar::setClearDelayForTesting(int ms)
{
    clearDelay() = ms;
}

QString StatusBar::offlineText(const QDateTime &since)
{
    // In the interface language, as every other date on screen.
    const QString when = DayFormat::moment(since);
    return L10n::t("Offline – last updated") + QLatin1Char(' ') + when;
}

QString StatusBar::notCurrentText(const QDateTime &since)
{
    return L10n::t("Not current – last updated") + QLatin1Char(' ') + DayFormat::moment(since);
}

StatusBar::StatusBar(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("statusBar"));
    auto *row = RBBox::row(this, 8, {16, 8, 16, 8});
    m_symbol = new RBSymbolView(QString(), this);
    m_symbol->setColor(RB::warning());
    m_text = RBWidgets::textLabel(QString(), true, this);
    m_text->setObjectName(QStringLiteral("statusText"));
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_dismiss = new QToolButton(this);
    m_dismiss->setObjectName(QStringLiteral("dismiss"));
    m_dismiss->setAutoRaise(true);
    m_dismiss->setToolTip(L10n::t("Dismiss"));
    m_dismiss->setAccessibleName(L10n::t("Dismiss"));
    m_dismiss->setCursor(Qt::ArrowCursor);
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    row->addSpacing(8);
    row->addWidget(m_dismiss, 0, Qt::AlignTop);
    // The dismissed marks live only in this widget and the store doesn't signal them, hence the
    // direct refresh() at the end.
    connect(m_dismiss, &QToolButton::clicked, this, [this] {
        // The line shown goes: the message, or (with no message behind it) the offline line.
        if (m_store.offlineSince() && !m_store.banner())
            m_offlineDismissed = m_store.offlineSince();
        else if (m_store.notCurrentSince() && !m_store.banner())
            m_notCurrentDismissed = m_store.notCurrentSince();
        m_store.setBanner(std::nullopt);
        refresh();
    });

    m_clear.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, up to 400 ms on a delay of 8000.
    m_clear.setTimerType(Qt::PreciseTimer);
    connect(&m_clear, &QTimer::timeout, this, [this] {
        // Emptied before the banner is, so a refresh set off by the change finds both empty and
        // leaves the finished timer alone.
        m_countingFor.reset();
        m_store.setBanner(std::nullopt);
    });

    connect(&store, &AppStore::bannerChanged, this, &StatusBar::refresh);
    connect(&store, &AppStore::offlineSinceChanged, this, &StatusBar::refresh);
    connect(&store, &AppStore::notCurrentSinceChanged, this, &StatusBar::refresh);
    connect(&AppLook::shared(), &AppLook::changed, this, &StatusBar::applyLook);
    applyLook();
    refresh();
}

void StatusBar::applyLook()
{
    const int size = Fs::scaled(12);
    setFont(Fs::system(size));
    m_text->setFont(Fs::system(size));
    m_symbol->setSymbolSize(size);
    m_dismiss->setIcon(RBSymbol::icon(QStringLiteral("xmark"), RB::secondaryLabel()));
    m_dismiss->setIconSize(QSize(size, size));
    RBWidgets::setForeground(m_text, RB::label());
    // paintEvent() reads its colours afresh, so a repaint is all the background needs.
    update();
}

void StatusBar::refresh()
{
    const std::optional<QString> &banner = m_store.banner();
    // A dismissal holds for one timestamp only. If the copy of 10:00 was dismissed, the line
    // returns when offlineSince becomes 10:30, and also when it was empty in between and then
    // reads 10:00 again.
    if (m_offlineDismissed && m_store.offlineSince() != m_offlineDismissed)
        m_offlineDismissed.reset();
    const std::optional<QDateTime> offline = m_offlineDismissed ? std::nullopt : m_store.offlineSince();
    if (m_notCurrentDismissed && m_store.notCurrentSince() != m_notCurrentDismissed)
        m_notCurrentDismissed.reset();
    const std::optional<QDateTime> notCurrent = m_notCurrentDismissed ? std::nullopt : m_store.notCurrentSince();

    // The countdown belongs to the message text: a new text starts it again, the same text
    // written again leaves it running, no text stops it.
    if (banner != m_countingFor) {
        m_countingFor = banner;
        if (banner)
            m_clear.start(clearDelay());
        else
            m_clear.stop();
    }

    // The offline line wins over a message, and a message over the not-current line, which then
    // follows it as a second line. With none of them the old text stays in the label and the bar
    // is hidden.
    if (offline) {
        m_symbol->setName(QStringLiteral("wifi.slash"));
        m_text->setText(offlineText(*offline));
    } else if (banner) {
        m_symbol->setName(QStringLiteral("exclamationmark.triangle.fill"));
        m_text->setText(notCurrent ? *banner + QLatin1Char('\n') + notCurrentText(*notCurrent) : *banner);
    } else if (notCurrent) {
        m_symbol->setName(QStringLiteral("clock.arrow.circlepath"));
        m_text->setText(notCurrentText(*notCurrent));
    }
    setVisible(offline.has_value() || banner.has_value() || notCurrent.has_value());
}

QString StatusBar::text() const
{
    // isHidden() tells whether the bar itself was hidden, so the text can be read even while the
    // window around it isn't on screen yet.
    return isHidden() ? QString() : m_text->text();
}

QString StatusBar::symbol() const
{
    return m_symbol->name();
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The order counts: the tint goes over the canvas, and the separator comes last so that
    // neither fill covers its one pixel.
    painter.fillRect(rect(), QColor(RB::canvas()));
    painter.fillRect(rect(), QColor(RB::warningSoft()));
    painter.fillRect(QRect(0, 0, width(), 1), QColor(RB::separator()));
}
