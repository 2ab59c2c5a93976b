/*
 * Offers the known categories as a menu beside a text field, which stays free for other entries;
 * choosing one fills the field as if it had been typed.
 */
#include "admin/views/AdminCategoryMenu.h"

#include "core/L10n.h"
#include "design/RBMenuButton.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

AdminCategoryMenu::AdminCategoryMenu(const QStringList &categories, QLineEdit *category, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("categoryMenu"));
    setIcon(RBSymbol::icon(QStringLiteral("list.bullet")));
    setToolTip(L10n::t("Choose category"));
    setAccessibleName(L10n::t("Choose category"));
    setAutoRaise(true);
    RBMenuButton::setUp(this);
    auto *menu = new QMenu(this);
    for (const QString &name : categories) {
        QAction *action = menu->addAction(RBText::literal(L10n::t(name)));
        connect(action, &QAction::triggered, category, [category, name] {
            // The menu shows the translated name, but the field gets the untranslated one. setText
            // alone does not emit textEdited, so it is emitted by hand for listeners that follow
            // typing.
            category->setText(name);
            emit category->textEdited(name);
        });
    }
    setMenu(menu);
}
