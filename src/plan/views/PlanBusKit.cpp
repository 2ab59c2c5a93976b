#include "plan/views/PlanBusKit.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBButtonStyle.h"
#include "design/RBDynamicColor.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

namespace PlanBusKit {

QPushButton *button(const QString &title, const QString &symbol, const QString &toolTip)
{
    auto *b = new QPushButton(RBWidgets::buttonText(title));
    if (!symbol.isEmpty())
        b->setIcon(RBSymbol::icon(symbol));
    if (!toolTip.isEmpty())
        RBWidgets::setPlainToolTip(b, toolTip);
    return b;
}

QToolButton *menuButton(const QString &title, const QString &symbol, const QString &toolTip, QMenu *menu)
{
    auto *b = new QToolButton;
    b->setText(RBWidgets::buttonText(title));
    if (!symbol.isEmpty())
        b->setIcon(RBSymbol::icon(symbol));
    b->setToolButtonStyle(symbol.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setAutoRaise(true);
    b->setMenu(menu);
    menu->setParent(b, menu->windowFlags());
    if (!toolTip.isEmpty())
        RBWidgets::setPlainToolTip(b, toolTip);
    return b;
}

QLabel *label(const QString &text, const QFont &font, const RBDynamicColor &color, bool wrap)
{
    QLabel *l = RBWidgets::textLabel(text, wrap);
    l->setFont(font);
    RBWidgets::setForeground(l, color);
    return l;
}

void ask(QWidget *parent, const QString &title, const QString &message, const QString &action, bool destructive,
         std::function<void()> onAction)
{
    auto *box = new QMessageBox(QMessageBox::Question, QString(), title, QMessageBox::NoButton, parent);
    box->setObjectName(u"planBusConfirm"_s);
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *yes = box->addButton(action, destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    box->addButton(L10n::t("Cancel"), QMessageBox::RejectRole);
    if (destructive)
        RBButtonStyle::setRole(yes, RBButtonStyle::Role::Destructive);
    QObject::connect(box, &QMessageBox::buttonClicked, parent, [yes, onAction = std::move(onAction)](QAbstractButton *clicked) {
        if (clicked == yes)
            onAction();
    });
    box->open();
}

int scaled(double base, int fallback)
{
    return Fs::scaled(base, fallback);
}

} // namespace PlanBusKit
