/*
 * Builds row, column and grid layouts through one template, which installs the layout on its host,
 * clears its margins and sets a spacing only when that is not negative. The overloads that take
 * margins build on the plain ones and then replace the zero margins.
 */
#include "design/RBBox.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>

namespace {

template <class Layout>
Layout *bare(QWidget *host, int spacing)
{
    auto *layout = new Layout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

} // namespace

namespace RBBox {

QHBoxLayout *row(QWidget *host, int spacing) { return bare<QHBoxLayout>(host, spacing); }
QVBoxLayout *column(QWidget *host, int spacing) { return bare<QVBoxLayout>(host, spacing); }

QHBoxLayout *row(QWidget *host, int spacing, const QMargins &margins)
{
    QHBoxLayout *layout = row(host, spacing);
    layout->setContentsMargins(margins);
    return layout;
}

QVBoxLayout *column(QWidget *host, int spacing, const QMargins &margins)
{
    QVBoxLayout *layout = column(host, spacing);
    layout->setContentsMargins(margins);
    return layout;
}

QGridLayout *grid(QWidget *host, int across, int down)
{
    // With -1 both gaps start as the style's, so each direction can be overridden without touching
    // the other.
    auto *layout = bare<QGridLayout>(host, -1);
    if (across >= 0)
        layout->setHorizontalSpacing(across);
    if (down >= 0)
        layout->setVerticalSpacing(down);
    return layout;
}

} // namespace RBBox
