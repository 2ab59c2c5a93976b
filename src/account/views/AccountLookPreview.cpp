/*
 * Draws a sample day of times and labels and draws it again whenever the look changes. Each
 * rebuild throws the old body away and makes a new one from the kept rows, sized by the stored
 * text size, while the outer column from the constructor stays and takes in the new body.
 */
#include "account/views/AccountLookPreview.h"

#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBPill.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

AccountLookPreview::AccountLookPreview(QList<Row> rows, QWidget *parent) : QWidget(parent), m_rows(std::move(rows))
{
    m_column = RBBox::column(this);
    connect(&AppLook::shared(), &AppLook::changed, this, &AccountLookPreview::rebuild);
    rebuild();
}

int AccountLookPreview::timeColumnWidth(double s)
{
    // At 1.15 the text is 13 × 1.15 = 14.95, rounded to 15, and the column 15 × 3.6 = 54: the same
    // values that stand here and in labelSize when no size is stored.
    return s > 0 ? Fs::round(Fs::round(13 * s) * 3.6) : 54;
}

int AccountLookPreview::labelSize(double s)
{
    return s > 0 ? Fs::round(13 * s) : 15;
}

void AccountLookPreview::rebuild()
{
    // Built anew at every change, as a change of size reflows everything.
    delete m_body;
    // The labels were deleted with the old body, so their pointers must leave the lists before new
    // ones come in.
    m_times.clear();
    m_labels.clear();
    const double s = AppLook::storedTextScale().value_or(0);
    m_body = new QWidget;
    auto *column = RBBox::column(m_body, 8, {0, 4, 0, 4});

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *title = new QLabel(L10n::t("Show day"));
    title->setFont(Fs::headline());
    head->addWidget(title);
    head->addWidget(new RBPill(L10n::t("Today"), RBTone::Accent, QString(), RBPill::Style::Solid));
    head->addStretch(1);
    column->addLayout(head);

    for (const Row &row : m_rows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(12);
        auto *time = new QLabel(row.first);
        time->setFont(Fs::time());
        time->setMinimumWidth(timeColumnWidth(s));
        line->addWidget(time);
        auto *label = new QLabel(L10n::t(row.second));
        label->setFont(Fs::system(labelSize(s), QFont::Medium));
        line->addWidget(label);
        line->addStretch(1);
        column->addLayout(line);
        m_times << time;
        m_labels << label;
    }
    m_column->addWidget(m_body);
}
