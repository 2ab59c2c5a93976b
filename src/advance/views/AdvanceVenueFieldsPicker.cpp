/*
 * Builds a row with a switch for each listed section, plus a grid of field checkboxes for an
 * opened one, and keeps both in step with the model. Clicks on the switches, boxes and header
 * links only write to the model; its changed signal runs refresh, which works out counts and
 * checks from the draft of hidden keys. When the sections differ from those last built, refresh
 * hands over to rebuild, which replaces only the blocks that differ and then calls refresh to fill
 * them in. Opening or closing a section goes straight to rebuild.
 */
#include "advance/views/AdvanceVenueFieldsPicker.h"

#include "advance/AdvanceModel.h"
#include "advance/views/AdvanceUi.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBIconLabel.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBTabOrder.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {

// The rounded quiet fill behind the section list.
QPushButton *linkButton(const QString &title)
{
    auto *button = new QPushButton(title);
    button->setFont(Fs::caption());
    RBLinkButtonStyle::shared()->apply(button);
    return button;
}

QStringList inputKeys(const AdvanceSection &section)
{
    // The keys keep the section's field order. An empty result is what keeps a section out of the
    // picker.
    QStringList keys;
    for (const AdvanceField &field : section.fields) {
        if (field.isInput())
            keys.append(field.key);
    }
    return keys;
}

} // namespace

AdvanceVenueFieldsPicker::AdvanceVenueFieldsPicker(AdvanceModel &model, QWidget *parent)
    : QWidget(parent), m_model(model)
{
    auto *column = RBBox::column(this, 4);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    m_count = DayUi::label(QString(), Fs::caption(), DayUi::Tone::Secondary, true);
    m_warning = new RBIconLabel(L10n::t("Switch on at least one field for the venue."),
                                QStringLiteral("exclamationmark.triangle"), RBTone::Warning);
    m_warning->setFont(Fs::caption());
    m_all = linkButton(L10n::t("All"));
    m_none = linkButton(L10n::t("None"));
    auto *dot = DayUi::label(QStringLiteral("·"), Fs::caption());
    RBWidgets::setForeground(dot, RB::tertiaryLabel());
    // The count and the warning share this place with equal stretch; refresh shows one and hides
    // the other.
    header->addWidget(m_count, 1);
    header->addWidget(m_warning, 1);
    header->addSpacing(8);
    header->addWidget(m_all);
    header->addWidget(dot);
    header->addWidget(m_none);
    column->addLayout(header);
    connect(m_all, &QPushButton::clicked, this, [this] { m_model.setAllVenueFields(true); });
    connect(m_none, &QPushButton::clicked, this, [this] { m_model.setAllVenueFields(false); });

    m_list = new AdvanceUi::FillPanel;
    m_listLayout = RBBox::column(m_list, 0, {8, 0, 8, 0});
    column->addWidget(m_list);

    connect(&m_model, &AdvanceModel::changed, this, &AdvanceVenueFieldsPicker::refresh);
    refresh();
}

QList<AdvanceSection> AdvanceVenueFieldsPicker::sections() const
{
    QList<AdvanceSection> out;
    if (!m_model.sheet())
        return out;
    for (const AdvanceSection &section : m_model.sheet()->sections) {
        if (!inputKeys(section).isEmpty())
            out.append(section);
    }
    return out;
}

void AdvanceVenueFieldsPicker::toggle(const QString &section)
{
    // Open sections are remembered by key, apart from their blocks, so a section stays open when a
    // data change has its block built again.
    if (m_open.contains(section))
        m_open.remove(section);
    else
        m_open.insert(section);
    // Called directly because the model's sections are unchanged here, so refresh would find
    // nothing to rebuild.
    rebuild();
}

QWidget *AdvanceVenueFieldsPicker::buildBlock(const AdvanceSection &section)
{
    const QStringList keys = inputKeys(section);
    auto *block = new QWidget;
    auto *blockColumn = RBBox::column(block, 4, {0, 6, 0, 6});
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *sw = new QCheckBox(RBText::literal(L10n::t(section.title)));
    sw->setFont(Fs::callout());
    // The switch sets the whole section at once. With 2 of 5 fields shown it is checked, so a
    // click unchecks it and passes false for all 5 keys. The keys are copied into the handler,
    // which therefore relies on a changed section getting a new block.
    connect(sw, &QCheckBox::clicked, this, [this, keys](bool on) { m_model.setVenueFields(keys, on); });
    auto *count = new QToolButton;
    count->setAutoRaise(true);
    count->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    count->setLayoutDirection(Qt::RightToLeft); // the chevron after the count
    count->setFont(Fs::caption());
    count->setToolTip(L10n::t("Choose single fields"));
    count->setAccessibleName(L10n::t("Choose single fields") + QStringLiteral(": ") + L10n::t(section.title));
    // The chevron is chosen only here, which is one reason why a block is built again when its
    // section opens or closes.
    count->setIcon(RBSymbol::icon(m_open.contains(section.key) ? QStringLiteral("chevron.down")
                                                                : QStringLiteral("chevron.right"),
                                  RB::secondaryLabel()));
    RBWidgets::setForeground(count, RB::secondaryLabel());
    const QString key = section.key;
    connect(count, &QToolButton::clicked, this, [this, key] { toggle(key); });
    row->addWidget(sw, 1);
    row->addSpacing(8);
    row->addWidget(count);
    blockColumn->addLayout(row);
    m_switches.insert(section.key, sw);
    m_toggles.insert(section.key, count);
    // A closed section has no field boxes, so looking one up by key gives null.
    if (m_open.contains(section.key)) {
        auto *grid = new QGridLayout;
        grid->setContentsMargins(16, 0, 0, 4);
        grid->setVerticalSpacing(4);
        // As many columns as fit the picker's width at the time of building: at 400 wide with a
        // scaled column of 180, two. The inner maximum prevents a division by zero, the outer one
        // keeps at least one column for a width that is still too small.
        const int columns = std::max(1, width() / std::max(1, Fs::scaled(180, 207)));
        int n = 0;
        for (const AdvanceField &field : section.fields) {
            if (!field.isInput())
                continue;
            auto *box = new QCheckBox(RBText::literal(L10n::t(field.label)));
            box->setFont(Fs::callout());
            const QString fieldKey = field.key;
            connect(box, &QCheckBox::clicked, this, [this, fieldKey](bool on) { m_model.setVenueField(fieldKey, on); });
            // The position counts input fields only, so skipped fields leave no gaps: with two
            // columns, n = 3 lands in row 1, column 1.
            grid->addWidget(box, n / columns, n % columns, Qt::AlignLeft);
            m_boxes.insert(field.key, box);
            ++n;
        }
        blockColumn->addLayout(grid);
    }
    return block;
}

void AdvanceVenueFieldsPicker::rebuild()
{
    // A section that shows the same keeps its block; a changed, opened or closed one is built
    // again at its place.
    const QList<AdvanceSection> now = sections();
    QHash<QString, Block> kept;
    for (const AdvanceSection &section : now) {
        const auto it = m_blocks.constFind(section.key);
        if (it != m_blocks.cend() && it->section == section && it->open == m_open.contains(section.key))
            kept.insert(section.key, *it);
    }
    for (const Block &block : std::as_const(m_blocks)) {
        // A key that was not kept yields a default Block with a null widget, which never equals a
        // built one, so that block goes.
        if (kept.value(block.section.key).widget == block.widget)
            continue;
        // Old entries must go before new blocks are built: those register under the same keys, and
        // forgetting later would drop the new controls.
        forget(block.section);
        // The click that led here may come from a button inside this very block, so the block must
        // outlive the handler; retire puts off the deletion.
        RBWidgets::retire(block.widget);
    }
    m_blocks = kept;
    QList<QWidget *> order;
    int made = 0;
    for (const AdvanceSection &section : now) {
        if (const auto it = m_blocks.constFind(section.key); it != m_blocks.cend()) {
            order.append(it->widget);
            continue;
        }
        QWidget *block = buildBlock(section);
        m_blocks.insert(section.key, Block{block, section, m_open.contains(section.key)});
        order.append(block);
        ++made;
    }
    RBWidgets::stackWithDividers(m_listLayout, order, m_lines, [] {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        RBWidgets::setForeground(line, RB::separator());
        return line;
    });
    if (made > 0 && made < order.size()) {
        // Blocks made now would be last in the Tab order: back behind the header's links and
        // the blocks above them.
        RBTabOrder::placeAfter(m_none, order);
    }
    // Must be set before refresh, which would otherwise see a difference again and call rebuild
    // without end.
    m_built = now;
    RBWidgets::setShown(m_list, !m_built.isEmpty());
    refresh();
}

// Takes the section as it was built, not as the model has it now, so boxes of fields since removed
// are dropped too.
void AdvanceVenueFieldsPicker::forget(const AdvanceSection &section)
{
    m_switches.remove(section.key);
    m_toggles.remove(section.key);
    for (const AdvanceField &field : section.fields)
        m_boxes.remove(field.key);
}

void AdvanceVenueFieldsPicker::refresh()
{
    if (sections() != m_built) {
        rebuild();
        return;
    }
    const QSet<QString> &hidden = m_model.venueHiddenDraft();
    const QList<AdvanceField> inputs = m_model.venueInputFields();
    // The draft lists what is hidden, so a key missing from it counts as shown.
    const auto shownOf = [&](const QStringList &keys) {
        return int(std::count_if(keys.cbegin(), keys.cend(), [&](const QString &k) { return !hidden.contains(k); }));
    };
    QStringList all;
    for (const AdvanceField &field : inputs)
        all.append(field.key);
    const int total = int(all.size());
    const int shown = shownOf(all);
    QString text = L10n::t("The venue sees {n} of {total} fields");
    text.replace(QStringLiteral("{n}"), QString::number(shown));
    text.replace(QStringLiteral("{total}"), QString::number(total));
    m_count->setText(text);
    RBWidgets::setShown(m_count, shown > 0);
    RBWidgets::setShown(m_warning, shown == 0);
    // With 5 of 5 shown only None can be clicked, with 0 of 5 only All. Without any input field
    // both are disabled and the warning shows.
    m_all->setEnabled(shown != total);
    m_none->setEnabled(shown != 0);
    for (const AdvanceSection &section : std::as_const(m_built)) {
        const QStringList keys = inputKeys(section);
        const int on = shownOf(keys);
        if (QCheckBox *sw = m_switches.value(section.key)) {
            const QSignalBlocker block(sw);
            // One shown field is enough to check the section: 1/5 is checked, 0/5 is not.
            sw->setChecked(on > 0);
        }
        if (QToolButton *count = m_toggles.value(section.key))
            count->setText(QStringLiteral("%1/%2").arg(on).arg(keys.size()));
        for (const QString &key : keys) {
            if (QCheckBox *box = m_boxes.value(key)) {
                // Signals are held back so that copying the draft into the box is not announced as
                // a change.
                const QSignalBlocker block(box);
                box->setChecked(!hidden.contains(key));
            }
        }
    }
}
