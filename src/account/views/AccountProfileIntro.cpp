/*
 * Puts a heading and an explanation on the left and a pill with the count of filled fields on the
 * right. The constructor lays out the texts and leaves the pill to setCounts(), which can be
 * called again whenever the numbers change.
 */
#include "account/views/AccountProfileIntro.h"

#include "design/CommsLook.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBPill.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

AccountProfileIntro::AccountProfileIntro(qint64 filled, qint64 total, QWidget *parent) : QWidget(parent)
{
    auto *row = RBBox::row(this, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(L10n::t("My profile"));
    CommsLook::font(title, Fs::headline);
    texts->addWidget(title);
    auto *intro = RBWidgets::textLabel(
        L10n::t("Your tour managers see it under Crew. Fill it in once – it is used on every tour."), true);
    CommsLook::font(intro, Fs::callout);
    CommsLook::tint(intro, RB::secondaryLabel());
    texts->addWidget(intro);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    // setCounts() adds the pill to m_row, so this must be set before the call.
    m_row = row;
    setCounts(filled, total);
}

void AccountProfileIntro::setCounts(qint64 filled, qint64 total)
{
    // The numbers go in after the lookup, so German keeps its own word order.
    QString text = L10n::t("%d of %d filled in");
    // Each replacement uses up the first placeholder left: with 3 and 8, "%d of %d filled in"
    // becomes "3 of %d filled in", then "3 of 8 filled in". A translation must therefore name the
    // filled count first.
    text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(filled));
    text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(total));
    // A profile with no fields, 0 of 0, counts as complete.
    const bool complete = filled >= total;
    delete m_pill; // the pill's symbol is fixed at creation
    m_pill = new RBPill(text, complete ? RBTone::Accent : RBTone::Warning,
                        complete ? QStringLiteral("checkmark") : QString());
    m_pill->setToolTip(L10n::t("Fields filled in"));
    m_row->addWidget(m_pill, 0, Qt::AlignTop);
}
