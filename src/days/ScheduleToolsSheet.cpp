/*
 * Copies a schedule from a template or a day onto chosen days, and saves or deletes templates. The
 * choice is held in m_source ("tpl:" plus an id, or "day:" plus a date), the date set m_targets
 * and m_replace, and refresh() redraws the widgets from this state after a change. start() loads
 * the shared options and proposes a source. apply(), saveTemplate() and deleteTemplate() each send
 * one request and reload the options after success; because the sheet can close during any wait,
 * they check a QPointer before touching it again.
 */
#include "days/ScheduleToolsSheet.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/DayEditModel.h"
#include "core/DayEditPaths.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/RBText.h"
#include "design/Fs.h"
#include "design/RBButtonStyle.h"
#include "design/RBInlineMessage.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTimer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

ScheduleToolsSheet::ScheduleToolsSheet(AppStore &store, QWidget *parent) : RBFirstShow<QDialog>(parent), m_store(store)
{
    m_frame = new SheetFrame(this, L10n::t("Templates & copy days"), L10n::t("Apply"));
    m_frame->setOnSave([this] { apply(); });

    // Copy from.
    QFormLayout *from = m_frame->form();
    auto *heading = RBWidgets::textLabel(L10n::t("Copy from"), false);
    heading->setFont(Fs::headline());
    from->addRow(heading);
    m_sourcePicker = new QComboBox;
    m_sourcePicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_sourcePicker->setMinimumContentsLength(12);
    from->addRow(L10n::t("Source"), m_sourcePicker);
    // activated fires only for a choice by the user, so rebuildSources() and refresh() can change
    // the picker's index without overwriting m_source.
    connect(m_sourcePicker, &QComboBox::activated, this,
            [this](int index) { setSource(m_sourcePicker->itemData(index).toString()); });
    m_preview = new QWidget;
    m_previewLines = RBBox::column(m_preview, 2);
    from->addRow(m_preview);
    m_deleteTemplate = SheetFrame::formButton(L10n::t("Delete template"));
    RBButtonStyle::setRole(m_deleteTemplate, RBButtonStyle::Role::Destructive);
    from->addRow(m_deleteTemplate);
    connect(m_deleteTemplate, &QPushButton::clicked, this, [this] {
        if (auto tpl = chosenTemplate())
            deleteTemplate(tpl->id);
    });

    // Onto these days.
    QFormLayout *onto = m_frame->addSection(L10n::t("Onto these days"));
    auto *buttons = new QWidget;
    auto *buttonRow = RBBox::row(buttons);
    m_allShows = SheetFrame::formButton(L10n::t("All show days"));
    m_none = SheetFrame::formButton(L10n::t("None"));
    buttonRow->addWidget(m_allShows);
    buttonRow->addWidget(m_none);
    buttonRow->addStretch(1);
    onto->addRow(buttons);
    connect(m_allShows, &QPushButton::clicked, this, &ScheduleToolsSheet::selectAllShowDays);
    connect(m_none, &QPushButton::clicked, this, &ScheduleToolsSheet::selectNone);
    auto *scroll = new QScrollArea;
    // The fixed height makes the list of days scroll, so a long tour does not stretch the sheet.
    scroll->setFixedHeight(160);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_targetGrid = new QWidget;
    m_targetLayout = new QGridLayout(m_targetGrid);
    m_targetLayout->setContentsMargins(0, 0, 0, 0);
    m_targetLayout->setVerticalSpacing(4);
    m_targetLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(m_targetGrid);
    onto->addRow(scroll);
    m_add = new QRadioButton(L10n::t("Add (skip duplicates)"));
    m_replaceChoice = new QRadioButton(L10n::t("Replace the day's schedule"));
    auto *mode = new QButtonGroup(this);
    mode->addButton(m_add);
    mode->addButton(m_replaceChoice);
    m_add->setChecked(true);
    auto *modes = new QWidget;
    auto *modeColumn = RBBox::column(modes);
    modeColumn->addWidget(m_add);
    modeColumn->addWidget(m_replaceChoice);
    onto->addRow(L10n::t("Mode"), modes);
    // One connection is enough for both modes: the group is exclusive, so choosing m_add switches
    // this button off and sets m_replace to false.
    connect(m_replaceChoice, &QRadioButton::toggled, this, [this](bool on) { m_replace = on; });

    // Save this day as template.
    QFormLayout *save = m_frame->addSection(L10n::t("Save this day as template"));
    auto *saveRow = new QWidget;
    auto *saveLayout = RBBox::row(saveRow);
    m_tplName = new QLineEdit;
    m_tplName->setPlaceholderText(L10n::t("Template name"));
    m_tplName->setAccessibleName(L10n::t("Template name"));
    m_saveTemplate = SheetFrame::formButton(L10n::t("Save"));
    saveLayout->addWidget(m_tplName, 1);
    saveLayout->addWidget(m_saveTemplate);
    save->addRow(saveRow);
    connect(m_tplName, &QLineEdit::textChanged, this, &ScheduleToolsSheet::refresh);
    connect(m_saveTemplate, &QPushButton::clicked, this, [this] { saveTemplate(); });

    m_doneLine = new RBInlineMessage(QString(), RBTone::Accent);
    m_doneLine->symbolView()->hide();
    m_frame->addSection(QString())->addRow(m_doneLine);

    connect(&DayEditModel::shared(), &DayEditModel::changed, this, [this] {
        rebuildSources();
        refresh();
    });
    // Both lists are built from the store's days, so both are made anew here, while a change of
    // the options above affects only the sources.
    connect(&store, &AppStore::daysChanged, this, [this] {
        rebuildSources();
        rebuildTargets();
        refresh();
    });
    // refresh() comes last because it selects among the picker's entries and ticks the boxes that
    // the two rebuilds create.
    rebuildSources();
    rebuildTargets();
    refresh();
}

QString ScheduleToolsSheet::dateText(const QString &date)
{
    // Only the first ten characters are read, the length of a date like 2025-06-06, and commas are
    // dropped: "Fri, 6 Jun" would become "Fri 6 Jun".
    return DayFormat::shortText(date.left(10)).remove(QLatin1Char(','));
}

QString ScheduleToolsSheet::dayLabel(const DaySummary &day) const
{
    const auto &options = DayEditModel::shared().options();
    // The first value that is present wins: place, then city, then type. A place that is present
    // but empty still counts and leaves the name empty.
    const QString name = day.place.value_or(day.city.value_or(day.type.value_or(QString())));
    // Until the options have loaded, the count is 0.
    const int count = options ? options->count(day.date) : 0;
    return dateText(day.date) + QStringLiteral(" · ") + name + QStringLiteral(" (") + QString::number(count)
           + QLatin1Char(')');
}

QString ScheduleToolsSheet::templateLabel(const ScheduleTemplate &tpl)
{
    return L10n::t("Template") + QStringLiteral(": ") + tpl.name + QStringLiteral(" (") + QString::number(tpl.count())
           + QLatin1Char(')');
}

QString ScheduleToolsSheet::doneText(int items, int days)
{
    // No items is handled first, whatever the number of days. The remaining cases have a text
    // each, so that a translation can word singular and plural on its own.
    if (items == 0)
        return L10n::t("Nothing new: these days already have the same times.");
    // Puts each number in place of the first "%d" still left, so 3 items and 2 days give "Done: 3
    // items on 2 days." A translation has to name the items before the days, or the numbers change
    // places.
    auto fill = [](QString text, std::initializer_list<int> numbers) {
        for (int n : numbers) {
            const qsizetype at = text.indexOf(QLatin1String("%d"));
            if (at >= 0)
                text.replace(at, 2, QString::number(n));
        }
        return text;
    };
    if (items == 1)
        return days == 1 ? L10n::t("Done: 1 item on 1 day.") : fill(L10n::t("Done: 1 item on %d days."), {days});
    if (days == 1)
        return fill(L10n::t("Done: %d items on 1 day."), {items});
    return fill(L10n::t("Done: %d items on %d days."), {items, days});
}

std::optional<ScheduleTemplate> ScheduleToolsSheet::chosenTemplate() const
{
    const auto &options = DayEditModel::shared().options();
    // There is no template to return while a day is the source, or before options with templates
    // have loaded.
    if (!m_source.startsWith(QLatin1String("tpl:")) || !options || !options->templates)
        return std::nullopt;
    for (const ScheduleTemplate &tpl : *options->templates) {
        if (QStringLiteral("tpl:") + tpl.id == m_source)
            return tpl;
    }
    return std::nullopt;
}

// Drops a new source day from the targets, as the counterpart to setTarget(), which refuses to
// tick it. The prefix "day:" has four characters, so mid(4) of "day:2025-06-06" leaves
// "2025-06-06".
void ScheduleToolsSheet::setSource(const QString &source)
{
    m_source = source;
    // A day never goes onto itself.
    if (source.startsWith(QLatin1String("day:")))
        m_targets.remove(source.mid(4));
    refresh();
}

void ScheduleToolsSheet::setTarget(const QString &date, bool on)
{
    // refresh() disables the box of the source day, so this check matters for calls that do not
    // come from a click.
    if (on && m_source == QStringLiteral("day:") + date)
        return;
    if (on)
        m_targets.insert(date);
    else
        m_targets.remove(date);
    refresh();
}

void ScheduleToolsSheet::selectAllShowDays()
{
    // Earlier ticks are replaced, not added to.
    m_targets.clear();
    for (const DaySummary &day : m_store.days()) {
        // The type is matched in lower case and in part, so "Festival day" counts as a show day
        // and "Travel" does not. A day without a type is left out.
        const QString type = day.type.value_or(QString()).toLower();
        if ((type.contains(QLatin1String("show")) || type.contains(QLatin1String("festival")))
            && QStringLiteral("day:") + day.date != m_source)
            m_targets.insert(day.date);
    }
    refresh();
}

void ScheduleToolsSheet::selectNone()
{
    m_targets.clear();
    refresh();
}

QJsonObject ScheduleToolsSheet::applyPayload() const
{
    QStringList targets(m_targets.begin(), m_targets.end());
    // A set has no fixed order; sorting makes the same choice give the same request.
    std::sort(targets.begin(), targets.end());
    return {{QStringLiteral("source"), m_source},
            {QStringLiteral("targets"), QJsonArray::fromStringList(targets)},
            {QStringLiteral("mode"), m_replace ? QStringLiteral("replace") : QStringLiteral("add")}};
}

// Clearing the picker loses its current entry, so callers run refresh() afterwards to select
// m_source again.
void ScheduleToolsSheet::rebuildSources()
{
    const auto &options = DayEditModel::shared().options();
    m_sourcePicker->clear();
    // The entry with empty data stands for "no source" and matches an empty m_source.
    m_sourcePicker->addItem(QStringLiteral("–"), QString());
    if (options && options->templates) {
        for (const ScheduleTemplate &tpl : *options->templates)
            m_sourcePicker->addItem(templateLabel(tpl), QStringLiteral("tpl:") + tpl.id);
    }
    for (const DaySummary &day : m_store.days()) {
        // A day without items has nothing to copy and is not offered; before the options load,
        // this leaves out every day.
        if (options && options->count(day.date) > 0)
            m_sourcePicker->addItem(dayLabel(day), QStringLiteral("day:") + day.date);
    }
}

// Makes one box per day. The new boxes start unticked and enabled, so refresh() has to follow to
// show m_targets and block the source day.
void ScheduleToolsSheet::rebuildTargets()
{
    qDeleteAll(m_targetBoxes);
    m_targetBoxes.clear();
    // A width of 624 gives 528 / 150, so 3 columns. The minimum of 1 keeps the division by columns
    // below from dividing by zero on a narrow sheet.
    const int columns = qMax(1, (SheetFrame::sheetWidth() - 96) / 150);
    int i = 0;
    for (const DaySummary &day : m_store.days()) {
        QString label = dateText(day.date);
        if (day.city)
            label += QStringLiteral(" · ") + *day.city;
        auto *box = new QCheckBox(RBText::literal(label), m_targetGrid);
        box->setObjectName(QStringLiteral("target-") + day.date);
        const QString date = day.date;
        // clicked is not emitted by setChecked(), so refresh() can tick boxes without calling back
        // into setTarget().
        connect(box, &QCheckBox::clicked, this, [this, date](bool on) { setTarget(date, on); });
        // Fills row by row: with 3 columns the fifth box, i = 4, lands in row 1, column 1.
        m_targetLayout->addWidget(box, i / columns, i % columns);
        m_targetBoxes.insert(day.date, box);
        ++i;
    }
}

QCheckBox *ScheduleToolsSheet::targetBox(const QString &date) const
{
    // Gives a null pointer for a date that has no box.
    return m_targetBoxes.value(date);
}

void ScheduleToolsSheet::refresh()
{
    // findData() gives -1 for a source that is not in the list; qMax turns that into 0, the dash
    // entry.
    m_sourcePicker->setCurrentIndex(qMax(0, m_sourcePicker->findData(m_source)));

    // takeAt() only detaches the item from the layout, so the label and the item are both deleted
    // here.
    while (QLayoutItem *item = m_previewLines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::optional<ScheduleTemplate> tpl = chosenTemplate();
    if (tpl && tpl->items) {
        for (const ScheduleTemplate::Item &item : *tpl->items) {
            QStringList times;
            if (item.start)
                times.append(*item.start);
            if (item.end)
                times.append(*item.end);
            // Start 09:00 and end 10:00 read "09:00–10:00"; if only one is set it stands alone,
            // without a dash.
            auto *line = RBWidgets::textLabel(times.join(QStringLiteral("–")) + QStringLiteral("  ") + item.name, false);
            QFont font = Fs::callout();
            font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
            line->setFont(font);
            m_previewLines->addWidget(line);
        }
    }
    m_frame->form()->setRowVisible(m_preview, tpl.has_value());
    // Deleting is offered only when mayManage is present and true.
    m_frame->form()->setRowVisible(m_deleteTemplate, tpl && tpl->mayManage.value_or(false));

    for (auto it = m_targetBoxes.cbegin(); it != m_targetBoxes.cend(); ++it) {
        it.value()->setChecked(m_targets.contains(it.key()));
        it.value()->setEnabled(m_source != QStringLiteral("day:") + it.key());
    }
    m_saveTemplate->setEnabled(!m_busy && !DayEditPaths::blankTrimmed(m_tplName->text()).isEmpty());
    m_doneLine->setVisible(m_done.has_value());
    if (m_done)
        m_doneLine->setText(*m_done);
    m_frame->setCanSave(!m_source.isEmpty() && !m_targets.isEmpty());
}

void ScheduleToolsSheet::setBusy(bool busy)
{
    // m_busy is set before refresh(), which reads it to switch the button that saves a template.
    m_busy = busy;
    m_frame->setBusy(busy);
    refresh();
}

QCoro::Task<> ScheduleToolsSheet::start()
{
    QPointer<ScheduleToolsSheet> self = this;
    AppStore &store = m_store;
    co_await DayEditModel::shared().load(store, true);
    if (!self)
        co_return;
    // A source the user picked during the load is kept. Otherwise the open day is proposed if it
    // has items, and failing that the first template, with the open day as its target.
    if (m_source.isEmpty()) {
        const QString d = store.selectedDate().value_or(QString());
        const auto &options = DayEditModel::shared().options();
        if (options && options->count(d) > 0) {
            m_source = QStringLiteral("day:") + d;
        } else if (options && options->templates && !options->templates->isEmpty()) {
            m_source = QStringLiteral("tpl:") + options->templates->first().id;
            if (m_targets.isEmpty()) // days the user already ticked stay ticked
                m_targets = {d};
        }
    }
    rebuildSources();
    refresh();
    // Set before the signal, so a slot of started() already finds it true.
    m_startedDone = true;
    emit started();
}

QCoro::Task<> ScheduleToolsSheet::apply()
{
    AppStore &store = m_store;
    if (!store.selectedTourID() || m_busy || m_source.isEmpty() || m_targets.isEmpty())
        co_return;
    QPointer<ScheduleToolsSheet> self = this;
    const QString path = DayEditPaths::day(*store.selectedTourID(), store.selectedDate().value_or(QString()),
                                           QStringLiteral("/schedule/apply"));
    const QString method = QStringLiteral("POST");
    // The body is built before the wait, so changes made in the sheet meanwhile do not alter the
    // request.
    const QJsonObject body = applyPayload();
    m_frame->setError(std::nullopt);
    setBusy(true);
    QByteArray answer;
    std::optional<QString> failure;
    try {
        answer = co_await store.send(path, method, body);
    } catch (const std::exception &e) {
        failure = describeError(e);
    }
    if (failure) {
        if (self) {
            m_frame->setError(failure);
            setBusy(false);
        }
        co_return;
    }
    const QJsonObject counts = QJsonDocument::fromJson(answer).object();
    auto number = [&counts](const char *key) {
        // A count that is missing or not a number is read as 0.
        const QJsonValue v = counts.value(QLatin1String(key));
        return v.isDouble() ? int(v.toDouble()) : 0;
    };
    const int items = number("items");
    const int days = number("days");
    // The days have changed on the service, so the day and the options are reloaded even if the
    // sheet has closed meanwhile. That is why the store is watched here and not the sheet.
    QPointer<AppStore> alive = &store;
    co_await store.loadDay();
    if (alive)
        co_await DayEditModel::shared().load(store, true);
    if (!self)
        co_return;
    m_done = doneText(items, days);
    // With nothing added the sheet stays open and usable, so the user can read why and choose
    // again.
    if (items == 0) {
        setBusy(false);
        co_return;
    }
    refresh();
    // The sheet stays busy during the pause, which leaves time to read the result and stops a
    // second apply(). With this as context, the timer does nothing once the sheet is destroyed.
    QTimer::singleShot(closePauseMs, this, [this] {
        m_frame->dismiss();
        setBusy(false);
    });
}

QCoro::Task<> ScheduleToolsSheet::saveTemplate()
{
    AppStore &store = m_store;
    if (!store.selectedTourID() || m_busy || DayEditPaths::blankTrimmed(m_tplName->text()).isEmpty())
        co_return;
    QPointer<ScheduleToolsSheet> self = this;
    const QString path = DayEditPaths::day(*store.selectedTourID(), store.selectedDate().value_or(QString()),
                                           QStringLiteral("/schedule/template"));
    const QString method = QStringLiteral("POST");
    const QJsonObject body{{QStringLiteral("name"), m_tplName->text()}};
    setBusy(true);
    // trySend() hands back an error text, so no try block is needed here as it is around send() in
    // apply().
    const std::optional<QString> error = co_await store.trySend(path, method, body);
    if (error) {
        if (self) {
            m_frame->setError(error);
            setBusy(false);
        }
        co_return;
    }
    if (self) {
        m_done = L10n::t("Template saved.");
        // Clearing the name emits textChanged and so runs refresh(), which shows the m_done text
        // set just before.
        m_tplName->clear();
    }
    co_await DayEditModel::shared().load(store, true);
    if (!self)
        co_return;
    // The sheet stays busy until the options are reloaded, so no second template can be saved
    // before that.
    setBusy(false);
}

QCoro::Task<> ScheduleToolsSheet::deleteTemplate(QString templateID)
{
    AppStore &store = m_store;
    if (!store.selectedTourID())
        co_return;
    QPointer<ScheduleToolsSheet> self = this;
    const QString path = DayEditPaths::item(*store.selectedTourID(), QStringLiteral("templates"), templateID);
    const QString method = QStringLiteral("DELETE");
    const std::optional<QString> error = co_await store.trySend(path, method);
    if (error) {
        if (self)
            m_frame->setError(error);
        co_return;
    }
    if (self) {
        // The deleted template was the chosen source. Without a source, refresh() hides the
        // preview and the delete button and disables Apply.
        m_source.clear();
        refresh();
    }
    // Reloads the options even if the sheet has closed, as the template is gone from the service.
    co_await DayEditModel::shared().load(store, true);
}
