/*
 * Lays out a text, a dot and a flat button in a flow layout, so that they wrap when the width runs
 * out. The constructor creates the widgets, and applyLook() gives them fonts and colours, once at
 * the end of construction and again at each change of look.
 */
#include "design/RBEmptyCardLine.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBFlowLayout.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

RBEmptyCardLine::RBEmptyCardLine(const QString &text, std::optional<QString> actionTitle, const QString &actionIcon,
                                 std::function<void()> action, QWidget *parent)
    : QWidget(parent), m_action(std::move(action))
{
    auto *flow = new RBFlowLayout(8, 2, this);
    m_text = RBWidgets::textLabel(text, true, this);
    flow->addWidget(m_text);
    // A title without an action, or an action without a title, gives the text alone; the dot and
    // the button exist only together.
    if (actionTitle && m_action) {
        m_dot = RBWidgets::textLabel(QStringLiteral("·"), false, this);
        flow->addWidget(m_dot);
        m_button = new QPushButton(this);
        QString title = *actionTitle;
        m_button->setText(RBText::literal(title));
        if (!actionIcon.isEmpty())
            m_button->setIcon(RBSymbol::icon(actionIcon));
        m_button->setFlat(true);
        m_button->setFocusPolicy(Qt::TabFocus);
        connect(m_button, &QPushButton::clicked, this, [this] {
            if (m_action)
                m_action();
        });
        flow->addWidget(m_button);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Wrapping makes the height depend on the width, and the policy says so to the layout around
    // this line.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBEmptyCardLine::applyLook);
    applyLook();
}

void RBEmptyCardLine::applyLook()
{
    const QFont font = Fs::callout();
    setFont(font);
    m_text->setFont(font);
    RBWidgets::setForeground(m_text, RB::secondaryLabel());
    if (m_dot) {
        m_dot->setFont(font);
        RBWidgets::setForeground(m_dot, RB::tertiaryLabel());
    }
    if (m_button) {
        m_button->setFont(font);
        // The icon is as high as the font's pixel size, so it grows with the text. This needs a
        // font sized in pixels: Qt reports -1 for one sized in points.
        m_button->setIconSize(QSize(font.pixelSize(), font.pixelSize()));
    }
}
