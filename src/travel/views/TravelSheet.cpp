#include "travel/views/TravelSheet.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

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
    if (frame->isBusy())
        return;
    frame->setError(std::nullopt);
    QPointer<AppStore> alive = &store;
    // A write whose answer does not decode has still happened: the model reloads all the same.
    frame->write(store, path, method, body,
                 [alive, select = std::move(select)](QByteArray answer) -> QCoro::Task<> {
                     if (!alive)
                         co_return;
                     // Named, not a temporary: this compiler destroys temporaries of a co_await
                     // expression twice.
                     const std::optional<QString> selection = select ? select(answer) : std::nullopt;
                     co_await TravelModel::shared().saved(*alive, selection);
                 },
                 [](const QString &message) { return travelError(message); });
}
