/*
 * Turns a ticket report into ticket counts in two steps within one sheet. First the pasted text or
 * a chosen file is sent to be read; showResult() then makes one editable row per show found, and
 * apply() sends the rows that are ticked and matched to a show. m_read tells which step the sheet
 * is in and so what the save button does, and refresh() works out from the fields, m_read and
 * m_busy whether saving is possible. Both requests use the base path taken when the sheet was
 * opened.
 */
#include "money/views/MoneyTicketImportSheet.h"

#include "design/RBBox.h"
#include "design/RBDateField.h"
#include "design/FileDialogs.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "money/views/MoneyEditor.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RBIconLabel.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

// Prepares one row of the answer for its fields. The label joins whichever of date, city and venue
// are present: without a date, "Köln" and "Palladium" give "Köln · Palladium", and with none of
// them it is a dash. The label uses row.date, while the match to a show uses row.day.
MoneyTicketImportSheet::Draft MoneyTicketImportSheet::draft(const MoneyTicketRow &row)
{
    // A missing number becomes an empty field and not "0", so the user can tell a figure that was
    // not found from a real zero.
    const auto number = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : QString(); };
    QStringList parts;
    if (row.date && !row.date->isEmpty())
        parts << MoneyFmt::day(*row.date);
    for (const std::optional<QString> &part : {row.city, row.venue}) {
        if (part && !part->isEmpty())
            parts << *part;
    }
    Draft d;
    // Just a proposal: a row without a day or a sold figure starts unticked. showResult() also
    // unticks it if the day matches none of the shows on offer.
    d.use = row.day.has_value() && row.sold.has_value();
    d.day = row.day.value_or(QString());
    d.label = parts.isEmpty() ? u"–"_s : parts.join(u" · "_s);
    d.sold = number(row.sold);
    d.comps = number(row.comps);
    d.gross = row.gross.value_or(QString());
    d.capacity = number(row.capacity);
    return d;
}

QString MoneyTicketImportSheet::showChoice(const MoneyTicketShow &show)
{
    return MoneyFmt::day(show.date) + u" · "_s + show.city.value_or(QString());
}

// Builds the first step. The base path is fixed here, so a later change of the selected tour does
// not redirect the sheet; if there is none, readReport() and apply() return without sending.
MoneyTicketImportSheet::MoneyTicketImportSheet(AppStore &store, QWidget *parent)
    : QDialog(parent), m_store(store), m_base(MoneyModel::base(store))
{
    m_frame = new SheetFrame(this, L10n::t("Read ticket report"), L10n::t("Read with AI"));
    QFormLayout *form = m_frame->form();
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(
        "Paste the report from the promoter or ticketing (mail text, CSV) or choose a file (PDF, screenshot, CSV, Excel). "
        "The AI finds date, city and the numbers for every show – you check them before anything is saved.")));
    m_text = SheetFrame::growingText(6, 14);
    form->addRow(L10n::t("Report text"), m_text);

    auto *files = new QWidget;
    auto *fileRow = RBBox::row(files);
    m_fileRow = new QWidget;
    auto *chosen = RBBox::row(m_fileRow);
    m_fileName = new QLabel;
    m_fileName->setTextFormat(Qt::PlainText); // a file name shows as it is named, markup and all
    auto *icon = new QLabel;
    icon->setPixmap(RBSymbol::icon(u"doc"_s).pixmap(16, 16));
    auto *remove = new QToolButton;
    remove->setIcon(RBSymbol::icon(u"xmark.circle"_s));
    remove->setAutoRaise(true);
    remove->setToolTip(L10n::t("Remove"));
    connect(remove, &QToolButton::clicked, this, [this] { setFile(std::nullopt); });
    chosen->addWidget(icon);
    chosen->addWidget(m_fileName);
    chosen->addWidget(remove);
    fileRow->addWidget(m_fileRow);
    fileRow->addStretch(1);
    QPushButton *choose = SheetFrame::formButton(L10n::t("Choose file…"));
    connect(choose, &QPushButton::clicked, this, [this] {
        FileDialogs::openFile(this, L10n::t("Choose file…"),
                              u"*.pdf *.png *.jpg *.jpeg *.heic *.gif *.webp *.csv *.txt *.xls *.xlsx *.ods *.numbers"_s, this,
                              [this](const QString &path) { chooseFile(path); });
    });
    fileRow->addWidget(choose);
    SheetFrame::addWide(form, files);
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t("The report goes to the AI only for this one reading.")));

    connect(m_text, &QPlainTextEdit::textChanged, this, &MoneyTicketImportSheet::refresh);
    // One button serves both steps. The handler looks at m_read at each click, so it needs no
    // reconnecting when showResult() moves the sheet on.
    m_frame->setOnSave([this] {
        if (m_read)
            apply();
        else
            readReport();
    });
    moneyWiden(this, m_frame);
    // Comes last because it needs the file row, the name label, the text field and the frame. It
    // hides the empty file row and, through refresh(), sets the save button for the empty sheet.
    setFile(std::nullopt);
}

// Returns whether the file was taken. On failure a message appears and a file chosen earlier stays
// in place; on success the old message is cleared and the new file replaces the earlier one.
bool MoneyTicketImportSheet::chooseFile(const QString &path)
{
    // A report that large is no report; it is refused before a byte of it is read.
    MoneyFilePicker::Failure failure{};
    const std::optional<MoneyFilePicker::Picked> picked = MoneyFilePicker::read(path, &failure);
    if (!picked) {
        m_frame->setError(failure == MoneyFilePicker::Failure::tooLarge
                              ? L10n::t("This file is larger than 25 MB. Choose a smaller one or paste the text.")
                              : L10n::t("This file could not be read."));
        return false;
    }
    m_frame->setError(std::nullopt);
    setFile(picked);
    return true;
}

// Choosing and removing a file both end here, so the stored file, the visible row and the save
// button cannot drift apart.
void MoneyTicketImportSheet::setFile(const std::optional<MoneyFilePicker::Picked> &file)
{
    m_file = file;
    m_fileRow->setVisible(file.has_value());
    m_fileName->setText(file ? file->name : QString());
    refresh();
}

// The text is sent even when empty, the file only if there is one. JSON cannot carry raw bytes, so
// the data goes as Base64, which turns every 3 bytes into 4 characters: a 3 MB file becomes about
// 4 MB of text. Base64 is pure ASCII, so the Latin-1 conversion loses nothing.
QJsonObject MoneyTicketImportSheet::readBody() const
{
    QJsonObject body{{u"text"_s, m_text->toPlainText()}};
    if (m_file)
        body.insert(u"file"_s, QJsonObject{{u"name"_s, m_file->name}, {u"data"_s, QString::fromLatin1(m_file->data.toBase64())}});
    return body;
}

// Collects the rows that are ticked and have a show; the rest are left out silently. The figures
// go as the text in the fields, without being parsed or checked here. The date and source fields
// exist only after showResult(), hence the null checks.
QJsonObject MoneyTicketImportSheet::applyBody() const
{
    QJsonArray rows;
    for (const Row &row : m_rows) {
        const QString day = row.day->currentData().toString();
        if (!row.use->isChecked() || day.isEmpty())
            continue;
        rows.append(QJsonObject{{u"day"_s, day},
                                {u"sold"_s, row.sold->text()},
                                {u"comps"_s, row.comps->text()},
                                {u"gross"_s, row.gross->text()},
                                {u"capacity"_s, row.capacity->text()}});
    }
    return {{u"counted_on"_s, m_countedOn ? m_countedOn->text() : QString()},
            {u"source"_s, m_source ? m_source->text() : QString()},
            {u"rows"_s, rows}};
}

void MoneyTicketImportSheet::setBusy(bool busy)
{
    // The flag has to be set before refresh(), which reads it to lock or release the save button.
    m_busy = busy;
    refresh();
    m_frame->spinner()->setVisible(busy);
}

// Recomputes the save button from scratch at each change. In the first step some text or a file is
// enough. In the second, one row that is ticked and has a show is enough: of three rows, one
// complete, one unticked and one without a show, the first alone enables saving. The show list of
// an unticked row stays usable, so a show can be picked before ticking.
void MoneyTicketImportSheet::refresh()
{
    bool canSave = false;
    if (m_read) {
        for (const Row &row : m_rows) {
            row.sold->setEnabled(row.use->isChecked());
            row.comps->setEnabled(row.use->isChecked());
            row.gross->setEnabled(row.use->isChecked());
            row.capacity->setEnabled(row.use->isChecked());
            canSave = canSave || (row.use->isChecked() && !row.day->currentData().toString().isEmpty());
        }
    } else {
        canSave = !m_text->toPlainText().isEmpty() || m_file.has_value();
    }
    // The sheet's own busy state: "Cancel" stays available while a request runs.
    m_frame->setCanSave(canSave && !m_busy);
}

QCoro::Task<> MoneyTicketImportSheet::readReport()
{
    // The busy check keeps a second click from starting another request while one is running.
    if (!m_base || m_busy)
        co_return;
    setBusy(true);
    QPointer<MoneyTicketImportSheet> self = this;
    AppStore &store = m_store;
    const AppStore::Written<MoneyTicketRead> written
        = co_await store.write<MoneyTicketRead>(*m_base + u"/tickets/read"_s, u"POST"_s, readBody());
    // The sheet can be closed during the wait; from here on its members may be used only if it
    // still exists.
    if (!self)
        co_return;
    // Released before the stale check, so that the sheet does not stay locked when the answer is
    // dropped. A stale answer changes nothing else and shows no message.
    setBusy(false);
    if (written.stale)
        co_return;
    // No result to read: the first step stays.
    m_frame->setError(written.happened() ? std::nullopt : written.error);
    if (written.value)
        showResult(*written.value);
}

// Builds the second step from the answer. It appends to m_rows without clearing it, which works
// because m_read sends later clicks to apply(), so the reading is not repeated.
void MoneyTicketImportSheet::showResult(const MoneyTicketRead &result)
{
    m_read = true;
    auto *step = new QWidget;
    auto *column = new QVBoxLayout(step);
    auto *head = new QFormLayout;
    // A report without a date of its own is taken to be from today; the field stays editable.
    m_countedOn = new RBDateField(result.reportDate.value_or(DayFormat::todayISO()));
    head->addRow(L10n::t("As of"), m_countedOn);
    m_source = new QLineEdit(u"Report"_s);
    m_source->setPlaceholderText(u"Eventim, Ticketmaster, See Tickets, Dice …"_s);
    head->addRow(L10n::t("Source"), m_source);
    column->addLayout(head);
    QLabel *found = RBWidgets::textLabel(L10n::t("Shows found"), false);
    found->setFont(Fs::headline());
    column->addWidget(found);
    for (const MoneyTicketRow &source : result.rows) {
        const Draft d = draft(source);
        Row row;
        row.label = d.label;
        auto *entry = new QWidget;
        entry->setObjectName(u"ticketRow"_s);
        auto *lines = RBBox::column(entry, 6, {0, 4, 0, 4});
        auto *top = new QHBoxLayout;
        row.use = new QCheckBox;
        row.use->setAccessibleName(d.label);
        QLabel *label = RBWidgets::textLabel(d.label, false);
        label->setFont(Fs::weighted(Fs::callout(), QFont::Medium));
        label->setToolTip(d.label);
        row.day = new QComboBox;
        // The first entry carries an empty string as its data, and that is how applyBody() and
        // refresh() recognise a row without a show. The shows follow from index 1, each with its
        // date as data.
        row.day->addItem(L10n::t("no matching show"), QString());
        for (const MoneyTicketShow &show : result.shows)
            row.day->addItem(showChoice(show), show.date);
        // A day the tour has no show on cannot take a count: the row starts as "no matching
        // show", unticked, instead of staying ticked and being left out when sent.
        const int match = d.day.isEmpty() ? -1 : row.day->findData(d.day);
        // findData() gives -1 for an unknown day, which becomes index 0, the "no matching show"
        // entry. With three shows at indexes 1 to 3, a day equal to the second show's date gives
        // 2, and the row is ticked if the draft proposed it.
        row.day->setCurrentIndex(std::max(0, match));
        row.use->setChecked(d.use && match > 0);
        row.day->setMaximumWidth(Fs::scaled(240));
        top->addWidget(row.use);
        top->addWidget(label, 1);
        top->addWidget(row.day);
        lines->addLayout(top);
        auto *figures = new QHBoxLayout;
        const auto field = [&](const QString &placeholder, const QString &value) {
            auto *edit = new QLineEdit(value);
            edit->setAccessibleName(placeholder);
            edit->setPlaceholderText(placeholder);
            figures->addWidget(edit);
            connect(edit, &QLineEdit::textChanged, this, &MoneyTicketImportSheet::refresh);
            return edit;
        };
        row.sold = field(L10n::t("Sold"), d.sold);
        row.comps = field(L10n::t("Comps"), d.comps);
        // The gross as the service read it from the report ("38.720,00 EUR"): its own text,
        // which it reads back as it wrote it.
        row.gross = field(L10n::t("Gross"), d.gross);
        row.capacity = field(L10n::t("Capacity"), d.capacity);
        lines->addLayout(figures);
        connect(row.use, &QCheckBox::toggled, this, &MoneyTicketImportSheet::refresh);
        // The handler below outlives the local row, so it captures the two widgets and not the row
        // itself. It is connected after the starting values are set, so they do not set it off.
        // Picking a show later does not tick the row again; the user does that.
        QCheckBox *use = row.use;
        QComboBox *day = row.day;
        connect(row.day, &QComboBox::currentIndexChanged, this, [this, use, day] {
            // A row without a show is not sent: it says so by being unticked.
            if (day->currentData().toString().isEmpty())
                use->setChecked(false);
            refresh();
        });
        column->addWidget(entry);
        m_rows.append(row);
    }
    column->addWidget(SheetFrame::hint(L10n::t("Capacity is only taken over where the show has none yet.")));
    column->addStretch(1);
    m_frame->setSaveTitle(L10n::t("Add ticket counts"));
    m_frame->setPlaceholder(step);
    // Runs once all rows are in m_rows: it greys out the figures of unticked rows and sets the
    // save button for the new step.
    refresh();
}

// Sends the chosen rows and closes the sheet on success only. After an error the message appears
// and the rows stay as they were edited, ready for another try.
QCoro::Task<> MoneyTicketImportSheet::apply()
{
    if (!m_base || m_busy)
        co_return;
    setBusy(true);
    QPointer<MoneyTicketImportSheet> self = this;
    // The model carries the apply to its end, also when the sheet closes meanwhile.
    const std::optional<QString> error =
        co_await MoneyModel::shared().applyTickets(m_store, *m_base + u"/tickets/apply"_s, applyBody());
    if (!self)
        co_return;
    setBusy(false);
    m_frame->setError(error);
    if (!error)
        m_frame->dismiss();
}
