#pragma once

// What every area hands in before the first window, in one order: the program, its tests and
// the benchmark start the areas so.
namespace Areas {
// Every area's German tables (the first table holding a text answers for it).
void provideTexts();
// The tables, then every area's screens.
void provideAll();
}
