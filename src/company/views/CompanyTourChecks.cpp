/*
 * Lists tours as checkboxes and keeps the set of ticked ids in step with them, sending out the
 * whole set after each change.
 */
#include "company/views/CompanyTourChecks.h"

#include "company/CompanyFmt.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBText.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

// Ids in the selection that match no tour get no box but stay in the set: with tours a and b and
// the selection {a, x}, ticking b sends {a, b, x}. With no tours the selection stays as given.
CompanyTourChecks::CompanyTourChecks(const QList<CompanyTourRef> &tours, const QSet<QString> &selection,
                                     QWidget *parent)
    : QWidget(parent), m_selection(selection)
{
    auto *column = RBBox::column(this, 6);
    if (tours.isEmpty()) {
        auto *none = new QLabel(L10n::t("No tours yet"));
        RBWidgets::setForeground(none, RB::secondaryLabel());
        column->addWidget(none);
        return;
    }
    for (const CompanyTourRef &tour : tours) {
        auto *box = new QCheckBox(RBText::literal(tour.label())); // "&" in a tour's name shows as typed
        box->setObjectName(tour.id);
        // Set before toggled is connected below, so filling in the first state sends no
        // selectionChanged.
        box->setChecked(m_selection.contains(tour.id));
        column->addWidget(box);
        m_boxes.append(box);
        if (tour.startDate && tour.endDate) {
            auto *days = new QLabel(DayFormat::range(*tour.startDate, *tour.endDate));
            days->setFont(Fs::caption());
            days->setContentsMargins(24, 0, 0, 0);
            RBWidgets::setForeground(days, RB::secondaryLabel());
            column->addWidget(days);
        }
        // The id is copied because the caller's list need not outlive the constructor.
        connect(box, &QCheckBox::toggled, this, [this, id = tour.id](bool on) {
            if (on)
                m_selection.insert(id);
            else
                m_selection.remove(id);
            emit selectionChanged(m_selection);
        });
    }
}
