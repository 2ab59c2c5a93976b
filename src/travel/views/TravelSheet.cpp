/*
 * Builds the parts that travel's editors share and carries out their save. The save hands the
 * frame a request with two callbacks: one reloads the travel model and passes on the selection,
 * the other words the error. The small widget builders connect user input to the callbacks they
 * are given.
 */
#include "travel/views/TravelSheet.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"
#include "design/RBTextEditor.h"
#include "design/SheetFrame.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

SheetFrame *TravelSheet::frame(QDialog *sheet, const QString &title, std::function<void()> onSave)
{
    auto *frame = new SheetFrame(sheet, title, L10n::t("Save"));
    frame->setLarge();
    frame->setOnSave(std::move(onSave));
    return frame;
}

void TravelSheet::save(SheetFrame *frame, AppStore &store, const QString &path, const QString &method, const QJsonObject &body,
                       Selection select)
{
    // A second save during a running one is dropped, so the same body is not sent twice.
    if (frame->isBusy())
        return;
    frame->setError(std::nullopt);
    // The answer may come after the store is gone, so the callback holds a guarded pointer and not
    // the reference.
    QPointer<AppStore> alive = &store;
    // A write whose answer does not decode has still happened: the model reloads all the same.
    frame->write(store, path, method, body,
                 [alive, select = std::move(select)](QByteArray answer) -> QCoro::Task<> {
                     if (!alive)
                         co_return;
                     // Named, not a temporary: this compiler destroys temporaries of a co_await
                     // expression twice.
                     const std::optional<QString> selection = select ? select(answer) : std::nullopt;
                     // Without a `select` function the model is still told of the save, with no
                     // selection.
                     co_await TravelModel::shared().saved(*alive, selection);
                 },
                 [](const QString &message) { return travelError(message); });
}

QPushButton *TravelSheet::searchButton(const QString &text)
{
    auto *find = new QPushButton(RBSymbol::icon(QStringLiteral("magnifyingglass")), text);
    find->setAutoDefault(false);
    return find;
}

QPushButton *TravelSheet::hit(const QString &text, const QString &name, std::function<void()> pick)
{
    auto *choice = new QPushButton(RBText::literal(text));
    choice->setObjectName(name);
    choice->setStyleSheet(QStringLiteral("text-align: left;"));
    choice->setAutoDefault(false);
    // `pick` is called unchecked, so it must not be empty; the same holds for `write` in notes().
    QObject::connect(choice, &QPushButton::clicked, choice, [pick = std::move(pick)] { pick(); });
    return choice;
}

QWidget *TravelSheet::notes(const QString &text, std::function<void(const QString &)> write)
{
    const double scale = Fs::textScale();
    // The height follows the text scale: 1.2 asks for 60, and a scale that is not positive gives
    // 57.
    auto *notes = new RBTextEditor(std::nullopt, std::nullopt, std::nullopt, false, scale > 0 ? Fs::round(50 * scale) : 57);
    // Filled before the signal is connected, so the initial text is not written back as an edit.
    notes->setText(text);
    notes->editor()->setAccessibleName(L10n::t("Note"));
    QObject::connect(notes, &RBTextEditor::textChanged, notes, [write = std::move(write)](const QString &value) { write(value); });
    return notes;
}
