#pragma once

#include "company/CompanySection.h"

class AppStore;
class QWidget;

// What a pane shows when its section could not be read and nothing was read before: the
// failure and a way to read it again (the status bar says why).
QWidget *companyLoadFailed(AppStore &store, CompanySection section);
