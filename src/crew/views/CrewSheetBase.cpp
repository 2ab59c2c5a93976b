/*
 * Gives crew sheets their frame and runs their writes. A sheet fills its form with the helpers
 * here and hands a write to finish(), which shows it running and then either closes the sheet or
 * leaves it open with the error. A session that ends closes the sheet through reject(), as Cancel
 * would.
 */
#include "crew/views/CrewSheetBase.h"

#include "core/AppStore.h"
#include "design/SheetFrame.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

CrewSheetBase::CrewSheetBase(AppStore &store, const QString &title, const QString &saveTitle, bool destructive,
                             QWidget *parent)
    : QDialog(parent), m_store(store), m_tour(store.selectedTourID())
{
    // Cancel and Escape stay available while a save runs: closing lets the save finish, and its
    // answer reaches only the crew model.
    m_frame = new SheetFrame(this, title, saveTitle);
    if (destructive)
        m_frame->setSaveDestructive();
    m_frame->setHeightBounds(360, 760);
    // Nothing of a signed-out session stays on screen.
    connect(&store, &AppStore::userChanged, this, [this] {
        if (!m_store.user())
            reject();
    });
}

QCoro::Task<> CrewSheetBase::finish(QCoro::Task<CrewModel::Result> write)
{
    // The sheet can be deleted while the write is awaited, so members are touched after co_await
    // only once this pointer has been checked.
    QPointer<CrewSheetBase> self = this;
    m_frame->setError(std::nullopt);
    m_frame->setBusy(true);
    const CrewModel::Result error = co_await std::move(write);
    if (!self)
        co_return;
    m_frame->setBusy(false);
    if (error) {
        m_frame->setError(error);
        co_return;
    }
    m_frame->dismiss();
}

QLineEdit *CrewSheetBase::addLine(QFormLayout *form, const QString &label, const QString &prompt, const QString &text)
{
    auto *line = new QLineEdit(text);
    line->setPlaceholderText(prompt);
    line->setAccessibleName(label);
    form->addRow(label, line);
    return line;
}

void CrewSheetBase::fillGroups(QComboBox *box, const std::optional<CrewOptions> &options, const QString &current,
                               const QString &firstTitle, const QString &prefix)
{
    // Refilling moves the current index, and the block keeps those steps from reaching slots as if
    // the user had chosen.
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(firstTitle, QString());
    if (options) {
        for (const CrewGroupInfo &g : options->groups)
            box->addItem(prefix + g.name, g.id);
    }
    // An id that is not in the list gives -1, and the picker then shows no choice.
    const int at = box->findData(current);
    box->setCurrentIndex(at);
}
