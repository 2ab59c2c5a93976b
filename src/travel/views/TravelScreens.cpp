#include "travel/views/TravelScreens.h"

#include "app/ShellHooks.h"
#include "app/ShellNavigation.h"
#include "app/ShellScreens.h"
#include "core/AppStore.h"
#include "travel/TravelModel.h"
#include "travel/views/TravelDetailView.h"
#include "travel/views/TravelEditorSheet.h"
#include "travel/views/TravelListView.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <QCoroTask>

namespace {

// Opens the sheet of the model's editor over a screen of another section. The travel of the
// tour is read first when the model does not hold it yet, so the editor knows the rights.
QCoro::Task<> presentOver(AppStore *store, QPointer<QWidget> parent)
{
    QPointer<AppStore> guard = store;
    auto &model = TravelModel::shared();
    if (!model.data() || model.tourID() != store->selectedTourID())
        co_await model.load(*store);
    if (!guard || !parent || !model.editor())
        co_return;
    QDialog *sheet = TravelEditorSheet::create(*store, *model.editor(), parent);
    QObject::connect(sheet, &QDialog::finished, &model, [] { TravelModel::shared().setEditor(std::nullopt); });
    sheet->open();
}

} // namespace

void provideTravelScreens()
{
    // A stored session that opens while the service is out of reach shows the kept bookings
    // as the area opens: they are decoded meanwhile, off the main thread.
    TravelModel::prepareKeptCopy();
    ShellScreens::provide(
        TourSection::travel, [](AppStore &store) -> QWidget * { return new TravelListView(store); },
        [](AppStore &store) -> QWidget * { return new TravelDetailView(store); });
    // The day sheet's "New entry" sets the model's editor and has the sheet presented over it.
    ShellHooks::provide(ShellHooks::Hook::travelEditor,
                        [](AppStore &store, QWidget *parent, const QString &) { presentOver(&store, parent); });
    provideTravelNavigation();
}

void provideTravelNavigation()
{
    static const QList<std::pair<NavItem, TravelKind>> kinds{{NavItem::flights, TravelKind::flights},
                                                            {NavItem::trains, TravelKind::trains},
                                                            {NavItem::drives, TravelKind::drives},
                                                            {NavItem::transfers, TravelKind::transfers},
                                                            {NavItem::hotels, TravelKind::hotels}};
    ShellNavigation::provide(
        TourSection::travel, TravelModel::shared(),
        [](AppStore &, std::optional<NavItem> item) {
            TravelKind kind = TravelKind::all;
            for (const auto &[each, itsKind] : kinds) {
                if (item == each)
                    kind = itsKind;
            }
            TravelModel::shared().setKind(kind);
        },
        [] {
            const TravelKind kind = TravelModel::shared().kind();
            for (const auto &[item, itsKind] : kinds) {
                if (kind == itsKind)
                    return NavPosition{NavTab::travel, item};
            }
            return NavPosition{NavTab::travel, std::nullopt};
        });
}
