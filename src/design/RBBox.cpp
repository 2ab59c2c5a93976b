/*
 * Both functions share one template, so rows and columns treat margins, spacing and a null host
 * alike.
 */
#include "design/RBBox.h"

#include <QtWidgets/QBoxLayout>

namespace {

template <class Layout>
Layout *bare(QWidget *host, int spacing)
{
    auto *layout = new Layout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // Zero is a real spacing and is set.
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

} // namespace

namespace RBBox {

QHBoxLayout *row(QWidget *host, int spacing) { return bare<QHBoxLayout>(host, spacing); }
QVBoxLayout *column(QWidget *host, int spacing) { return bare<QVBoxLayout>(host, spacing); }

} // namespace RBBox
