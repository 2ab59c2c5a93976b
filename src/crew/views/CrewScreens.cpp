#include "crew/views/CrewScreens.h"

#include "app/ShellScreens.h"

void provideCrewScreens()
{
}
