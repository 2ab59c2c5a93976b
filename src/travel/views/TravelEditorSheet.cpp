#include "travel/views/TravelEditorSheet.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "days/SheetFrame.h"
#include "design/RBSymbol.h"
#include "travel/views/TravelFlightEditor.h"
#include "travel/views/TravelHotelEditor.h"
#include "travel/views/TravelRoomsEditor.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPushButton>

namespace {

TravelEditorSheet::Factory &provided()
{
    static TravelEditorSheet::Factory factory;
    return factory;
}

} // namespace

namespace TravelEditorSheet {

void provide(Factory factory)
{
    provided() = std::move(factory);
}

QString title(const TravelEditor &editor)
{
    switch (editor.kind) {
    case TravelEditor::Kind::flight:
        return editor.flight ? L10n::t("Edit flight") : L10n::t("Add flight");
    case TravelEditor::Kind::transfer: {
        const bool train = editor.mode == QLatin1String("train"), drive = editor.mode == QLatin1String("drive");
        if (editor.transfer)
            return train ? L10n::t("Edit train") : drive ? L10n::t("Edit drive") : L10n::t("Edit transfer");
        return train ? L10n::t("Add train") : drive ? L10n::t("Add drive") : L10n::t("Add transfer");
    }
    case TravelEditor::Kind::hotel:
        return editor.hotel ? L10n::t("Edit hotel") : L10n::t("Add hotel");
    case TravelEditor::Kind::rooms:
        return L10n::t("Edit room list");
    }
    return QString();
}

QDialog *create(AppStore &store, const TravelEditor &editor, QWidget *parent)
{
    if (provided()) {
        if (QDialog *sheet = provided()(store, editor, parent))
            return sheet;
    }
    if (editor.kind == TravelEditor::Kind::flight)
        return new TravelFlightEditor(store, editor.flight, parent);
    if (editor.kind == TravelEditor::Kind::hotel)
        return new TravelHotelEditor(store, editor.hotel, parent);
    if (editor.kind == TravelEditor::Kind::rooms && editor.hotel)
        return new TravelRoomsEditor(store, *editor.hotel, parent);
    auto *sheet = new QDialog(parent);
    auto *frame = new SheetFrame(sheet, title(editor), QString());
    frame->form()->addRow(SheetFrame::hint(L10n::t("Travel is edited on the tour's travel page for now.")));
    auto *open = SheetFrame::formButton(L10n::t("Open in browser"));
    open->setIcon(RBSymbol::icon(QStringLiteral("safari")));
    AppStore *s = &store;
    QObject::connect(open, &QPushButton::clicked, open, [s] {
        if (const auto tour = s->selectedTourID())
            s->openWeb(QStringLiteral("/t/") + API::segment(*tour) + QStringLiteral("/travel"));
    });
    frame->form()->addRow(open);
    return sheet;
}

} // namespace TravelEditorSheet
