/*
 * Builds a column of mascot, title, optional message and optional button, held in the vertical
 * middle by equal stretches above and below. The constructor creates the widgets once; applyLook()
 * then sets what follows the text size and the colours, at the end of construction and again at
 * each AppLook change. Whether the state is full is settled at construction and decides the pose,
 * the opacity, the fonts and the title's colour.
 */
#include "design/RBEmptyState.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBControlSize.h"
#include "design/RBMascot.h"
#include "design/RBMascotImage.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// m_full tests `action` before m_action moves it away. Members initialise in the order they are
// declared, so m_action has to stay declared after m_full.
RBEmptyState::RBEmptyState(const QString &icon, const QString &title, std::optional<QString> message,
                           std::optional<QString> actionTitle, const QString &actionIcon, bool compact,
                           std::function<void()> action, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_full(message.has_value() || bool(action)), m_compact(compact),
      m_action(std::move(action))
{
    auto *column = RBBox::column(this, 8, {24, 24, 24, 24});
    column->addStretch(1);

    // "music.mic" keeps its own pose even in a quiet state, though still at the quiet height and
    // opacity.
    const QString pose = m_full || icon == QLatin1String("music.mic") ? RBMascot::name(icon) : QStringLiteral("schlaf");
    m_mascot = new RBMascotImage(pose, mascotHeight(), icon, this);
    RBWidgets::setOpacity(m_mascot, m_full ? 1.0 : 0.9);
    column->addWidget(m_mascot, 0, Qt::AlignHCenter);
    column->addSpacing(4);

    m_title = RBWidgets::textLabel(title, true, this);
    // The whole width, centred inside: a label placed with an alignment gets the width of
    // its one-line hint and loses the lines that wrap ("Routing &" of "Routing & tour").
    m_title->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_title);

    if (message) {
        m_message = RBWidgets::textLabel(*message, true, this);
        m_message->setAlignment(Qt::AlignHCenter); // as the title: centred inside its width
        // Its width is limited (a readable line): under the title, in the middle.
        column->addLayout(centred(m_message));
    }

    // Both parts are needed: an action without a title makes the state full but shows no button.
    if (actionTitle && m_action) {
        column->addSpacing(4);
        m_button = new QPushButton(this);
        QString text = *actionTitle;
        m_button->setText(RBText::literal(text));
        if (!actionIcon.isEmpty())
            m_button->setIcon(RBSymbol::icon(actionIcon));
        RBControlSizes::set(m_button, RBControlSize::Large);
        RBPrimaryButtonStyle::shared()->apply(m_button);
        connect(m_button, &QPushButton::clicked, this, [this] {
            if (m_action)
                m_action();
        });
        column->addWidget(m_button, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBEmptyState::applyLook);
    applyLook();
}

int RBEmptyState::mascotHeight(bool full, bool compact)
{
    const int base = full ? (compact ? 104 : 150) : 76;
    const double s = Fs::textScale();
    // A scale of 0.8 counts as 1, so a full mascot stays at 150; a scale of 1.25 makes the compact
    // one 130.
    const double factor = s > 0 ? std::clamp(s, 1.0, 1.35) : 1.15;
    return Fs::round(base * factor);
}

QLayout *RBEmptyState::centred(QWidget *limited)
{
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addStretch(1);
    // The large stretch gives the text nearly the whole line until its maximum width stops it.
    // With a limit of 380 in a line of 400, each side gets 10.
    middle->addWidget(limited, 1000);
    middle->addStretch(1);
    return middle;
}

int RBEmptyState::messageWidth()
{
    return Fs::scaled(380, 437);
}

void RBEmptyState::applyLook()
{
    m_mascot->setMascotHeight(mascotHeight());
    m_title->setFont(m_full ? (m_compact ? Fs::headline() : Fs::title3()) : Fs::body());
    RBWidgets::setForeground(m_title, m_full ? RB::label() : RB::secondaryLabel());
    if (m_message) {
        m_message->setFont(Fs::callout());
        RBWidgets::setForeground(m_message, RB::secondaryLabel());
        m_message->setMaximumWidth(messageWidth());
    }
}
