#pragma once

// What the areas hand in to one of the program's registries (a table of screens, a function the
// shell calls): one instance a registry, named by its type and, where two registries hold the
// same type, by a tag of their own. Made on first use and kept for the program's life, so a
// registry is ready whichever area hands in first.
template <class T, class Tag = T>
T &handedIn()
{
    static T held;
    return held;
}
