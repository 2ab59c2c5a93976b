#pragma once

#include <functional>

class AppStore;
class QWidget;

// Where screens outside the travel section (the day sheet's "New entry") have the travel
// editor sheet presented after they set TravelModel::editor: the travel screens hand in the
// presenter at start-up. Without one nothing is presented.
namespace TravelSheetHost {

using Presenter = std::function<void(AppStore &store, QWidget *parent)>;

void provide(Presenter presenter);
void present(AppStore &store, QWidget *parent);

} // namespace TravelSheetHost
