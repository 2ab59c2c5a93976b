/*
 * Shows a status line, a spinner and a push button, and keeps them in step with a few stored
 * values. Each setter stores its value and calls refresh(), which works out the whole display
 * again from the members, so setters can be called in any order. applyLook() covers what depends
 * on the look instead: the status font and a repaint.
 */
#include "design/RBWidgets.h"
#include "design/RBSaveBar.h"

#include "design/AppLook.h"
#include "design/RBBox.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBIconLabel.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBText.h"

#include <QtGui/QKeySequence>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

RBSaveBar::RBSaveBar(const QString &title, std::function<void()> action, QWidget *parent)
    : QWidget(parent), m_title(title), m_action(std::move(action))
{
    auto *row = RBBox::row(this, 12, {24, 12, 24, 12});
    m_status = new RBIconLabel(QString(), QString(), std::nullopt, this);
    row->addWidget(m_status, 1, Qt::AlignVCenter);
    row->addSpacing(8);
    m_spinner = new RBProgressSpinner(RBControlSize::Small, this);
    row->addWidget(m_spinner, 0, Qt::AlignVCenter);
    m_button = new QPushButton(this);
    RBPrimaryButtonStyle::shared()->apply(m_button);
    // A disabled button takes no shortcut either.
    m_button->setShortcut(QKeySequence::Save);
    connect(m_button, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so m_action is tested first. The other two
        // conditions repeat the enabled state set in refresh() and still hold if a caller enables
        // the button through button().
        if (m_action && !m_busy && m_canSave)
            m_action();
    });
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The signal reports only later changes, so the first look and state are applied by hand,
    // after the children exist: both functions use them without a null check.
    connect(&AppLook::shared(), &AppLook::changed, this, &RBSaveBar::applyLook);
    applyLook();
    refresh();
}

void RBSaveBar::setTitle(const QString &title)
{
    m_title = title;
    refresh();
}

void RBSaveBar::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

void RBSaveBar::setError(std::optional<QString> error)
{
    m_error = std::move(error);
    refresh();
}

void RBSaveBar::setInfo(std::optional<QString> info)
{
    m_info = std::move(info);
    refresh();
}

void RBSaveBar::setCanSave(bool canSave)
{
    m_canSave = canSave;
    refresh();
}

void RBSaveBar::refresh()
{
    // An error wins over an info and shows even when its string is empty. With error "Failed" and
    // info "Saved" the line reads "Failed"; setError(std::nullopt) brings "Saved" back.
    if (m_error) {
        m_status->setSymbol(QStringLiteral("exclamationmark.octagon.fill"), RBTone(RBTone::Danger));
        m_status->setTitle(*m_error);
        m_status->show();
    } else if (m_info && !m_info->isEmpty()) {
        m_status->setSymbol(QStringLiteral("checkmark.circle.fill"), RBTone(RBTone::Accent));
        m_status->setTitle(*m_info);
        m_status->show();
    } else {
        m_status->hide();
    }
    m_spinner->setVisible(m_busy);
    QString text = m_title;
    m_button->setText(RBText::literal(text));
    m_button->setShortcut(QKeySequence::Save); // setText may have replaced it with a mnemonic
    m_button->setEnabled(!m_busy && m_canSave);
    m_button->setToolTip(m_title + QStringLiteral(" (") +
                         QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText) + QLatin1Char(')'));
}

void RBSaveBar::applyLook()
{
    m_status->setFont(Fs::callout());
    update();
}

void RBSaveBar::paintEvent(QPaintEvent *)
{
    // The bar's material, with a divider along its top edge.
    QPainter p(this);
    // The fill covers the whole bar, so the one-pixel line must follow it.
    p.fillRect(rect(), QColor(RB::canvasList()));
    p.fillRect(QRect(0, 0, width(), 1), QColor(RB::separator()));
}
