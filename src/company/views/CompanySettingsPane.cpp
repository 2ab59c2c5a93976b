#include "company/views/CompanySettingsPane.h"

#include "account/AccountModel.h"
#include "design/AccountForm.h"
#include "design/AccountRemoteImage.h"
#include "company/CompanyModel.h"
#include "core/AppStore.h"
#include "company/views/CompanyImageFile.h"
#include "company/views/CompanyLoadFailed.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBActionRow.h"
#include "design/RBAmountField.h"
#include "design/RBBox.h"
#include "design/RBButtonStyle.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBSaveBar.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBTabOrder.h"
#include "design/RBTextEditor.h"
#include "design/RBWidgets.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Three or two lines of the body font, as the address and footer editors need.
// The editing area for `lines` lines of text: the lines, the editor's own document margins
// (4 at top and bottom) and the area's padding around it (4 at top and bottom).
int editorHeight(int lines)
{
    return Fs::round(Fs::scaled(13) * 1.35 * lines) + 16;
}

QComboBox *picker(const QList<QPair<QString, QString>> &choices)
{
    auto *box = new QComboBox;
    for (const auto &[label, value] : choices)
        box->addItem(label, value);
    return box;
}

} // namespace

CompanySettingsPane::CompanySettingsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(u"companySettingsPane"_s);
    auto *layout = RBBox::column(this, 0);
    m_stack = new QStackedWidget;
    m_content = new QWidget;
    m_stack->addWidget(m_content);
    layout->addWidget(m_stack);
    // Without the company the waiting page is current before the form goes in (made now; the
    // failed page is made when a read fails): a page shown with its form laid the whole form
    // out at the size of a pane not placed yet, and once more when the window placed it.
    if (!CompanyModel::shared().info())
        m_stack->setCurrentWidget(statePage());
    build();
    connect(&CompanyModel::shared(), &CompanyModel::changed, this, &CompanySettingsPane::refresh);
    refresh();
}

void CompanySettingsPane::build()
{
    auto *column = RBBox::column(m_content, 0);
    m_form = new AccountForm;
    RBWidgets::scrollBarAhead(m_form);
    column->addWidget(m_form, 1);

    // Company
    auto *company = m_form->addSection(L10n::t("Company"));
    m_name = new QLineEdit;
    company->addRow(L10n::t("Name"), m_name);
    auto *pdfBox = new QWidget;
    auto *pdfColumn = RBBox::column(pdfBox);
    m_pdf = new QButtonGroup(this);
    auto *admins = new QRadioButton(L10n::t("Only tour managers and admins"));
    admins->setProperty("value", u"admins"_s);
    auto *off = new QRadioButton(L10n::t("Off"));
    off->setProperty("value", u"off"_s);
    m_pdf->addButton(admins);
    m_pdf->addButton(off);
    pdfColumn->addWidget(admins);
    pdfColumn->addWidget(off);
    company->addRow(L10n::t("Day sheet PDF"), pdfBox);
    m_pdfFooter = company->footer();

    // Logo
    auto *logo = m_form->addSection(L10n::t("Logo"), L10n::t("Shown on every day sheet.") + u' '
                                                         + L10n::t("Logo changes are saved right away."));
    auto *logoRow = new QWidget;
    auto *logoLine = RBBox::row(logoRow, 16);
    m_logo = new AccountRemoteImage(m_store, QString(), CompanyModel::shared().logoVersion(), Fs::scaled(60));
    m_logo->setMaximumWidth(AccountRemoteImage::maxWidth());
    logoLine->addWidget(m_logo);
    auto *actions = new RBActionRow(12);
    m_logoButton = new QPushButton;
    RBSecondaryButtonStyle::shared()->apply(m_logoButton);
    m_removeLogo = new QPushButton(L10n::t("Remove logo"));
    m_removeLogo->setFlat(true);
    RBButtonStyle::setRole(m_removeLogo, RBButtonStyle::Role::Destructive);
    RBWidgets::setForeground(m_removeLogo, RB::danger());
    actions->addWidget(m_logoButton);
    actions->addWidget(m_removeLogo);
    logoLine->addWidget(actions);
    logoLine->addStretch(1);
    logo->addRow(logoRow);

    // Country standards
    auto *region = m_form->addSection(
        L10n::t("Country standards"),
        L10n::t("Paper size of all PDFs, distances in routing and travel, and how dates are written. Applies to every "
                "tour of your company."));
    m_region = picker({{L10n::t("Germany, Austria, Switzerland & Europe"), u"eu"_s},
                       {L10n::t("United Kingdom"), u"uk"_s},
                       {L10n::t("USA"), u"us"_s},
                       {L10n::t("Canada"), u"ca"_s}});
    m_paper = picker({{u"A4"_s, u"a4"_s}, {u"US Letter"_s, u"letter"_s}});
    m_distance = picker({{L10n::t("Kilometres") + u" (km)"_s, u"km"_s}, {L10n::t("Miles") + u" (mi)"_s, u"mi"_s}});
    m_date = picker({{u"31.12.2026"_s, u"dmy"_s}, {u"12/31/2026"_s, u"mdy"_s}, {u"2026-12-31"_s, u"ymd"_s}});
    region->addRow(L10n::t("Template"), m_region);
    region->addRow(L10n::t("Paper"), m_paper);
    region->addRow(L10n::t("Distance unit"), m_distance);
    region->addRow(L10n::t("Date format"), m_date);

    // Invoice sender
    m_sender = m_form->addSection(L10n::t("Invoice sender"), L10n::t("Used on invoices from the Money area."));
    m_issuer = new RBInlineMessage(QString(), RBTone::Warning);
    m_sender->addRow(m_issuer);

    // The sender's rows under its message, the bank details and the invoice numbers, below
    // the first screen of the form, are made right after the form is first painted (before,
    // when the first screen reaches them; at once when they are scrolled to or asked for)
    // when it is known how high they stand: until then empty places of those heights hold
    // them.
    if (const std::optional<LaterHeight> known = laterHeight()) {
        const auto place = [](const QString &name, int height) {
            auto *empty = new QWidget;
            empty->setObjectName(name);
            empty->setFixedHeight(height);
            return empty;
        };
        m_senderPlace = place(u"companySettingsLaterRows"_s, known->rows);
        m_sender->addRow(m_senderPlace);
        m_laterPlace = place(u"companySettingsLater"_s, known->sections);
        m_form->addWidget(m_laterPlace);
        m_form->widget()->installEventFilter(this);
        m_form->installEventFilter(this);
        connect(m_form->verticalScrollBar(), &QScrollBar::valueChanged, this, &CompanySettingsPane::makeLater);
    } else {
        makeLater();
    }
    m_form->column()->addStretch(1);

    m_bar = new RBSaveBar(L10n::t("Save"), [this] { saveAll(); });
    column->addWidget(m_bar);

    // Every edit goes into the draft; the widgets show the draft again only when it is filled.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.name = text;
        refreshBar();
    });
    connect(m_pdf, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *button) {
        m_draft.pdfAccess = button->property("value").toString();
        showDraft();
    });
    connect(m_region, &QComboBox::activated, this, [this](int index) {
        m_draft.region = m_region->itemData(index).toString();
        if (m_draft.applyPreset(m_draft.region))
            showDraft();
    });
    connect(m_paper, &QComboBox::activated, this, [this](int i) { m_draft.paper = m_paper->itemData(i).toString(); });
    connect(m_distance, &QComboBox::activated, this,
            [this](int i) { m_draft.distance = m_distance->itemData(i).toString(); });
    connect(m_date, &QComboBox::activated, this, [this](int i) { m_draft.dateOrder = m_date->itemData(i).toString(); });
    connect(m_logoButton, &QPushButton::clicked, this, &CompanySettingsPane::chooseLogo);
    connect(m_removeLogo, &QPushButton::clicked, this, &CompanySettingsPane::removeLogo);
}

void CompanySettingsPane::makeLater()
{
    if (m_later)
        return;
    // The sender's rows, a form of their own lined up as the section's rows.
    m_senderRows = new QWidget;
    m_senderRows->setObjectName(u"companySettingsSenderRows"_s);
    auto *rows = new QFormLayout(m_senderRows);
    AccountFormSection::arrangeRows(rows);
    addInvField(rows, u"legal_name"_s, "Legal name");
    m_address = new RBTextEditor(L10n::t("Address"), std::nullopt, std::nullopt, false, editorHeight(3));
    m_address->editor()->setAccessibleName(L10n::t("Address"));
    rows->addRow(m_address);
    addInvField(rows, u"country"_s, "Country code (DE, PT …)");
    addInvField(rows, u"vat_id"_s, "VAT ID");
    addInvField(rows, u"tax_number"_s, "Tax number");
    m_smallBusiness = new QCheckBox(L10n::t("Small business – no VAT on invoices"));
    rows->addRow(m_smallBusiness);
    addInvField(rows, u"email"_s, "Email");
    addInvField(rows, u"phone"_s, "Phone");

    m_later = new QWidget;
    m_later->setObjectName(u"companySettingsLaterSections"_s);
    auto *sections = RBBox::column(m_later, m_form->column()->spacing());
    const auto addSection = [sections](const QString &header) {
        auto *section = new AccountFormSection(header);
        sections->addWidget(section);
        return section->rows();
    };
    QFormLayout *bank = addSection(L10n::t("Bank details"));
    addInvField(bank, u"bank_name"_s, "Bank");
    addInvField(bank, u"account_holder"_s, "Account holder");
    addInvField(bank, u"iban"_s, "IBAN");
    addInvField(bank, u"bic"_s, "BIC");

    QFormLayout *numbers = addSection(L10n::t("Invoice numbers & terms"));
    addInvField(numbers, u"prefix"_s, "Number prefix");
    addInvField(numbers, u"next_number"_s, "Next number");
    addInvField(numbers, u"vat_rate"_s, "Standard VAT %");
    addInvField(numbers, u"payment_days"_s, "Payment term (days)");
    m_footer = new RBTextEditor(L10n::t("Invoice footer"), std::nullopt, std::nullopt, false, editorHeight(2));
    m_footer->editor()->setAccessibleName(L10n::t("Invoice footer"));
    numbers->addRow(m_footer);

    connect(m_address, &RBTextEditor::textChanged, this,
            [this](const QString &text) { m_draft.inv.insert(u"address"_s, text); });
    connect(m_smallBusiness, &QCheckBox::toggled, this, [this](bool on) { m_draft.smallBusiness = on; });
    connect(m_footer, &RBTextEditor::textChanged, this,
            [this](const QString &text) { m_draft.inv.insert(u"footer"_s, text); });

    // Into their places: the empty ones go.
    QFormLayout *senderRows = m_sender->rows();
    QVBoxLayout *column = m_form->column();
    if (m_laterPlace) {
        m_form->widget()->removeEventFilter(this);
        m_form->removeEventFilter(this);
        int row = -1;
        QFormLayout::ItemRole role;
        senderRows->getWidgetPosition(m_senderPlace, &row, &role);
        senderRows->removeRow(row); // deletes the empty place
        senderRows->insertRow(row, m_senderRows);
        column->insertWidget(column->indexOf(m_laterPlace), m_later);
        delete m_laterPlace;
        m_senderPlace = nullptr;
        m_laterPlace = nullptr;
    } else {
        senderRows->addRow(m_senderRows);
        column->insertWidget(column->count() - 1, m_later);
    }

    // The fields made now show what the draft holds, and follow the country standards' last
    // picker in the Tab order (made later, they would come last in the window's).
    for (QWidget *part : {m_senderRows, m_later}) {
        for (QLineEdit *field : part->findChildren<QLineEdit *>()) {
            if (m_invFields.value(field->objectName()) == field && field->text() != m_draft.invText(field->objectName()))
                field->setText(m_draft.invText(field->objectName()));
        }
    }
    RBTabOrder::placeAfter(m_date, {m_senderRows, m_later});
    {
        const QSignalBlocker a(m_address), f(m_footer), b(m_smallBusiness);
        m_address->setText(m_draft.invText(u"address"_s));
        m_footer->setText(m_draft.invText(u"footer"_s));
        m_smallBusiness->setChecked(m_draft.smallBusiness);
    }

    for (QWidget *part : {m_senderRows, m_later}) {
        if (part->parentWidget()->isVisible())
            part->show();
        part->installEventFilter(this); // their heights, for the next form
    }
}

std::optional<CompanySettingsPane::LaterHeight> CompanySettingsPane::laterHeight()
{
    const LaterHeight &known = laterHeights();
    if (known.rows > 0 && known.sections > 0 && known.scale == Fs::textScale() && known.german == L10n::isGerman())
        return known;
    return std::nullopt;
}

CompanySettingsPane::LaterHeight &CompanySettingsPane::laterHeights()
{
    static LaterHeight known;
    return known;
}

bool CompanySettingsPane::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_later || watched == m_senderRows) && event->type() == QEvent::Resize) {
        LaterHeight &known = laterHeights();
        if (known.scale != Fs::textScale() || known.german != L10n::isGerman())
            known = {Fs::textScale(), L10n::isGerman(), 0, 0};
        (watched == m_later ? known.sections : known.rows) = static_cast<QWidget *>(watched)->height();
    } else if (m_laterPlace && watched == m_form->widget() && event->type() == QEvent::Paint) {
        // After the first screen is on the window, not in its paint.
        if (!m_laterQueued) {
            m_laterQueued = true;
            QTimer::singleShot(0, this, &CompanySettingsPane::makeLater);
        }
    } else if (m_laterPlace && watched == m_form && event->type() == QEvent::Resize) {
        // A form whose first screen reaches the sender's empty place makes what waits before
        // it is laid out there: the place's top at the width beside the bar (the heights the
        // scroll bar's range is set from), from the sections above it and the sender's
        // header, card and message.
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        QVBoxLayout *column = m_form->column();
        const QMargins margins = column->contentsMargins();
        const int width = size.width() - 2 * m_form->frameWidth()
            - m_form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_form->verticalScrollBar())
            - margins.left() - margins.right();
        const auto heightOf = [](QWidget *widget, int at) {
            return widget->hasHeightForWidth() ? widget->heightForWidth(at) : widget->sizeHint().height();
        };
        int top = margins.top();
        for (int i = 0; i < column->count(); ++i) {
            QWidget *widget = column->itemAt(i)->widget();
            if (widget == m_sender)
                break;
            if (widget && !widget->isHidden())
                top += heightOf(widget, width) + column->spacing();
        }
        auto *card = qobject_cast<QFrame *>(m_issuer->parentWidget());
        const int frame = card ? card->frameWidth() : 0;
        top += heightOf(m_sender->header(), width) + 6 + frame + 10 + heightOf(m_issuer, width - 2 * frame - 24) + 8;
        if (top < size.height())
            makeLater();
    }
    return QWidget::eventFilter(watched, event);
}

QLineEdit *CompanySettingsPane::addInvField(QFormLayout *rows, const QString &key, const QString &label)
{
    // The VAT rate is a figure: read with the one amount reader ("7,5" and "7.5" alike go as
    // 7.5), refused in the field when it cannot be read.
    if (key == u"vat_rate"_s) {
        auto *rate = new RBAmountField;
        connect(rate, &QLineEdit::textEdited, this, [this, key, rate] { m_draft.inv.insert(key, rate->plainText()); });
        connect(rate, &RBAmountField::readableChanged, this, &CompanySettingsPane::refreshBar);
        m_rate = rate;
        return placeInvField(rows, key, label, rate);
    }
    auto *field = new QLineEdit;
    connect(field, &QLineEdit::textEdited, this, [this, key](const QString &text) { m_draft.inv.insert(key, text); });
    return placeInvField(rows, key, label, field);
}

QLineEdit *CompanySettingsPane::placeInvField(QFormLayout *rows, const QString &key, const QString &label,
                                              QLineEdit *field)
{
    field->setObjectName(key);
    rows->addRow(L10n::t(label), field);
    m_invFields.insert(key, field);
    return field;
}

bool CompanySettingsPane::canSave() const
{
    return m_draft.canSave() && (!m_rate || m_rate->isReadable());
}

QWidget *CompanySettingsPane::current() const
{
    return m_stack->currentWidget();
}

QWidget *CompanySettingsPane::statePage()
{
    const bool failed = CompanyModel::shared().loadFailed(CompanySection::settings);
    QWidget *&page = failed ? m_failed : m_loading;
    if (!page) {
        page = failed ? companyLoadFailed(m_store, CompanySection::settings)
                      : new RBLoading(L10n::t("Loading company settings…"));
        m_stack->addWidget(page);
    }
    return page;
}

void CompanySettingsPane::refresh()
{
    const auto &info = CompanyModel::shared().info();
    if (!info) {
        m_stack->setCurrentWidget(statePage());
        return;
    }
    m_stack->setCurrentWidget(m_content);
    // Another company fills the form anew; a newer record of the same one leaves the edits.
    if (m_filledId != info->id)
        fill(*info);
    refreshLogo(*info);
    m_issuer->setText(info->issuerReady ? L10n::t("Complete: legal name, address, country and VAT ID or tax number.")
                                        : L10n::t("Missing: legal name, address, country and VAT ID or tax number."));
    m_issuer->setTone(info->issuerReady ? RBTone::Accent : RBTone::Warning);
}

void CompanySettingsPane::fill(const CompanyInfo &info)
{
    m_filledId = info.id;
    m_draft.fill(info);
    showDraft();
}

void CompanySettingsPane::choose(QComboBox *box, const QString &value)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(box->findData(value));
}

void CompanySettingsPane::showDraft()
{
    if (m_name->text() != m_draft.name)
        m_name->setText(m_draft.name);
    for (QAbstractButton *button : m_pdf->buttons()) {
        const QSignalBlocker blocker(button);
        button->setChecked(button->property("value").toString() == m_draft.pdfAccess);
    }
    m_pdfFooter->setText(m_draft.pdfAccess == u"off"_s
                             ? L10n::t("No PDF. Everyone uses the app.")
                             : L10n::t("They print and send the day sheet. Band and crew do not see the function."));
    m_pdfFooter->setVisible(true);
    choose(m_region, m_draft.region);
    choose(m_paper, m_draft.paper);
    choose(m_distance, m_draft.distance);
    choose(m_date, m_draft.dateOrder);
    for (auto it = m_invFields.begin(); it != m_invFields.end(); ++it) {
        if (it.value()->text() != m_draft.invText(it.key()))
            it.value()->setText(m_draft.invText(it.key()));
    }
    {
        // The sender's rows and the sections after them may not be made yet: they take the
        // draft as they are made.
        const QSignalBlocker a(m_address), f(m_footer), s(m_smallBusiness);
        if (m_address && m_address->text() != m_draft.invText(u"address"_s))
            m_address->setText(m_draft.invText(u"address"_s));
        if (m_footer && m_footer->text() != m_draft.invText(u"footer"_s))
            m_footer->setText(m_draft.invText(u"footer"_s));
        if (m_smallBusiness)
            m_smallBusiness->setChecked(m_draft.smallBusiness);
    }
    refreshBar();
}

void CompanySettingsPane::refreshLogo(const CompanyInfo &info)
{
    m_logo->setVisible(info.hasLogo);
    if (info.hasLogo)
        m_logo->setSource(info.logoUrl, CompanyModel::shared().logoVersion());
    m_logoButton->setText(info.hasLogo ? L10n::t("Replace image…") : L10n::t("Choose image…"));
    m_removeLogo->setVisible(info.hasLogo);
    m_logoButton->setEnabled(!m_busy);
    m_removeLogo->setEnabled(!m_busy);
}

void CompanySettingsPane::refreshBar()
{
    m_bar->setBusy(m_busy);
    m_bar->setError(m_error);
    m_bar->setInfo(m_info);
    m_bar->setCanSave(canSave());
    m_logoButton->setEnabled(!m_busy);
    m_removeLogo->setEnabled(!m_busy);
}

void CompanySettingsPane::startBusy()
{
    m_busy = true;
    m_error.reset();
    m_info.reset();
    refreshBar();
}

QCoro::Task<> CompanySettingsPane::saveAll()
{
    if (m_busy || !canSave())
        co_return;
    QPointer self = this;
    AppStore &store = m_store;
    startBusy();
    // What the form holds now; edits made while it saves are not part of it.
    const CompanySettingsDraft sent = m_draft;
    const QJsonObject company = sent.companyBody();
    const QJsonObject invoicing = sent.invoicingBody();

    // An answer that cannot be read still means the write was made: go on, and say so at the end.
    auto first = co_await store.write<CompanyInfo>(u"/api/v1/company"_s, u"PUT"_s, company);
    if (first.stale || (first.error && !first.unreadable)) {
        if (self) {
            m_busy = false;
            m_error = first.error;
            refreshBar();
        }
        co_return;
    }
    auto second = co_await store.write<CompanyInfo>(u"/api/v1/company/invoicing"_s, u"PUT"_s, invoicing);
    if (second.stale) {
        co_return;
    }
    if (second.error && !second.unreadable) {
        if (self) {
            m_busy = false;
            m_error = second.error;
            refreshBar();
        }
        co_return;
    }
    if (second.value)
        CompanyModel::shared().setInfo(second.value);
    else // stored all the same: what the service keeps comes with a fresh read
        co_await CompanyModel::shared().loadInfo(store);
    if (self) {
        // The form shows what the service stored, unless the user typed on meanwhile: that
        // typing stays for the next save.
        if (const auto &info = CompanyModel::shared().info(); info && m_draft == sent)
            fill(*info);
        if (first.unreadable)
            m_error = first.error;
        else if (second.unreadable)
            m_error = second.error;
        else
            m_info = L10n::t("Saved");
        refreshBar();
    }
    co_await AccountModel::shared().loadFlags(store);
    if (!self)
        co_return;
    m_busy = false;
    refreshBar();
}

QCoro::Task<> CompanySettingsPane::chooseLogo()
{
    if (m_busy)
        co_return;
    QPointer self = this;
    const std::optional<QString> data = co_await CompanyImageFile::chooseBase64Await(this);
    if (!self || !data || m_busy)
        co_return; // cancelled, unreadable, or the pane went away meanwhile
    QJsonObject body;
    body.insert(u"data"_s, *data);
    co_await logoCall(u"POST"_s, body, L10n::t("Logo saved. It now shows on every day sheet."));
}

QCoro::Task<> CompanySettingsPane::removeLogo()
{
    if (m_busy)
        co_return;
    co_await logoCall(u"DELETE"_s, std::nullopt, L10n::t("Logo removed."));
}

QCoro::Task<> CompanySettingsPane::logoCall(QString method, std::optional<QJsonObject> body, QString ok)
{
    QPointer self = this;
    AppStore &store = m_store;
    startBusy();
    auto answer = co_await store.write<CompanyInfo>(u"/api/v1/company/logo"_s, method, body);
    if (answer.stale)
        co_return;
    if (answer.value || answer.unreadable) { // made all the same when its answer is unreadable
        if (answer.value)
            CompanyModel::shared().setInfo(answer.value);
        else
            co_await CompanyModel::shared().loadInfo(store);
        CompanyModel::shared().raiseLogoVersion();
    }
    if (!self)
        co_return;
    m_busy = false;
    if (answer.error)
        m_error = answer.error;
    else
        m_info = ok;
    refreshBar();
    if (const auto &info = CompanyModel::shared().info())
        refreshLogo(*info);
}
