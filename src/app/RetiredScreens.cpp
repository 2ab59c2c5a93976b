#include "app/RetiredScreens.h"

#include "account/AccountModel.h"
#include "admin/AdminModel.h"
#include "advance/AdvanceModel.h"
#include "app/Updater.h"
#include "comms/CommsChatModel.h"
#include "comms/CommsMenuModel.h"
#include "comms/CommsMessagesModel.h"
#include "comms/CommsModel.h"
#include "comms/CommsNotifier.h"
#include "company/CompanyModel.h"
#include "core/AppStore.h"
#include "crew/CrewModel.h"
#include "design/AppLook.h"
#include "design/RBWidgets.h"
#include "files/FilesModel.h"
#include "guests/GuestsModel.h"
#include "merch/MerchModel.h"
#include "money/MoneyModel.h"
#include "plan/PlanBusModel.h"
#include "plan/PlanGearModel.h"
#include "plan/PlanModel.h"
#include "travel/TravelModel.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace {

// What screens follow besides the store: the look and the models of the areas, each made once
// for the whole run (asked for once, at the first screen taken down).
const QList<const QObject *> &followed()
{
    static const QList<const QObject *> all{&AppLook::shared(),
                                            &Updater::shared(),
                                            &CommsNotifier::shared(),
                                            &AccountModel::shared(),
                                            &AdminModel::shared(),
                                            &AdvanceModel::shared(),
                                            &CommsChatModel::shared(),
                                            &CommsMenuModel::shared(),
                                            &CommsMessagesModel::shared(),
                                            &CommsModel::shared(),
                                            &CompanyModel::shared(),
                                            &CrewModel::shared(),
                                            &FilesModel::shared(),
                                            &GuestsModel::shared(),
                                            &MerchModel::shared(),
                                            &MoneyModel::shared(),
                                            &PlanBusModel::shared(),
                                            &PlanGearModel::shared(),
                                            &PlanModel::shared(),
                                            &TravelModel::shared()};
    return all;
}

} // namespace

void RetiredScreens::retire(QWidget *screen, AppStore &store)
{
    if (!screen)
        return;
    RBWidgets::markRetired(screen);
    screen->hide();
    screen->setParent(nullptr);
    // Everything inside the screen, its rows and pages included, stops hearing what it
    // followed: an answer or a change of look that arrives before the deletion reaches only
    // the screens on show.
    // Layouts aside: they place the widgets and follow nobody, and they are a third of what
    // a screen holds (each cut is a walk through everything the sender is heard by).
    QList<QObject *> inside = screen->findChildren<QObject *>();
    inside.removeIf([](QObject *object) { return qobject_cast<QLayout *>(object) != nullptr; });
    inside.prepend(screen);
    for (QObject *receiver : std::as_const(inside))
        QObject::disconnect(&store, nullptr, receiver, nullptr);
    for (const QObject *sender : followed()) {
        for (QObject *receiver : std::as_const(inside))
            QObject::disconnect(sender, nullptr, receiver, nullptr);
    }
    screen->deleteLater();
}
