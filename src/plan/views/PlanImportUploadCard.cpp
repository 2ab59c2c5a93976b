/*
 * Gives the model its input: a kind, a file or pasted rows. Kind and text are written to the model
 * as they change, and the constructor and sync read them back, so they last when the page replaces
 * this card. Dropped and chosen files go to upload with a path, pasted rows without one. While the
 * model is busy, sync disables the choose and read buttons and shows the spinner.
 */
#include "plan/views/PlanImportUploadCard.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Text.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBButtonBar.h"
#include "design/RBTextEditor.h"
#include "design/PlanUpload.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanImportModel.h"
#include "plan/views/PlanImportKit.h"
#include "design/RBDropZone.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

PlanImportUploadCard::PlanImportUploadCard(AppStore &store, PlanImportModel &model, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(model)
{
    auto *column = RBBox::column(this, 12);
    // The page builds this card in its Upload view, where the overview is present; the constructor
    // must not run without one.
    const PlanImportOverview &overview = *model.overview();

    auto *kindRow = new QHBoxLayout;
    kindRow->setSpacing(8);
    kindRow->addWidget(new QLabel(L10n::t("What is in the file?")));
    m_kind = new QComboBox;
    m_kind->setObjectName(QStringLiteral("importKind"));
    m_kind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_kind->addItem(L10n::t("Find out automatically"), QString());
    for (const QString &kind : overview.kinds)
        m_kind->addItem(planKindLabel(kind), kind);
    connect(m_kind, &QComboBox::activated, this, [this](int index) { m_model.setChosenKind(m_kind->itemData(index).toString()); });
    kindRow->addWidget(m_kind);
    kindRow->addStretch(1);
    column->addLayout(kindRow);

    m_choose = PlanImportKit::button(L10n::t("Choose file…"), false);
    m_choose->setObjectName(QStringLiteral("chooseFile"));
    m_drop = new RBDropZone(QStringLiteral("tray.and.arrow.down"),
                              L10n::t("Drop a CSV, Excel (.xlsx) or calendar (.ics) file here"), m_choose);
    m_drop->setObjectName(QStringLiteral("importDrop"));
    // Drops are taken while an upload runs too; only the button waits.
    QPointer<PlanImportModel> guard = &m_model;
    connect(m_drop, &RBDropZone::dropped, this, [guard](const QStringList &files) {
        // Of several files dropped together the first is uploaded and the rest are ignored.
        if (guard && !files.isEmpty())
            guard->upload(files.first());
    });
    connect(m_choose, &QPushButton::clicked, this, [this, guard] {
        PlanUpload::pick(
            false, this, guard, [guard](const QStringList &chosen) {
                if (guard)
                    guard->upload(chosen.first());
            },
            L10n::t("CSV, Excel or calendar files") + QStringLiteral(" (*.csv *.txt *.tsv *.xlsx *.ics)"));
    });
    column->addWidget(m_drop);

    column->addWidget(PlanImportKit::text(L10n::t("Or paste rows from a spreadsheet"), Fs::headline(), RB::label()));
    m_paste = new RBTextEditor(std::nullopt, std::nullopt, std::nullopt, true, PlanImportKit::scaled(90),
                               PlanImportKit::scaled(160));
    m_paste->setObjectName(QStringLiteral("pasteRows"));
    m_paste->editor()->setAccessibleName(L10n::t("Or paste rows from a spreadsheet"));
    // The text is set before the connection below, so filling the editor does not write it back to
    // the model.
    m_paste->setText(model.pasted());
    connect(m_paste, &RBTextEditor::textChanged, this, [this](const QString &text) { m_model.setPasted(text); });
    column->addWidget(m_paste);

    // leading stays null without a selected tour, and the button bar then gets no sample menu.
    QWidget *leading = nullptr;
    if (const std::optional<QString> tour = store.selectedTourID()) {
        m_samples = new QToolButton;
        m_samples->setObjectName(QStringLiteral("sampleFiles"));
        m_samples->setText(L10n::t("Sample files"));
        m_samples->setToolTip(L10n::t("Download a sample CSV with the right columns"));
        m_samples->setAutoRaise(true);
        m_samples->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(m_samples);
        // Without a samples list each kind gets an entry. With kinds a, b, c and a samples list
        // holding b alone, the menu has one entry.
        for (const QString &kind : overview.kinds) {
            // Only the kinds that have a sample, when the service says which.
            if (overview.samples && !overview.samples->contains(kind))
                continue;
            QAction *item = menu->addAction(planKindLabel(kind) + QStringLiteral(" (CSV)"));
            item->setData(kind);
            connect(item, &QAction::triggered, this, [this, guard, kind] {
                if (!guard)
                    return;
                // The path is asked for at the click, not when the menu is built, and without one
                // nothing is saved.
                if (const std::optional<QString> path = guard->samplePath(kind))
                    PlanUpload::save(m_store, *path, PlanImportModel::sampleName(kind), this);
            });
        }
        m_samples->setMenu(menu);
        leading = new QWidget;
        auto *row = RBBox::row(leading);
        row->addWidget(m_samples);
        row->addStretch(1);
    }
    m_spinner = PlanImportKit::spinner();
    m_read = PlanImportKit::button(L10n::t("Read pasted text"), false);
    m_read->setObjectName(QStringLiteral("readPasted"));
    connect(m_read, &QPushButton::clicked, this, [guard] {
        // No path is given, as the pasted rows are in the model already through setPasted.
        if (guard)
            guard->upload(std::nullopt);
    });
    column->addWidget(new RBButtonBar(leading, {m_spinner, m_read}));
    sync();
}

void PlanImportUploadCard::sync()
{
    const bool busy = m_model.busy();
    m_choose->setEnabled(!busy);
    m_spinner->setVisible(busy);
    // Text of nothing but blanks and line breaks counts as empty and keeps the button off. The
    // editor's own text is not set here, so a sync while typing does not disturb the cursor.
    m_read->setEnabled(!busy && !Text::trimBlanksAndBreaks(m_model.pasted()).isEmpty());
    // A kind not on offer gives -1 and leaves the box as it is. setCurrentIndex does not send
    // activated, so this does not come back to the model as a choice.
    const int index = m_kind->findData(m_model.kind());
    if (index >= 0 && index != m_kind->currentIndex())
        m_kind->setCurrentIndex(index);
}
