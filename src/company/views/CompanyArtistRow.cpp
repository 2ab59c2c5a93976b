/*
 * Builds one clickable line of the artists list from a CompanyArtist and reports a click through
 * its signal. The content is laid out once in the constructor, so a changed artist needs a new
 * row. The pill is chosen by a static function that works without a row.
 */
#include "company/views/CompanyArtistRow.h"

#include "design/AccountRemoteImage.h"
#include "company/CompanyFmt.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBListRow.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

RBPill *CompanyArtistRow::pill(const CompanyArtist &artist)
{
    // The order decides: an archived artist that also comes from XRV gets "Archived" alone.
    if (artist.archived)
        return new RBPill(L10n::t("Archived"), RBTone::Neutral);
    if (artist.xrv.value_or(false))
        return new RBPill(L10n::t("From XRV"), RBTone::Info);
    return nullptr;
}

CompanyArtistRow::CompanyArtistRow(AppStore &store, const CompanyArtist &artist, QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    auto *leading = new QWidget;
    // The box has the same size for a logo and for the symbol, so the names of all rows start at
    // the same place.
    leading->setFixedSize(Fs::scaled(44), Fs::scaled(28));
    auto *box = RBBox::column(leading);
    if (artist.logoUrl) {
        auto *image = new AccountRemoteImage(store, *artist.logoUrl, 0, Fs::scaled(28));
        image->setObjectName(u"logo"_s);
        image->setMaximumWidth(Fs::scaled(44));
        box->addWidget(image, 0, Qt::AlignCenter);
    } else {
        auto *symbol = new RBSymbolView(u"music.mic"_s);
        symbol->setSymbolSize(Fs::scaled(13));
        symbol->setColor(RB::secondaryLabel());
        box->addWidget(symbol, 0, Qt::AlignCenter);
    }
    auto *chevron = new RBSymbolView(u"chevron.right"_s);
    chevron->setSymbolSize(Fs::scaled(10));
    chevron->setColor(RB::tertiaryLabel());
    m_row = new RBListRow(artist.name, CompanyFmt::artistSummary(artist), pill(artist), std::nullopt, artist.archived,
                          leading, chevron);
    layout->addWidget(m_row);
}

void CompanyArtistRow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed even when the pointer has left it. The
    // rect test lets the user drag off the row to cancel the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
