/*
 * Builds the empty state whose button starts a new load of the given section through the shared
 * company model.
 */
#include "company/views/CompanyLoadFailed.h"

#include "company/CompanyModel.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBEmptyState.h"

#include <QtCore/QPointer>

QWidget *companyLoadFailed(AppStore &store, CompanySection section)
{
    // The button may be pressed after the store is gone: the pointer is null then and the press
    // does nothing.
    QPointer<AppStore> guard = &store;
    auto *state = new RBEmptyState(QStringLiteral("exclamationmark.triangle"), L10n::t("Could not load. Check your connection."),
                                   std::nullopt, L10n::t("Try again"), QStringLiteral("arrow.clockwise"), false, [guard, section] {
                                       if (guard)
                                           CompanyModel::shared().load(section, *guard);
                                   });
    state->setObjectName(QStringLiteral("loadFailed"));
    return state;
}
