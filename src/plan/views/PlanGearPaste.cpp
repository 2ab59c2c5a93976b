/*
 * Takes rows pasted from a spreadsheet, hands the raw text to the shared gear model and shows the
 * outcome. save() either keeps the sheet open with the error and the rows that came with it, or
 * reports the number imported on the store's banner and closes. refresh() follows both the text
 * and the model, so the import button keeps up with typing and with running writes.
 */
#include "plan/views/PlanGearPaste.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBInlineMessage.h"
#include "design/RBTextEditor.h"
#include "plan/PlanGearModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

PlanGearPaste::PlanGearPaste(AppStore &store, QWidget *parent) : QDialog(parent), m_scope(store)
{
    setObjectName(u"gearPaste"_s);
    m_frame = new SheetFrame(this, L10n::t("Paste from Excel"), L10n::t("Import"));
    m_scope.onLeave(this, [this] { reject(); });
    QFormLayout *form = m_frame->form();
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(
        "Copy the rows in Excel or Numbers and paste them here, one item per line. Columns are found from the header row – "
        "otherwise: case, description, manufacturer, model, serial number, qty, value, origin, weight, dimensions.")));
    const int least = Fs::scaled(200, 230);
    m_text = new RBTextEditor(std::nullopt, std::nullopt, std::nullopt, true, least, std::max(least, Fs::scaled(420, 483)));
    m_text->setObjectName(u"pasteText"_s);
    m_text->editor()->setAccessibleName(L10n::t("Paste from Excel"));
    SheetFrame::addWide(form, m_text);
    m_rowsHost = new QWidget;
    m_rowsColumn = RBBox::column(m_rowsHost, 4);
    SheetFrame::addWide(form, m_rowsHost);
    m_rowsHost->hide();
    m_frame->setOnSave([this] { save(); });
    connect(m_text, &RBTextEditor::textChanged, this, &PlanGearPaste::refresh);
    connect(&PlanGearModel::shared(), &PlanGearModel::changed, this, &PlanGearPaste::refresh);
    refresh();
}

QString PlanGearPaste::importedText(std::optional<int> imported)
{
    if (imported == 1)
        return L10n::t("1 item imported");
    return L10n::t("%d items imported").replace(u"%d"_s, QString::number(imported.value_or(0)));
}

void PlanGearPaste::refresh()
{
    m_frame->setBusy(PlanGearModel::shared().busy());
    // Trimming only decides whether there is anything to import; save() sends the text as it
    // stands.
    m_frame->setCanSave(!m_text->text().trimmed().isEmpty());
}

void PlanGearPaste::showRows()
{
    // takeAt() hands over the layout item only, so the message widget and its item are deleted one
    // by one.
    while (QLayoutItem *item = m_rowsColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &row : std::as_const(m_rows)) {
        auto *line = new RBInlineMessage(row, RBTone::Danger);
        line->setObjectName(u"pasteRow"_s);
        m_rowsColumn->addWidget(line);
    }
    m_rowsHost->setVisible(!m_rows.isEmpty());
}

QCoro::Task<> PlanGearPaste::save()
{
    if (m_frame->isBusy())
        co_return;
    // The last attempt's error and rows go before the new one starts, so they can't be taken for
    // its result.
    m_frame->setError(std::nullopt);
    m_rows.clear();
    showRows();
    if (!m_scope.isBound())
        co_return;
    // The sheet can be gone after the wait: from there on members may be used only after testing
    // self, and the scope is kept as a local copy.
    QPointer<PlanGearPaste> self = this;
    const TourScope scope = m_scope;
    const QString text = m_text->text();
    const auto failure = co_await PlanGearModel::shared().paste(scope, text);
    if (failure) {
        if (self && !failure->message.isEmpty()) {
            m_frame->setError(failure->message);
            m_rows = failure->rows;
            showRows();
        }
        co_return;
    }
    // The banner belongs to the store, so the count is reported even when the sheet has closed,
    // but not once another tour is current.
    if (scope.isCurrent()) {
        const auto &gear = PlanGearModel::shared().data();
        scope.store()->setBanner(importedText(gear ? gear->imported : std::nullopt));
    }
    if (self)
        m_frame->dismiss();
}
