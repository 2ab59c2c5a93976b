/*
 * Builds the form for the files waiting in the shared files model and sends them. The model holds
 * the waiting files, the chosen day, the progress and the error, while the sheet's widgets hold
 * the rest; refresh() redraws from the model whenever it changes. Saving runs upload(), which asks
 * first when files are large, then send(), which passes fields() to the model and dismisses the
 * sheet on success. The files have to be in the model before the sheet is made, because their rows
 * are built once, in the constructor.
 */
#include "files/views/FilesUploadSheet.h"

#include "design/Ask.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/TourScope.h"
#include "design/AudiencePicker.h"
#include "core/DayEditModel.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/RBIconLabel.h"
#include "files/FilesModel.h"
#include "files/views/FilesPickers.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

QString countText(const char *one, const char *many, qsizetype n)
{
    return n == 1 ? L10n::t(one) : L10n::t(many).replace(QStringLiteral("{n}"), QString::number(n));
}

} // namespace

FilesUploadSheet *FilesUploadSheet::present(AppStore &store, QWidget *parent)
{
    auto *sheet = new FilesUploadSheet(store, parent);
    // The files go to the tour the sheet was opened on, never to one selected meanwhile.
    TourScope(store).onLeave(sheet, [sheet] { sheet->reject(); });
    // The lambda touches only the shared model, since the sheet is already being destroyed when it
    // runs.
    QObject::connect(sheet, &QObject::destroyed, &FilesModel::shared(), [] {
        if (!FilesModel::shared().pending().isEmpty())
            FilesModel::shared().setPending({});
    });
    sheet->open();
    return sheet;
}

FilesUploadSheet::FilesUploadSheet(AppStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    FilesModel &files = FilesModel::shared();
    m_frame = new SheetFrame(this, QString(), L10n::t("Upload"));

    QFormLayout *form = m_frame->form();
    for (const QString &path : files.pending()) {
        auto *row = new RBIconLabel(QFileInfo(path).fileName(), QStringLiteral("doc"));
        row->setToolTip(path);
        SheetFrame::addWide(form, row);
    }
    if (files.listing() && files.listing()->maxMb)
        SheetFrame::addWide(form, SheetFrame::hint(L10n::t("Up to {n} MB per file.").replace(QStringLiteral("{n}"),
                                                                                   QString::number(*files.listing()->maxMb))));
    m_day = new FilesDayPicker(store);
    // Set before the signal is connected, so that showing the stored day does not write it back to
    // the model.
    m_day->setDay(files.uploadDay());
    connect(m_day, &FilesDayPicker::dayChanged, this, [](const QString &day) { FilesModel::shared().setUploadDay(day); });
    form->addRow(L10n::t("Day"), m_day);
    m_note = new QLineEdit;
    form->addRow(L10n::t("Note"), m_note);
    const FilesKindPickers pickers = FilesKindPickers::add(form, files.listing());
    m_kind = pickers.kind;
    m_status = pickers.status;
    m_audience = pickers.audience;
    m_private = pickers.restricted;
    m_audience->setOptions(DayEditModel::shared().options());

    // The progress of the upload, with a way to stop it.
    m_progress = new QProgressBar;
    m_progress->setTextVisible(false);
    m_stop = SheetFrame::formButton(L10n::t("Stop upload"));
    connect(m_stop, &QPushButton::clicked, this, [] {
        // Looked up at the click, not when the button is made: there may be no progress object
        // then, or a different one.
        if (PlanUploadProgress *progress = FilesModel::shared().progress())
            progress->cancel();
    });
    auto *progressRow = new QWidget;
    auto *progressLayout = RBBox::row(progressRow);
    progressLayout->addWidget(m_progress, 1);
    progressLayout->addWidget(m_stop);
    SheetFrame::addWide(form, progressRow);

    m_frame->setOnSave([this] { upload(); });
    connect(&files, &FilesModel::changed, this, &FilesUploadSheet::refresh);
    connect(&DayEditModel::shared(), &DayEditModel::changed, this,
            [this] { m_audience->setOptions(DayEditModel::shared().options()); });
    // Runs once the progress row exists, because refresh() reaches the row through the bar's
    // parent.
    refresh();

    // The audience picker offers the tour's groups and tags once they have loaded.
    DayEditModel::shared().load(store);
}

void FilesUploadSheet::refresh()
{
    FilesModel &files = FilesModel::shared();
    const qsizetype n = files.pending().size();
    m_frame->setTitle(countText("Upload 1 file", "Upload {n} files", n));
    m_frame->setCanSave(n > 0);
    m_frame->setBusy(files.uploading());
    m_frame->setError(files.error());
    PlanUploadProgress *progress = files.progress();
    // The parent is the row that holds the bar and the stop button, so both appear and vanish
    // together.
    m_progress->parentWidget()->setVisible(files.uploading());
    if (progress && progress->total() > 0) {
        m_progress->setRange(0, 1000);
        // The bar counts in thousandths of the total: 3 MB sent of 4 MB gives 750. Multiplying
        // before dividing keeps the fraction.
        m_progress->setValue(int(progress->sent() * 1000 / progress->total()));
    } else {
        // With both ends at 0 the bar shows activity without a share, for as long as no total is
        // known.
        m_progress->setRange(0, 0);
    }
    // The progress object may differ from one upload to the next, so it is connected here and not
    // in the constructor. The unique connection keeps repeated refreshes from piling up calls; it
    // needs a member function, as Qt cannot compare lambdas.
    if (progress)
        connect(progress, &PlanUploadProgress::progressed, this, &FilesUploadSheet::refresh, Qt::UniqueConnection);
}

QList<QPair<QString, QString>> FilesUploadSheet::fields() const
{
    QList<QPair<QString, QString>> out{
        {QStringLiteral("note"), m_note->text()},
        {QStringLiteral("kind"), m_kind->value()},
        {QStringLiteral("doc_status"), m_status->value()},
    };
    // The day comes from the model, which the picker keeps up to date. An empty day means the
    // whole tour and is left out of the request.
    const QString day = FilesModel::shared().uploadDay();
    if (!day.isEmpty())
        out.append({QStringLiteral("day"), day});
    if (m_private->isChecked())
        out.append({QStringLiteral("restricted"), QStringLiteral("1")});
    // Each chosen key becomes its own entry under the same name, which is why the fields are a
    // list of pairs and not a map.
    for (const QString &key : m_audience->selection())
        out.append({QStringLiteral("audience"), key});
    return out;
}

QCoro::Task<> FilesUploadSheet::upload()
{
    if (const QStringList large = FilesModel::shared().large(); !large.isEmpty()) {
        // The coroutine ends without waiting for the answer; agreeing starts send() from the
        // callback.
        Ask::question(this, L10n::t("Upload large files?"),
                      L10n::t("These files are larger than 100 MB: {names}").replace(QStringLiteral("{names}"),
                                                                                     large.join(QStringLiteral(", "))),
                      L10n::t("Upload"), this, [this] { send(); });
        co_return;
    }
    co_await send();
}

QCoro::Task<> FilesUploadSheet::send()
{
    FilesModel &files = FilesModel::shared();
    // The sheet can be destroyed while the upload is awaited. What is needed afterwards is
    // therefore held in locals, and this pointer turns null once the sheet is gone.
    QPointer<FilesUploadSheet> self = this;
    AppStore &store = m_store;
    // Counted before the await, because closing the sheet empties the waiting list.
    const qsizetype count = files.pending().size();
    const bool ok = co_await files.upload(store, fields());
    if (!ok)
        co_return; // the error line shows why; everything typed stays
    store.setBanner(countText("1 file uploaded", "{n} files uploaded", count));
    if (self)
        m_frame->dismiss();
}
