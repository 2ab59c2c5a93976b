/*
 * Shows the company's day types as editable rows and sends every change to the service. Rows and
 * the pane share one path for writes: dayTypesWrite puts the answered list into the shared
 * CompanyModel and hands back only an error text. Neither a row nor the add form edits the list of
 * rows itself; the pane's refresh rebuilds it from the model whenever the model signals a change.
 * Waiting calls hold guarded pointers, because the pane or a row can be gone when the answer
 * arrives.
 */
#include "company/views/CompanyDayTypesPane.h"

#include "design/Ask.h"
#include "account/AccountFmt.h"
#include "design/AccountForm.h"
#include "company/CompanyFmt.h"
#include "company/CompanyModel.h"
#include "core/AppStore.h"
#include "company/views/CompanyColorButton.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Applies the list of a day-types answer; the text of a failure for the pane's error line.
QCoro::Task<std::optional<QString>> dayTypesWrite(AppStore &store, QString path, QString method,
                                                  std::optional<QJsonObject> body)
{
    // The three outcomes are handled in order: a stale answer leaves the model alone, a decoded
    // one replaces its list, an unreadable one makes it load again.
    auto answer = co_await store.write<CompanyDayTypesResponse>(path, method, body);
    if (answer.stale)
        co_return std::nullopt;
    if (answer.value)
        CompanyModel::shared().setDayTypes(answer.value->dayTypes);
    else if (answer.unreadable) // made all the same: the stored list comes with a fresh read
        co_await CompanyModel::shared().loadDayTypes(store);
    // After an unreadable answer this still carries the error text, so the pane can show the
    // message above the freshly loaded list.
    co_return answer.error;
}

} // namespace

// --- Row ------------------------------------------------------------------------------------

CompanyDayTypeRow::CompanyDayTypeRow(AppStore &store, const CompanyDayType &type, CompanyDayTypesPane *pane,
                                     QWidget *parent)
    : QWidget(parent), m_store(store), m_type(type), m_pane(pane)
{
    setObjectName(type.id);
    auto *row = RBBox::row(this, 8, {0, 2, 0, 2});
    m_color = new CompanyColorButton(AccountFmt::systemGray());
    row->addWidget(m_color);
    m_name = new QLineEdit;
    m_name->setAccessibleName(L10n::t("Name"));
    m_name->setAccessibleDescription(type.name);
    row->addWidget(m_name, 1);
    m_used = new QLabel;
    m_used->setFont(Fs::caption());
    RBWidgets::setForeground(m_used, RB::secondaryLabel());
    row->addWidget(m_used);
    m_save = new QPushButton(L10n::t("Save"));
    RBPrimaryButtonStyle::shared()->apply(m_save);
    row->addWidget(m_save);
    m_delete = new QPushButton(RBSymbol::icon(u"trash"_s, QColor(RB::danger())), QString());
    m_delete->setFlat(true);
    m_delete->setToolTip(L10n::t("Delete"));
    m_delete->setAccessibleName(RBSymbol::label(u"trash"_s));
    row->addWidget(m_delete);

    // textEdited fires for typing only, not for setText, so filling the row does not come through
    // here; fill refreshes once itself when all fields are set.
    connect(m_name, &QLineEdit::textEdited, this, &CompanyDayTypeRow::refresh);
    connect(m_name, &QLineEdit::returnPressed, this, &CompanyDayTypeRow::save);
    connect(m_color, &CompanyColorButton::colorChosen, this, &CompanyDayTypeRow::refresh);
    connect(m_save, &QPushButton::clicked, this, &CompanyDayTypeRow::save);
    connect(m_delete, &QPushButton::clicked, this, &CompanyDayTypeRow::askDelete);
    fill();
    // "Save" never flashes while the row fills itself.
    QTimer::singleShot(0, this, [this] {
        m_ready = true;
        refresh();
    });
}

void CompanyDayTypeRow::fill()
{
    m_name->setText(m_type.name);
    m_color->setColor(AccountFmt::hex(m_type.color));
    m_used->setText(usedText());
    // Every type's row has the same controls: readers hear which type each is for.
    RBAccessible::nameAfter(this, m_type.name);
    refresh();
}

void CompanyDayTypeRow::setType(const CompanyDayType &type)
{
    if (type == m_type)
        return;
    // The new type must be stored before fill, which writes it into the fields and compares them
    // with it. Edits not yet saved in this row are overwritten here; the early return above is
    // what lets them survive an unchanged list.
    m_type = type;
    fill();
}

bool CompanyDayTypeRow::changed() const
{
    if (!m_ready)
        return false;
    // Blanks around the typed name and the letter case of the colour do not count as a change:
    // "Travel " against a stored "Travel", or 8A8F98 against 8a8f98, keeps "Save" hidden.
    return accountTrimBlanks(m_name->text()) != m_type.name
        || AccountFmt::hexString(m_color->color()).toLower() != m_type.color.toLower();
}

QString CompanyDayTypeRow::usedText() const
{
    return CompanyFmt::usedText(m_type.nUsed);
}

void CompanyDayTypeRow::refresh()
{
    m_save->setVisible(changed());
}

void CompanyDayTypeRow::setColorForTesting(const QColor &color)
{
    m_color->setColor(color);
    // setColor emits no colorChosen, so the button's state has to be refreshed by hand.
    refresh();
}

void CompanyDayTypeRow::save()
{
    // Sends name and colour together, whichever of them differs. A QCoro task starts at once and
    // runs on when its Task object is dropped, so the slot need not await it.
    call(u"PUT"_s, QJsonObject{{u"name"_s, m_name->text()}, {u"color"_s, AccountFmt::hexString(m_color->color())}});
}

QCoro::Task<> CompanyDayTypeRow::call(QString method, std::optional<QJsonObject> body)
{
    // A local copy, since the model's new list can remove this very row while the write is under
    // way, as after a delete. Past the co_await only this copy and the error are used, no member
    // of the row.
    QPointer<CompanyDayTypesPane> pane = m_pane;
    if (pane)
        pane->setError(std::nullopt);
    const std::optional<QString> error =
        co_await dayTypesWrite(m_store, u"/api/v1/company/day-types/"_s + API::segment(m_type.id), method, body);
    if (pane && error)
        pane->setError(error);
}

void CompanyDayTypeRow::askDelete()
{
    // Nothing is sent until the question is confirmed. The row does not remove itself: it goes
    // when the pane refreshes from a list that no longer holds its type.
    m_question = Ask::destructive(this, L10n::t("Delete “%@”?").replace(u"%@"_s, m_type.name),
                                  L10n::t("The days keep their label."), L10n::t("Delete"), this,
                                  [this] { call(u"DELETE"_s, std::nullopt); });
}

// --- Pane -----------------------------------------------------------------------------------

CompanyDayTypesPane::CompanyDayTypesPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(u"companyDayTypesPane"_s);
    auto *layout = RBBox::column(this);
    m_stack = new QStackedWidget;
    m_loading = new RBLoading(L10n::t("Loading day types…"));
    auto *form = new AccountForm;
    m_form = form;
    m_errorLine = new RBInlineMessage(QString(), RBTone::Danger);
    m_errorLine->setVisible(false);
    form->addWidget(m_errorLine);
    auto *list = form->addSection(L10n::t("Day types"),
                                  L10n::t("Day types of your company. They appear in the day type menu of every tour.")
                                      + u' ' + L10n::t("Renaming also renames the days that use it. Deleting keeps the days with their label."));
    auto *rowsBox = new QWidget;
    m_rows = RBBox::column(rowsBox, 4);
    m_emptyLine = new RBEmptyCardLine(L10n::t("No day types yet."));
    // The empty line shares the layout with the rows and stays at its front, because refresh
    // appends rows behind it.
    m_rows->addWidget(m_emptyLine);
    list->addRow(rowsBox);

    auto *adding = form->addSection(L10n::t("New day type"));
    auto *newRow = new QWidget;
    auto *line = RBBox::row(newRow, 8);
    m_newColor = new CompanyColorButton(QColor(0x8a, 0x8f, 0x98));
    m_newName = new QLineEdit;
    m_newName->setPlaceholderText(L10n::t("Name"));
    m_newName->setAccessibleName(L10n::t("Name"));
    m_add = new QPushButton(L10n::t("Add"));
    RBPrimaryButtonStyle::shared()->apply(m_add);
    line->addWidget(m_newColor);
    line->addWidget(m_newName, 1);
    line->addWidget(m_add);
    adding->addRow(newRow);
    form->column()->addStretch(1);

    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_form);
    layout->addWidget(m_stack);

    // textChanged, unlike textEdited, also fires when add clears the field, which disables the
    // button again.
    connect(m_newName, &QLineEdit::textChanged, this, [this] { m_add->setEnabled(canAdd()); });
    connect(m_newName, &QLineEdit::returnPressed, this, &CompanyDayTypesPane::add);
    connect(m_add, &QPushButton::clicked, this, &CompanyDayTypesPane::add);
    connect(&CompanyModel::shared(), &CompanyModel::changed, this, &CompanyDayTypesPane::refresh);
    // The field starts empty without having sent a change, so the button's first state is set
    // here.
    m_add->setEnabled(false);
    refresh();
}

QWidget *CompanyDayTypesPane::current() const
{
    return m_stack->currentWidget();
}

bool CompanyDayTypesPane::canAdd() const
{
    return !accountTrimBlanks(m_newName->text()).isEmpty();
}

void CompanyDayTypesPane::setError(std::optional<QString> error)
{
    // No error hides the line; the old text stays in the hidden label until the next error
    // replaces it.
    m_error = std::move(error);
    m_errorLine->setVisible(m_error.has_value());
    if (m_error)
        m_errorLine->setText(*m_error);
}

QList<CompanyDayTypeRow *> CompanyDayTypesPane::rows() const
{
    QList<CompanyDayTypeRow *> all;
    for (int i = 0; i < m_rows->count(); ++i) {
        // The cast skips the empty line, which sits in the same layout.
        if (auto *row = qobject_cast<CompanyDayTypeRow *>(m_rows->itemAt(i)->widget()))
            all.append(row);
    }
    return all;
}

void CompanyDayTypesPane::refresh()
{
    // Matches the rows to the model by identifier, in two passes: first reuse, create and drop
    // rows, then put them in the model's order.
    const CompanyModel &model = CompanyModel::shared();
    if (!model.dayTypesLoaded()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    m_stack->setCurrentWidget(m_form);
    // Rows of types still listed keep their edits unless their type changed; the others go.
    QHash<QString, CompanyDayTypeRow *> kept;
    for (const CompanyDayType &type : model.dayTypes()) {
        // take removes each reused row from the old map, so whatever is left there afterwards
        // belongs to a type no longer listed. With rows A, B, C and a new list C, A, D, the rows C
        // and A are taken, D is created and B is left over.
        CompanyDayTypeRow *row = m_rowById.take(type.id);
        if (row)
            row->setType(type);
        else
            row = new CompanyDayTypeRow(m_store, type, this);
        kept.insert(type.id, row);
    }
    for (CompanyDayTypeRow *gone : std::as_const(m_rowById))
    {
        // Hidden at once, as deleteLater destroys the row only later from the event loop; one of
        // its own functions may still be running now.
        gone->hide();
        gone->deleteLater();
    }
    m_rowById = kept;
    for (const CompanyDayType &type : model.dayTypes()) {
        CompanyDayTypeRow *row = m_rowById.value(type.id);
        // Taking a row out and appending it again moves it to the end, so after the loop the rows
        // stand in list order: C, A, D in the example above. removeWidget keeps the widget and its
        // edits, and does nothing for a new row, which gets its parent from addWidget.
        m_rows->removeWidget(row);
        m_rows->addWidget(row);
    }
    m_emptyLine->setVisible(model.dayTypes().isEmpty());
}

QCoro::Task<> CompanyDayTypesPane::add()
{
    // Checked here too, because the Return key calls this directly, whatever the state of the
    // "Add" button.
    const QString name = accountTrimBlanks(m_newName->text());
    if (name.isEmpty())
        co_return;
    QPointer self = this;
    setError(std::nullopt);
    // (Built before the co_await: GCC 12 cannot keep an initializer list across a suspension.)
    QJsonObject body;
    body.insert(u"name"_s, name);
    body.insert(u"color"_s, AccountFmt::hexString(m_newColor->color()));
    const std::optional<QString> error =
        co_await dayTypesWrite(m_store, u"/api/v1/company/day-types"_s, u"POST"_s, body);
    if (!self)
        co_return;
    // A failure leaves the typed name in place for another try. The chosen colour stays in both
    // cases.
    if (error)
        setError(error);
    else
        m_newName->clear();
}
