/*
 * Builds one grid row per profile row, label in column 0 and value in column 1. The constructor
 * tests each raw value with isEmptyValue first, and only a filled one goes through shown. The rows
 * are read once and not kept, so changed data needs a new grid.
 */
#include "crew/views/CrewValueGrid.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCopyButton.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

bool CrewValueGrid::isEmptyValue(const QString &value)
{
    // Trimming serves the test alone: " - " counts as empty, "-5" does not.
    const QString t = value.trimmed();
    return t.isEmpty() || t == QLatin1String("-") || t == QStringLiteral("–");
}

QString CrewValueGrid::shown(const QString &value)
{
    return L10n::t(DayFormat::date(value));
}

CrewValueGrid::CrewValueGrid(const QList<CrewProfile::Row> &rows, QWidget *parent) : QWidget(parent)
{
    auto *grid = RBBox::grid(this, 16, 6);
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < rows.size(); ++i) {
        const CrewProfile::Row &row = rows.at(i);
        grid->addWidget(DayUi::label(L10n::t(row.label), Fs::body(), DayUi::Tone::Secondary, true), i, 0, Qt::AlignTop);
        if (isEmptyValue(row.value)) {
            QLabel *dash = DayUi::label(QStringLiteral("–"), Fs::body());
            RBWidgets::setForeground(dash, RB::tertiaryLabel());
            grid->addWidget(dash, i, 1, Qt::AlignTop);
            continue;
        }
        // One text feeds label, button and cell, so what is copied is the displayed form, not the
        // stored value.
        const QString text = shown(row.value);
        auto *cell = new QWidget;
        auto *line = RBBox::row(cell, 4);
        line->addWidget(DayUi::label(text, Fs::body(), DayUi::Tone::Primary, true, true));
        line->addWidget(new RBCopyButton(text));
        // Takes the spare width, keeping the button beside its text.
        line->addStretch(1);
        rbCopyable(cell, text);
        grid->addWidget(cell, i, 1, Qt::AlignTop);
    }
}
