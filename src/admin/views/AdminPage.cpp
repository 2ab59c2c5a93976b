/*
 * Computes the console page's width from the text scale, once per page as it is constructed.
 */
#include "admin/views/AdminPage.h"

#include "design/Fs.h"

#include <algorithm>

int AdminPage::pageWidth()
{
    const double scale = Fs::textScale() > 0 ? Fs::textScale() : 1.15;
    return Fs::round(1000 * std::max(scale, 1.0));
}

AdminPage::AdminPage(QWidget *parent) : AccountPage(pageWidth(), parent) {}
