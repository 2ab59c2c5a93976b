/*
 * Lays out a plan as fixed lines, all built in the constructor: schedule entries first, then
 * contacts, then one line counting the note's details. Nothing here follows later changes, so a
 * different plan needs a new list. An empty plan leaves the column without lines.
 */
#include "advance/views/AdvancePlanList.h"

#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBFitLabel.h"
#include "design/RBIconLabel.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

#include <cmath>

// The same dash stands for a missing start and joins start and end, which is why an end alone
// begins with two. An entry with neither time still gets one dash, so its time column is never
// blank.
QString AdvancePlanList::timeText(const AdvancePlanEvent &event)
{
    const QString dash = QStringLiteral("–");
    QString text = event.time.value_or(dash);
    if (event.end)
        text += dash + *event.end;
    return text;
}

QString AdvancePlanList::noteText(qsizetype n)
{
    // One detail has a sentence of its own for translation. Otherwise the number replaces {n}
    // after translating, so each language can place it where it belongs.
    if (n == 1)
        return L10n::t("Note “Advance” with 1 detail");
    QString text = L10n::t("Note “Advance” with {n} details");
    text.replace(QStringLiteral("{n}"), QString::number(n));
    return text;
}

AdvancePlanList::AdvancePlanList(const AdvancePlan &plan, QWidget *parent) : QWidget(parent)
{
    auto *column = RBBox::column(this, 4);
    // Rounded up to whole pixels: if the scaled size is 12, 12 × 6.4 = 76.8 gives 77. It is only a
    // minimum, so a longer time text widens its own row instead of being cut.
    const int timeWidth = int(std::ceil(Fs::scaled(12) * 6.4));
    for (const AdvancePlanEvent &event : plan.events) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        QLabel *time = DayUi::label(timeText(event), Fs::callout());
        time->setMinimumWidth(timeWidth);
        row->addWidget(time);
        // One line, shortened at its end, so the times keep their column.
        auto *name = new RBFitLabel(L10n::t(event.name));
        name->setFont(Fs::callout());
        // A minimum scale of 1.0 rules out shrinking the font, so names stay the same size in each
        // row.
        name->setMinimumScale(1.0);
        name->setMinimumWidth(20);
        row->addWidget(name, 1);
        row->addSpacing(4);
        // Any action other than "create" and "update" ends up with the checkmark.
        if (event.action == QLatin1String("create")) {
            row->addWidget(new RBPill(L10n::t("new"), RBTone::Accent));
        } else if (event.action == QLatin1String("update")) {
            row->addWidget(new RBPill(L10n::t("was") + QLatin1Char(' ') + event.was.value_or(QStringLiteral("–")),
                                      RBTone::Warning));
        } else {
            auto *check = new RBSymbolView(QStringLiteral("checkmark"));
            check->setColor(RB::tertiaryLabel());
            check->setToolTip(L10n::t("Already in the day sheet"));
            row->addWidget(check);
        }
        column->addLayout(row);
    }
    for (const AdvancePlanContact &contact : plan.contacts) {
        auto *line = new RBIconLabel(L10n::t("Contact") + QStringLiteral(": ") + contact.name.value_or(QString()),
                                     QStringLiteral("person"));
        line->setFont(Fs::callout());
        column->addWidget(line);
    }
    if (!plan.noteFields.isEmpty()) {
        auto *note = new RBIconLabel(noteText(plan.noteFields.size()), QStringLiteral("note.text"));
        note->setFont(Fs::callout());
        column->addWidget(note);
    }
}
