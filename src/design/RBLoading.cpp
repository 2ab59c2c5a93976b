/*
 * Stacks the loading figure over a line of text, centred in whatever area the widget is given. The
 * constructor builds both children before applyLook() runs, because applyLook() uses them without
 * a check and runs again on each look change.
 */
#include "design/RBLoading.h"

#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBPushLoader.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

RBLoading::RBLoading(std::optional<QString> text, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addStretch(1);
    m_loader = new RBPushLoader(loaderHeight(), this);
    column->addWidget(m_loader, 0, Qt::AlignHCenter);
    m_text = RBWidgets::textLabel(text ? *text : L10n::t("Loading…"), true, this);
    m_text->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBLoading::applyLook);
    applyLook();
}

int RBLoading::loaderHeight()
{
    // A text scale of 1.2 gives 78 × 1.2 = 93.6 before rounding; a scale of 2 is held at 1.3, so
    // 101.4.
    const double s = Fs::textScale();
    return s > 0 ? Fs::round(78 * std::clamp(s, 1.0, 1.3)) : 90;
}

void RBLoading::applyLook()
{
    m_loader->setLoaderHeight(loaderHeight());
    m_text->setFont(Fs::callout());
    RBWidgets::setForeground(m_text, RB::secondaryLabel());
}
