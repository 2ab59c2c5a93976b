/*
 * Runs the sheet for a receipt, both for a new expense with an optional file and for one already
 * recorded. Changes to the file, amount, currency, day or AI choice lead to follow(), which works
 * out titles, visible rows and the save state afresh and asks for an exchange rate when currency
 * or day differ. save() sends body(), reloads the model and normally closes the sheet. If the
 * service reports a reading to be checked, fill() puts the saved receipt into the same open sheet
 * instead.
 */
#include "money/views/MoneyReceiptEditor.h"

#include "design/RBBox.h"
#include "design/RBDateField.h"
#include "design/FileDialogs.h"
#include "design/Ask.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/Json.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBDropZone.h"
#include "design/RBInlineMessage.h"
#include "design/RBSymbol.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/MoneyText.h"
#include "money/views/MoneyDateField.h"
#include "money/views/MoneyKit.h"

#include <QtCore/QPointer>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

// The budget's currency comes first, then the one in the overview's rights, and EUR while neither
// is known.
QString MoneyReceiptEditor::base()
{
    const MoneyModel &model = MoneyModel::shared();
    if (model.budget())
        return model.budget()->base;
    if (model.overview() && model.overview()->rights.baseCurrency)
        return *model.overview()->rights.baseCurrency;
    return u"EUR"_s;
}

// A loaded budget has the last word, even when it says no and the overview would say yes. With
// neither loaded, editing is off.
bool MoneyReceiptEditor::canEdit()
{
    const MoneyModel &model = MoneyModel::shared();
    if (model.budget())
        return model.budget()->rights.edit;
    return model.overview() && model.overview()->rights.budgetEdit;
}

// Unlike canEdit(), a budget that leaves its AI setting open does not decide; the question then
// passes to the overview.
bool MoneyReceiptEditor::aiOn()
{
    const MoneyModel &model = MoneyModel::shared();
    if (model.budget() && model.budget()->ai)
        return *model.budget()->ai;
    return model.overview() && model.overview()->rights.ai;
}

bool MoneyReceiptEditor::otherCurrency(const QString &currency)
{
    const QString code = currency.trimmed().toUpper();
    // A half-typed "US" or an empty field is not yet another currency, so the rate row stays
    // hidden and no rate is asked for. With EUR as base, " usd " counts and "eur" does not.
    return code.size() == 3 && code != base();
}

QString MoneyReceiptEditor::fxPath(const QString &base, const QString &currency, const QString &day)
{
    // The currency is sent trimmed and in capitals, so "usd " becomes currency=USD. An empty day
    // leaves its parameter out altogether.
    QUrlQuery query;
    query.addQueryItem(u"currency"_s, currency.trimmed().toUpper());
    if (!day.isEmpty())
        query.addQueryItem(u"day"_s, day);
    // A "+" would read as a blank on the other side; the query keeps whatever was typed as data.
    return base + u"/fx?"_s + query.toString(QUrl::FullyEncoded).replace(u'+', u"%2B"_s);
}

MoneyReceiptEditor::MoneyReceiptEditor(AppStore &store, const std::optional<MoneyReceipt> &receipt, QWidget *parent)
    : MoneyEditor(store, parent), m_current(receipt)
{
    const MoneyModel &model = MoneyModel::shared();
    // The title and the save label are empty for now; the follow() at the end of the constructor
    // sets both.
    m_frame = new SheetFrame(this, QString(), QString());
    m_aiHint = new RBInlineMessage(L10n::t("Read by the AI – please check the numbers."), RBTone::Warning, u"sparkles"_s);
    SheetFrame::addWide(m_frame->form(), m_aiHint);

    // The file: chosen or dropped for a new receipt, the stored one for a recorded receipt.
    m_fileForm = m_frame->addSection(L10n::t("Photo or PDF of the receipt"));
    auto *fileRow = new QWidget;
    auto *fileLayout = RBBox::row(fileRow);
    m_fileName = new QLabel;
    m_fileName->setTextFormat(Qt::PlainText); // a file name shows as it is named, markup and all
    auto *unattach = new QToolButton;
    unattach->setIcon(RBSymbol::icon(u"xmark.circle"_s));
    unattach->setToolTip(L10n::t("Remove"));
    unattach->setAutoRaise(true);
    unattach->setObjectName(u"removeFile"_s);
    connect(unattach, &QToolButton::clicked, this, [this] { setFile(std::nullopt); });
    m_drop = new RBDropZone(QString(), L10n::t("Drop a photo or PDF of a receipt here"));
    m_drop->setFirstOnly(true);
    // Dropped and chosen files both pass through attach(), so the same size limit and error
    // message apply to each.
    connect(m_drop, &RBDropZone::dropped, this, [this](const QStringList &files) { attach(files.first()); });
    QPushButton *choose = SheetFrame::formButton(L10n::t("Choose…"));
    connect(choose, &QPushButton::clicked, this, [this] {
        FileDialogs::openFile(this, L10n::t("Choose…"), u"*.jpg *.jpeg *.png *.heic *.pdf *.gif *.webp *.tif *.tiff"_s, this,
                              [this](const QString &path) { attach(path); });
    });
    fileLayout->addWidget(m_fileName, 1);
    fileLayout->addWidget(unattach);
    fileLayout->addWidget(m_drop, 1);
    fileLayout->addWidget(choose);
    m_fileRow = fileRow;
    SheetFrame::addWide(m_fileForm, fileRow);
    m_upload = new QProgressBar;
    m_upload->setTextVisible(false);
    // The bar counts in thousandths, the unit save() reports its progress in.
    m_upload->setRange(0, 1000);
    m_upload->hide();
    SheetFrame::addWide(m_fileForm, m_upload);
    m_useAI = SheetFrame::addCheck(m_fileForm, L10n::t("Let the AI read amount, date, shop and currency"));
    m_useAI->setChecked(true);
    m_aiCaption = SheetFrame::hint(L10n::t("The photo goes to the AI only for this one reading."));
    SheetFrame::addWide(m_fileForm, m_aiCaption);
    m_storedFile = SheetFrame::formButton(QString());
    m_storedFile->setIcon(RBSymbol::icon(u"paperclip"_s));
    m_storedFile->setObjectName(u"storedFile"_s);
    // The button is made for new receipts too and looks at m_current when clicked, because a save
    // can turn this sheet into that of a recorded receipt.
    connect(m_storedFile, &QPushButton::clicked, this, [this] {
        if (m_current)
            MoneyModel::shared().openFile(m_store, m_current->fileUrl, m_current->fileName.value_or(u"Receipt"_s));
    });
    SheetFrame::addWide(m_fileForm, m_storedFile);
    m_noFile = SheetFrame::hint(L10n::t("No file"));
    SheetFrame::addWide(m_fileForm, m_noFile);

    // The values.
    m_valueForm = m_frame->addSection(QString());
    // Makes a text field and files it under its key, and in m_values for the editing right.
    // fill(), follow() and fields() look fields up by these keys and use the result directly; an
    // unknown key would give them a null pointer.
    const auto text = [this](const QString &key, const QString &placeholder = {}) {
        // The figures are read by the one amount reader, in either language's form.
        const bool figure = key == u"amount" || key == u"rate" || key == u"tax";
        QLineEdit *edit = figure ? amountField() : new QLineEdit;
        edit->setObjectName(key);
        edit->setPlaceholderText(placeholder);
        m_fields.insert(key, edit);
        m_values << edit;
        return edit;
    };
    auto *amountRow = new QWidget;
    auto *amountLayout = RBBox::row(amountRow);
    amountLayout->addWidget(text(u"amount"_s), 1);
    m_fields.value(u"amount"_s)->setAccessibleName(L10n::t("Amount"));
    amountLayout->addWidget(new QLabel(L10n::t("Currency")));
    QLineEdit *currency = text(u"currency"_s, base());
    currency->setFixedWidth(Fs::scaled(90));
    currency->setAccessibleName(L10n::t("Currency"));
    amountLayout->addWidget(currency);
    m_valueForm->addRow(L10n::t("Amount"), amountRow);
    m_valueForm->addRow(L10n::t("Rate"), text(u"rate"_s));
    m_rateHint = SheetFrame::hint(MoneyText::format(
        "Other currency: leave the rate empty and Roadbrindle takes the ECB rate of the receipt date – or enter your own (1 unit = how much %@).",
        {base()}));
    SheetFrame::addWide(m_valueForm, m_rateHint);
    // A new receipt starts with today; a recorded one starts without a day, and fill() sets the
    // stored one.
    m_day = new MoneyOptionalDate(L10n::t("Date"), receipt ? QString() : DayFormat::todayISO(), DayFormat::todayISO());
    m_values << m_day;
    SheetFrame::addWide(m_valueForm, m_day);
    m_valueForm->addRow(L10n::t("Shop / company"), text(u"vendor"_s));
    m_category = new QComboBox;
    // The first entry carries an empty key, so leaving it chosen sends an empty category. It has
    // to stay first, since follow() rewrites the text of item 0.
    m_category->addItem(u"–"_s, QString());
    if (model.budget()) {
        for (const MoneyKeyLabel &option : model.budget()->categories)
            m_category->addItem(L10n::t(option.label), option.key);
    }
    m_values << m_category;
    m_valueForm->addRow(L10n::t("Category"), m_category);
    // The box is made just when the budget has lines to offer. Without it, fields() sends the
    // stored line id back, so saving does not detach the receipt from its line.
    if (model.budget() && !model.budget()->lines.isEmpty()) {
        m_line = new QComboBox;
        m_line->addItem(u"–"_s, QString());
        for (const MoneyLine &line : model.budget()->lines)
            m_line->addItem(line.label, line.id);
        m_values << m_line;
        m_valueForm->addRow(L10n::t("Budget line"), m_line);
    }
    m_valueForm->addRow(L10n::t("Tax / VAT"), text(u"tax"_s));
    m_valueForm->addRow(L10n::t("Paid by"), text(u"paid_by"_s, L10n::t("e.g. company card, Sam")));
    m_valueForm->addRow(L10n::t("Note"), text(u"note"_s));
    // Without the editing right the values can be read but not changed, and no save or delete
    // action is set further down.
    for (QWidget *value : std::as_const(m_values))
        value->setEnabled(canEdit());

    if (receipt) {
        fill(*receipt);
        // The group holds nothing but the AI notice, so it is shown as a whole when the reading
        // still waits for a check.
        m_frame->form()->parentWidget()->setVisible(receipt->aiStatus == u"check"_s);
    } else {
        m_frame->form()->parentWidget()->hide(); // the notice's group, empty without it
        // A file dropped on the receipts page comes along.
        if (const auto pending = MoneyModel::shared().pendingFile()) {
            m_file = *pending;
            // The waiting file is cleared once taken, or the next new receipt would start with it
            // as well.
            MoneyModel::shared().setPendingFile(std::nullopt);
        }
    }
    if (canEdit()) {
        m_frame->setOnSave([this] { save(); });
        if (receipt)
            m_frame->setOnDelete([this] {
                // A receipt goes with its file: ask first.
                Ask::destructive(this, L10n::t("Delete this receipt?"), QString(), L10n::t("Delete"), this, [this] { remove(); });
            });
    }
    // These connections come after the fields are built and filled; earlier ones would run
    // follow() on a half-made sheet and ask for rates on the way. The setFile() below makes the
    // first pass, and shows the name of a file brought along.
    for (QLineEdit *edit : {m_fields.value(u"amount"_s), currency})
        connect(edit, &QLineEdit::textChanged, this, [this] { follow(); });
    connect(m_useAI, &QCheckBox::toggled, this, [this] { follow(); });
    connect(m_day->toggle(), &QCheckBox::toggled, this, [this] { follow(); });
    connect(m_day->field(), &RBDateField::textChanged, this, [this] { follow(); });
    setFile(m_file);
}

void MoneyReceiptEditor::fill(const MoneyReceipt &receipt)
{
    m_current = receipt;
    // The shortest text that reads back as the stored figure, so saving never changes it.
    m_fields.value(u"amount"_s)->setText(MoneyFmt::editable(receipt.amount));
    m_fields.value(u"currency"_s)->setText(receipt.currency.value_or(QString()));
    // A rate that was not entered by hand leaves the field empty. Saving then sends no rate, where
    // filling in the figure would turn it into one typed by the user.
    m_fields.value(u"rate"_s)->setText(receipt.rateSource == u"manual"_s ? MoneyFmt::editable(receipt.rate) : QString());
    m_fields.value(u"vendor"_s)->setText(receipt.vendor.value_or(QString()));
    m_fields.value(u"tax"_s)->setText(MoneyFmt::editable(receipt.tax));
    m_fields.value(u"paid_by"_s)->setText(receipt.paidBy.value_or(QString()));
    m_fields.value(u"note"_s)->setText(receipt.note.value_or(QString()));
    m_day->setDay(receipt.day.value_or(QString()));
    const auto select = [](QComboBox *box, const std::optional<QString> &key) {
        // An unknown key gives index -1, which shows the box without a choice. The key is kept as
        // a property so that fields() can send it back unchanged. A receipt without a key finds
        // the empty one at index 0, the dash.
        const int index = box->findData(key.value_or(QString()));
        box->setCurrentIndex(index);
        box->setProperty("kept", index < 0 && key ? QVariant(*key) : QVariant());
    };
    select(m_category, receipt.category);
    if (m_line)
        select(m_line, receipt.lineId);
}

// Returns true when the file was taken. A recorded receipt refuses a new one, and a file that
// cannot be read leaves an earlier choice in place.
bool MoneyReceiptEditor::attach(const QString &path)
{
    if (!isNew())
        return false;
    MoneyFilePicker::Failure failure{};
    const std::optional<MoneyFilePicker::Picked> picked = MoneyFilePicker::read(path, &failure);
    if (!picked) {
        if (failure == MoneyFilePicker::Failure::tooLarge)
            m_frame->setError(L10n::t("This file is larger than 25 MB. Choose a smaller one."));
        return false;
    }
    // Removes the message left by an earlier file that was too large.
    m_frame->setError(std::nullopt);
    setFile(picked);
    return true;
}

void MoneyReceiptEditor::setFile(const std::optional<MoneyFilePicker::Picked> &file)
{
    m_file = file;
    // On removal the old name stays in the label, which follow() then hides.
    if (file)
        m_fileName->setText(file->name);
    follow();
}

// Derives the whole look of the sheet from the present state instead of tracking single changes,
// so it can be called after any of them and as often as needed.
void MoneyReceiptEditor::follow()
{
    const bool fresh = isNew();
    // True while the AI is going to read the values: a new receipt, a file, the box ticked and the
    // AI switched on. It changes the placeholders and allows saving without an amount.
    const bool reading = fresh && m_file && m_useAI->isChecked() && aiOn();
    m_frame->setTitle(fresh ? L10n::t("Quick expense")
                            : (m_current->vendor && !m_current->vendor->isEmpty() ? *m_current->vendor : L10n::t("Receipt")));
    m_frame->setSaveTitle(fresh ? L10n::t("Add receipt") : L10n::t("Save"));
    m_fileRow->setVisible(fresh);
    m_fileName->setVisible(m_file.has_value());
    m_fileName->parentWidget()->findChild<QToolButton *>(u"removeFile"_s)->setVisible(m_file.has_value());
    m_drop->setVisible(!m_file);
    m_fileForm->setRowVisible(m_useAI->parentWidget(), fresh && aiOn() && m_file);
    m_aiCaption->setVisible(fresh && aiOn() && m_file);
    m_storedFile->setVisible(!fresh && m_current->fileUrl);
    if (!fresh)
        m_storedFile->setText(m_current->fileName.value_or(L10n::t("Open file")));
    m_noFile->setVisible(!fresh && !m_current->fileUrl);
    m_fields.value(u"amount"_s)->setPlaceholderText(reading ? L10n::t("from the AI") : QString());
    m_category->setItemText(0, reading ? L10n::t("from the AI") : u"–"_s);
    const bool other = otherCurrency(m_fields.value(u"currency"_s)->text());
    m_valueForm->setRowVisible(m_fields.value(u"rate"_s), other);
    m_rateHint->setVisible(other);
    m_fields.value(u"rate"_s)->setPlaceholderText(m_ecb ? u"ECB "_s + MoneyFmt::plain(m_ecb) : u"1 = … "_s + base());
    // An empty amount is accepted when the AI will supply it; otherwise something has to be typed.
    // The content of the amount is not examined here.
    setCanSave(!m_fields.value(u"amount"_s)->text().isEmpty() || reading);
    // Currency and day together identify a rate. Typing in the amount leaves the key as it was, so
    // it causes no request, and "usd" and "USD" give the same key.
    const QString rateKey = m_fields.value(u"currency"_s)->text().toUpper() + m_day->text();
    if (rateKey != m_rateKey) {
        // The key is stored before the request, so further calls with the same currency and day do
        // not ask again while the answer is on its way.
        m_rateKey = rateKey;
        loadRate();
    }
}

QJsonObject MoneyReceiptEditor::fields() const
{
    const QString currency = m_fields.value(u"currency"_s)->text();
    const auto picked = [](QComboBox *box) {
        if (!box)
            return QString();
        const QVariant kept = box->property("kept");
        // The kept key counts while nothing is selected. Once the user picks an entry, the index
        // is no longer negative and that entry's key is sent.
        return box->currentIndex() < 0 && kept.isValid() ? kept.toString() : box->currentData().toString();
    };
    // A rate is sent just with another currency, so one left in the hidden field after a return to
    // the base currency goes out empty.
    return {{u"amount"_s, sent(m_fields.value(u"amount"_s))},
            {u"currency"_s, currency.toUpper()},
            {u"rate"_s, otherCurrency(currency) ? sent(m_fields.value(u"rate"_s)) : QString()},
            {u"day"_s, m_day->text()},
            {u"vendor"_s, m_fields.value(u"vendor"_s)->text()},
            {u"category"_s, picked(m_category)},
            {u"line_id"_s, m_line ? picked(m_line) : (m_current ? m_current->lineId.value_or(QString()) : QString())},
            {u"tax"_s, sent(m_fields.value(u"tax"_s))},
            {u"paid_by"_s, m_fields.value(u"paid_by"_s)->text()},
            {u"note"_s, m_fields.value(u"note"_s)->text()}};
}

QJsonObject MoneyReceiptEditor::body() const
{
    QJsonObject body = fields();
    // File and AI choice belong to the first upload; changes to a recorded receipt send the values
    // alone. Base64 makes four characters of three bytes, so 24 MB of file become 32 MB of text.
    if (isNew() && m_file) {
        body.insert(u"file"_s, QJsonObject{{u"name"_s, m_file->name}, {u"data"_s, QString::fromLatin1(m_file->data.toBase64())}});
        body.insert(u"ai"_s, m_useAI->isChecked() && aiOn());
    }
    return body;
}

QCoro::Task<> MoneyReceiptEditor::loadRate()
{
    m_ecb.reset();
    // Only the answer for what is typed now counts: the last rate asked for.
    const AnswerGate::Ticket ticket = m_rateGate.ask(m_store);
    const QString currency = m_fields.value(u"currency"_s)->text();
    const std::optional<QString> base = MoneyModel::base(m_store);
    // The ticket is taken before this exit on purpose: going back to the base currency also
    // outdates a request still under way, whose answer would otherwise bring back a rate.
    if (!otherCurrency(currency) || !base)
        co_return;
    // The sheet can be closed while the answer is awaited. The pointer is then null and has to be
    // tested first, before a member is touched.
    QPointer<MoneyReceiptEditor> self = this;
    const std::optional<MoneyFX> fx = co_await m_store.fetch<MoneyFX>(fxPath(*base, currency, m_day->text()));
    if (!self || !m_rateGate.isLatest(ticket) || !fx)
        co_return;
    m_ecb = fx->rate;
    // The local base is the service path, so the base currency needs the class name in front.
    m_fields.value(u"rate"_s)->setPlaceholderText(m_ecb ? u"ECB "_s + MoneyFmt::plain(m_ecb) : u"1 = … "_s + MoneyReceiptEditor::base());
}

QCoro::Task<> MoneyReceiptEditor::save()
{
    const std::optional<QString> base = MoneyModel::base(m_store);
    // A second press while a save is running ends here, so one receipt is not sent twice.
    if (!base || busy())
        co_return;
    QPointer<MoneyReceiptEditor> self = this;
    // The reference is taken now because the reload and the banner below may run after the sheet
    // is gone, when m_store can no longer be reached through it.
    AppStore &store = m_store;
    const bool fresh = isNew();
    // A new receipt is posted to the collection; a recorded one is put to its own id.
    const QString path = fresh ? *base + u"/receipts"_s : *base + u"/receipts/"_s + API::segment(m_current->id);
    // A new receipt carries its file: the bar shows how much of it has gone.
    QPointer<QProgressBar> bar = m_upload;
    API::Progress progress;
    if (fresh && m_file) {
        m_upload->setValue(0);
        m_upload->show();
        // Converts bytes to the bar's thousandths: 5 of 20 sent gives 250. The pointer is tested
        // because the upload can outlast the bar.
        progress = [bar](qint64 sent, qint64 total) {
            if (bar)
                bar->setValue(int(sent * 1000 / total));
        };
    }
    const std::optional<QByteArray> answer = co_await request(path, fresh ? u"POST"_s : u"PUT"_s, body(), progress);
    if (bar)
        bar->hide();
    // Without an answer nothing was confirmed as saved, so the reload is skipped and the sheet is
    // not dismissed from here.
    if (!answer)
        co_return;
    std::optional<MoneyReceipt> saved;
    if (fresh) {
        // The answer is decoded for its AI result alone. If it cannot be read, saved stays empty
        // and the rest runs as for a receipt without a reading.
        try {
            saved = Json::decode<MoneyReceipt>(*answer);
        } catch (const std::exception &) {
            // Saved all the same.
        }
    }
    // The reload comes before the sheet is tested, so the pages behind it learn of the receipt
    // even when the sheet was closed in the meantime.
    co_await MoneyModel::shared().load(store);
    if (saved && saved->aiStatus == u"check"_s) {
        if (!self)
            co_return;
        // The service read the file: the sheet now shows the saved receipt for checking.
        fill(*saved);
        // The file has been uploaded by now and is dropped, so the sheet no longer counts it as
        // waiting to be sent.
        m_file.reset();
        m_frame->form()->parentWidget()->show();
        setBusy(false);
        // The text changes in fill() may already have run follow(), but with the file still in
        // place; this pass shows the state without it.
        follow();
        co_return;
    }
    // The message goes to the store and not to the sheet, which is about to close or already gone.
    if (saved && saved->aiFailed.value_or(false))
        store.setBanner(L10n::t("The AI could not read this receipt. It was saved with what you entered."));
    if (!self)
        co_return;
    setBusy(false);
    m_frame->dismiss();
}

// Does nothing for a receipt that was never saved, or without a base path, and returns a finished
// task so the caller need not tell the cases apart. Otherwise it sends a DELETE without a body to
// the receipt's own path.
QCoro::Task<> MoneyReceiptEditor::remove()
{
    const std::optional<QString> base = MoneyModel::base(m_store);
    if (!base || isNew())
        return []() -> QCoro::Task<> { co_return; }();
    return write(*base + u"/receipts/"_s + API::segment(m_current->id), u"DELETE"_s, std::nullopt);
}
