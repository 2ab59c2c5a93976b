/*
 * Builds the scrolling frame of a money page and keeps list pages in step with MoneyModel. The
 * MoneyPage constructor stacks header, intro and content in one column, limits that column's width
 * and places it on a canvas inside the scroll area. MoneyListPage listens for the model's change
 * signal, compares the followed revision with the one it last showed, and then either lets the
 * subclass adjust the page in place or swaps in a newly built one. The first page appears when the
 * subclass calls rebuild().
 */
#include "money/views/MoneyPage.h"

#include "money/MoneyModel.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBKeepPlace.h"
#include "design/RBLoading.h"
#include "design/RBPageHeader.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

MoneyPage::MoneyPage(const QString &title, std::optional<QString> subtitle, std::optional<QString> intro, bool wide,
                     QWidget *content, QWidget *accessory, QWidget *parent)
    : QScrollArea(parent), m_content(content)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *column = new QWidget;
    auto *layout = RBBox::column(column, 16);
    auto *head = new QVBoxLayout;
    head->setSpacing(8);
    m_header = new RBPageHeader(title, subtitle, QString(), accessory);
    head->addWidget(m_header);
    if (intro && !intro->isEmpty()) {
        m_intro = RBWidgets::textLabel(*intro, true);
        m_intro->setFont(Fs::callout());
        RBWidgets::setForeground(m_intro, RB::secondaryLabel());
        head->addWidget(m_intro);
    }
    layout->addLayout(head);
    layout->addWidget(content);
    layout->addStretch(1);

    auto *canvas = new QWidget;
    rbCanvas(canvas);
    auto *outer = new QVBoxLayout(canvas);
    outer->setContentsMargins(24, 20, 24, 24);
    outer->addWidget(new RBReadableColumn(column, columnWidth(wide)));
    setWidget(canvas);
}

int MoneyPage::columnWidth(bool wide)
{
    const double scale = Fs::textScale();
    // The base grows with the text but does not fall below 760, while the extra follows the scale
    // both ways: scale 0.5 gives 760 + 40 = 800 for a normal page. A scale of zero or less means
    // unset and takes the fixed figures, 874 + 80 × 1.15 = 966.
    const int base = scale > 0 ? Fs::round(760 * std::max(scale, 1.0)) : 874;
    const int extra = Fs::round((wide ? 240 : 80) * (scale > 0 ? scale : 1.15));
    return base + extra;
}

QLabel *moneyColHead(const QString &title, bool trailing)
{
    QLabel *label = RBWidgets::textLabel(L10n::t(title), false);
    label->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
    RBWidgets::setForeground(label, RB::secondaryLabel());
    label->setAlignment((trailing ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return label;
}

QWidget *moneyPageContent(QVBoxLayout **layout)
{
    auto *content = new QWidget;
    *layout = new QVBoxLayout(content);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(16);
    return content;
}

QWidget *moneyPageLoading(const QString &text)
{
    auto *loading = new RBLoading(text);
    loading->setMinimumHeight(Fs::scaled(160));
    return loading;
}

MoneyPage *moneyBudgetPage(const QString &title, const QString &intro,
                           const std::function<void(QVBoxLayout *, const MoneyBudget &)> &fill)
{
    QVBoxLayout *layout = nullptr;
    QWidget *content = moneyPageContent(&layout);
    if (const std::optional<MoneyBudget> &budget = MoneyModel::shared().budget())
        fill(layout, *budget);
    else
        layout->addWidget(moneyPageLoading(L10n::t("Loading budget…")));
    layout->addStretch(1);
    return new MoneyPage(title, std::nullopt, intro, false, content);
}

MoneyListPage::MoneyListPage(QWidget *parent) : QWidget(parent)
{
    RBBox::column(this);
    connect(&MoneyModel::shared(), &MoneyModel::changed, this, [this] {
        const int revision = followedRevision();
        if (revision == m_revision)
            return;
        // The revision is stored here when the in-place update succeeds; rebuild() stores it
        // itself. Before the first page there is nothing to adjust, so followInPlace() is not
        // asked.
        if (m_page && followInPlace())
            m_revision = revision;
        else
            rebuild();
    });
}

int MoneyListPage::followedRevision() const
{
    return MoneyModel::shared().listRevision();
}

void MoneyListPage::rebuild()
{
    // Reading the revision before build() means a model change during the build still counts as
    // new afterwards. Both calls are virtual and build() is pure here, so rebuild() cannot run
    // from this class's own constructor.
    m_revision = followedRevision();
    MoneyPage *page = build();
    if (m_page) {
        RBKeepPlace::carryScroll(m_page, page); // a changed record shows where the reader was
        layout()->replaceWidget(m_page, page);
        // Deletion waits for the event loop, because the change that led here may have started in
        // a widget of the old page.
        m_page->deleteLater();
    } else {
        layout()->addWidget(page);
    }
    m_page = page;
}
