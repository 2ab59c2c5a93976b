#include "files/views/FilesPickers.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AudiencePicker.h"
#include "design/SheetFrame.h"
#include "plan/PlanDayLabel.h"

#include <QtCore/QSet>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>

FilesDayPicker::FilesDayPicker(AppStore &store, QWidget *parent) : QComboBox(parent)
{
    // A year-long tour has hundreds of days: their labels are made with one look at each day
    // (not a walk over the list per day), and the rows go into the picker's model at once.
    const QList<DaySummary> days = store.days();
    QList<QStandardItem *> items;
    items.reserve(days.size() + 1);
    const auto item = [](const QString &text, const QString &value) {
        auto *row = new QStandardItem(text);
        row->setData(value, Qt::UserRole);
        return row;
    };
    items.append(item(L10n::t("Whole tour"), QString()));
    QSet<QString> labelled;
    for (const DaySummary &day : days) {
        // The label of a date the list holds twice is its first entry's, as a walk finds it.
        const bool first = !labelled.contains(day.date);
        labelled.insert(day.date);
        items.append(item(first ? planDayLabel(day.date, &day) : planDayLabel(day.date, days), day.date));
    }
    auto *rows = qobject_cast<QStandardItemModel *>(model());
    if (rows) {
        rows->invisibleRootItem()->appendRows(items);
    } else {
        for (QStandardItem *row : std::as_const(items)) {
            addItem(row->text(), row->data(Qt::UserRole));
            delete row;
        }
    }
    // The picker is as wide as the sheet's field, not as its longest day: measuring every one
    // of a long tour's labels for its width (for its hint and again for its least hint) cost
    // more than the rest of the edit sheet. The field takes the form's width, which holds a
    // day's label.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(minimumLetters);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit dayChanged(day()); });
}

QString FilesDayPicker::day() const
{
    return currentData().toString();
}

void FilesDayPicker::setDay(const QString &day)
{
    int index = findData(day);
    if (index < 0) {
        addItem(day, day);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

FilesChoicePicker::FilesChoicePicker(const QList<PlanKeyLabel> &choices, const PlanKeyLabel &fallback, QWidget *parent)
    : QComboBox(parent)
{
    const QList<PlanKeyLabel> shown = choices.isEmpty() ? QList<PlanKeyLabel>{fallback} : choices;
    for (const PlanKeyLabel &choice : shown)
        addItem(L10n::t(choice.label), choice.key);
    m_value = fallback.key;
    setValue(m_value);
    connect(this, &QComboBox::activated, this, [this](int index) { m_value = itemData(index).toString(); });
}

void FilesChoicePicker::setValue(const QString &value)
{
    m_value = value;
    setCurrentIndex(findData(value)); // -1 shows no choice; the value stays
}

FilesKindPickers FilesKindPickers::add(QFormLayout *form, const std::optional<FilesListing> &listing)
{
    FilesKindPickers pickers{
        new FilesChoicePicker(listing ? listing->kinds : QList<PlanKeyLabel>{},
                              PlanKeyLabel{QStringLiteral("other"), QStringLiteral("Other"), std::nullopt}),
        new FilesChoicePicker(listing ? listing->statuses : QList<PlanKeyLabel>{},
                              PlanKeyLabel{QStringLiteral("none"), QStringLiteral("No status"), std::nullopt}),
        nullptr,
        nullptr,
    };
    form->addRow(L10n::t("Type"), pickers.kind);
    form->addRow(L10n::t("Status"), pickers.status);
    pickers.audience = new AudiencePicker;
    QObject::connect(pickers.audience, &AudiencePicker::selectionChanged, pickers.audience, &AudiencePicker::setSelection);
    SheetFrame::addWide(form, pickers.audience); // in its place before it may show
    pickers.restricted = SheetFrame::addCheck(form, L10n::t("Only people chosen above (private)"));
    return pickers;
}
