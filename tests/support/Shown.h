#pragma once

// The visible widget of a type under `root` that `which` accepts (the last one found), waiting
// up to five seconds for it to show; nullptr when none does.

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <functional>

namespace test {

template <class T>
T *shown(QWidget *root, const std::function<bool(T *)> &which = {})
{
    T *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (T *w : root->findChildren<T *>())
            if (w->isVisible() && (!which || which(w)))
                found = w;
        return found != nullptr;
    }, 5000);
    return found;
}

} // namespace test
