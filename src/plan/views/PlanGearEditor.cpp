/*
 * Turns one gear line into a map of field key to text, lets the user edit it, and writes it back
 * to the tour the sheet was opened on. The constructor fills the map first, because line() starts
 * each field with the map's text. Edits go back into the map, and body() reads only the map, not
 * the widgets. save() and remove() both hand over to PlanBusKit::writeGearSheet, while refresh()
 * sets the busy state and whether saving is allowed.
 */
#include "plan/views/PlanGearEditor.h"

#include "core/API.h"
#include "core/Amount.h"
#include "core/AppStore.h"
#include "core/Decimal.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "plan/PlanBusModel.h"
#include "plan/PlanGearModel.h"
#include "plan/views/PlanBusKit.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// A figure of the gear list as the field starts with it: the service writes its figures with
// grouping ("1,450.00") but takes back only digits with one decimal mark, so the field holds
// the figure without grouping, with the interface language's decimal mark ("1450", "106,7" in
// German). A text that is no figure stays as it came.
QString gearFigure(const std::optional<QString> &text)
{
    if (!text)
        return QString();
    // The point is passed as the decimal mark whatever the interface language, because this text
    // comes from the service and not from the user.
    const std::optional<double> value = Amount::parse(*text, u'.');
    // A negative figure is treated like an unreadable one and shown as it came.
    if (!value || *value < 0)
        return *text;
    QString figure = Decimal::editable(*value);
    if (L10n::isGerman())
        figure.replace(u'.', u',');
    return figure;
}

} // namespace

PlanGearEditor::PlanGearEditor(AppStore &store, std::optional<PlanGearItem> item, QWidget *parent)
    : QDialog(parent), m_scope(store), m_item(std::move(item))
{
    setObjectName(u"gearEditor"_s);
    m_frame = new SheetFrame(this, m_item ? L10n::t("Edit item") : L10n::t("Add item"), L10n::t("Save"));
    // The sheet edits a line of one tour, so it closes without saving once that tour is left.
    m_scope.onLeave(this, [this] { reject(); });
    if (m_item) {
        const PlanGearItem &i = *m_item;
        // All eleven keys are set here, a missing text as an empty one, so body() sends the whole
        // line on a change, also the fields nobody touched.
        m_form = {{u"description"_s, i.description},
                  {u"case_no"_s, i.caseNo.value_or(QString())},
                  {u"manufacturer"_s, i.manufacturer.value_or(QString())},
                  {u"model"_s, i.model.value_or(QString())},
                  {u"serial_no"_s, i.serialNo.value_or(QString())},
                  {u"qty"_s, QString::number(i.qty)},
                  {u"value"_s, gearFigure(i.value)},
                  {u"origin"_s, i.origin.value_or(QString())},
                  {u"weight_kg"_s, gearFigure(i.weightKg)},
                  {u"dims"_s, i.dims.value_or(QString())},
                  {u"notes"_s, i.notes.value_or(QString())}};
    } else {
        // A new line starts with its quantity alone; other keys enter the map only when typed
        // into, so body() leaves out untouched fields.
        m_form = {{u"qty"_s, u"1"_s}};
    }

    QFormLayout *form = m_frame->form();
    form->addRow(L10n::t("Description"), line(u"description"_s, L10n::t("e.g. Snare drum")));
    form->addRow(L10n::t("Case"), line(u"case_no"_s, L10n::t("e.g. Case 1")));
    auto pair = [](QWidget *a, QWidget *b, int maxA) {
        auto *host = new QWidget;
        auto *row = RBBox::row(host, 8);
        if (maxA > 0)
            a->setMaximumWidth(maxA);
        // With a width limit the first field gets stretch 0 and the second takes the rest; with 0
        // both share the row equally.
        row->addWidget(a, maxA > 0 ? 0 : 1);
        row->addWidget(b, 1);
        return host;
    };
    auto labelled = [](const QString &title, QWidget *field) {
        auto *host = new QWidget;
        auto *column = RBBox::column(host, 2);
        auto *label = new QLabel(title);
        label->setTextFormat(Qt::PlainText);
        field->setAccessibleName(title); // the title above names the field for readers
        column->addWidget(label);
        column->addWidget(field);
        return host;
    };
    form->addRow(pair(labelled(L10n::t("Manufacturer"), line(u"manufacturer"_s)), labelled(L10n::t("Model"), line(u"model"_s)), 0));
    form->addRow(L10n::t("Serial number"), line(u"serial_no"_s));
    const auto &gear = PlanGearModel::shared().data();
    const QString currency = gear ? gear->currency : u"EUR"_s;
    form->addRow(pair(labelled(L10n::t("Qty"), line(u"qty"_s)),
                      labelled(L10n::t("Value per piece") + u" ("_s + currency + u')', line(u"value"_s)), Fs::scaled(120, 138)));
    // The origin prompt is the same in every language.
    form->addRow(pair(labelled(L10n::t("Country of origin"), line(u"origin"_s, u"US, JP, DE …"_s)),
                      labelled(L10n::t("Weight (kg)"), line(u"weight_kg"_s)), Fs::scaled(220, 253)));
    form->addRow(L10n::t("Dimensions"), line(u"dims"_s, L10n::t("e.g. 60 × 40 × 40 cm")));
    QPlainTextEdit *notes = SheetFrame::growingText(2, 4);
    notes->setObjectName(u"notes"_s);
    notes->setPlainText(m_form.value(u"notes"_s));
    // Connected after setPlainText(), which can fire textChanged as well: the other way round,
    // opening a new item could already put an empty notes key into the map.
    connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] { m_form.insert(u"notes"_s, notes->toPlainText()); });
    m_fields.insert(u"notes"_s, notes);
    form->addRow(L10n::t("Notes"), notes);
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t("Country of origin as a 2-letter code, e.g. US, JP, DE.")));

    m_frame->setOnSave([this] { save(); });
    if (m_item)
        m_frame->setOnDelete([this] { remove(); });
    connect(&PlanGearModel::shared(), &PlanGearModel::changed, this, &PlanGearEditor::refresh);
    refresh();
}

// One key serves as the form key, the object name and the name sent to the service, so renaming it
// here changes the request.
QLineEdit *PlanGearEditor::line(const QString &key, const QString &placeholder)
{
    auto *edit = new QLineEdit(m_form.value(key));
    edit->setObjectName(key);
    if (!placeholder.isEmpty())
        edit->setPlaceholderText(placeholder);
    // A field typed into keeps its entry, also when emptied again.
    connect(edit, &QLineEdit::textEdited, this, [this, key](const QString &text) {
        m_form.insert(key, text);
        refresh();
    });
    m_fields.insert(key, edit);
    return edit;
}

void PlanGearEditor::refresh()
{
    m_frame->setBusy(PlanGearModel::shared().busy());
    const QString description = m_form.value(u"description"_s);
    // The description is the one field checked here, and blanks alone don't count.
    m_frame->setCanSave(!planTrimBlanks(description).isEmpty());
}

// A new item with only "Snare drum" typed in sends description "Snare drum", qty "1" as a text,
// and what "add".
QJsonObject PlanGearEditor::body() const
{
    QJsonObject body;
    for (auto it = m_form.constBegin(); it != m_form.constEnd(); ++it)
        body.insert(it.key(), it.value());
    if (!m_item)
        body.insert(u"what"_s, u"add"_s);
    return body;
}

QCoro::Task<> PlanGearEditor::save()
{
    if (!m_scope.isBound() || m_frame->isBusy())
        co_return;
    // An existing line is changed with PUT under its own id, a new one is added with POST and no
    // id.
    const QString rest = m_item ? u'/' + API::segment(m_item->id) : QString();
    co_await PlanBusKit::writeGearSheet(this, m_frame, m_scope, rest, m_item ? u"PUT"_s : u"POST"_s, body());
}

QCoro::Task<> PlanGearEditor::remove()
{
    if (!m_scope.isBound() || !m_item || m_frame->isBusy())
        co_return;
    co_await PlanBusKit::writeGearSheet(this, m_frame, m_scope, u'/' + API::segment(m_item->id), u"DELETE"_s,
                                        QJsonObject());
}
