/*
 * Shows the file selected in the shared FilesModel as a page and runs its actions. The model's
 * changed signal leads to refresh(), which shows a placeholder or the document's page and calls
 * rebuild() only when the document or the right to edit differs from what is on screen. Buttons,
 * the shortcut and the drop zone act on m_shown, the view's own copy of that document. New
 * versions and deletions run as coroutines that can outlive the view; on success they reload the
 * model, whose signal brings the new state back to refresh().
 */
#include "files/views/FilesDetailView.h"

#include "design/RBActionButton.h"
#include "design/Ask.h"
#include "core/API.h"
#include "core/TourScope.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBFlowLayout.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBReadableColumn.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "files/FilesFormat.h"
#include "files/FilesModel.h"
#include "design/PlanUpload.h"
#include "files/views/FilesEditSheet.h"
#include "plan/PlanDayLabel.h"
#include "design/RBDropZone.h"
#include "design/RBErrorLine.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QShortcut>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Label and value rows: the label secondary and right-aligned, the value selectable and
// wrapping.
QWidget *infoGrid(const QList<QPair<QString, QString>> &rows)
{
    auto *grid = new QWidget;
    auto *layout = RBBox::grid(grid, 16, 4);
    int row = 0;
    for (const auto &[label, value] : rows) {
        QLabel *name = RBWidgets::textLabel(label, false);
        name->setFont(Fs::body());
        name->setAlignment(Qt::AlignRight | Qt::AlignTop);
        RBWidgets::setForeground(name, RB::secondaryLabel());
        QLabel *text = RBWidgets::textLabel(value, true);
        text->setFont(Fs::body());
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(name, row, 0);
        layout->addWidget(text, row, 1);
        ++row;
    }
    // Spare width goes to the values, so the labels stay as narrow as the longest of them.
    layout->setColumnStretch(1, 1);
    return grid;
}

} // namespace

FilesDetailView::FilesDetailView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *layout = RBBox::column(this);
    m_pages = new QStackedWidget;
    layout->addWidget(m_pages);
    FilesModel::shared().takeKeptCopy(store); // the page for the listing, not for none yet
    // The shortcut belongs to the view and not to the Open button, because rebuild() throws the
    // buttons away. With no document shown, openDocument() does nothing.
    auto *open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(open, &QShortcut::activated, this, &FilesDetailView::openDocument);
    // Connected only now, so that a change announced by takeKeptCopy() does not reach a view still
    // being set up; the call below chooses the first state.
    connect(&FilesModel::shared(), &FilesModel::changed, this, &FilesDetailView::refresh);
    refresh();
}

// Without the disconnect the connection would last until ~QObject. The child widgets are deleted
// before that, in ~QWidget, when this class's members are already gone and refresh() could no
// longer use them.
FilesDetailView::~FilesDetailView()
{
    // Sheets over this view go with it; what they change in the model must not reach it.
    disconnect(&FilesModel::shared(), nullptr, this, nullptr);
}

void FilesDetailView::refresh()
{
    const FilesModel &files = FilesModel::shared();
    // Compares ids, so a reload of the same file keeps its error on screen, and only a move to
    // another selection clears it.
    if (files.selection() != m_shownSelection) {
        m_shownSelection = files.selection();
        m_error.reset(); // a new selection starts without the old error
    }
    // Empty in three cases: no listing, no selection, or a selected id that the listing does not
    // hold. All three lead to a placeholder.
    const std::optional<FilesDoc> doc = files.selected();
    const bool canEdit = files.listing() && files.listing()->canEdit;
    if (!doc) {
        // The error line, spinner and version button go with the page and their pointers are not
        // cleared here. Both branches below therefore return before these are used, and rebuild()
        // sets all three again.
        delete m_page;
        m_page = nullptr;
        // Makes the actions do nothing while no document is shown.
        m_shown.reset();
        const bool any = files.listing() && !files.listing()->files.isEmpty();
        // A placeholder of the right kind is kept: the model also announces each change of the
        // search text, and none of those should build a new widget.
        if (m_placeholder && m_placeholderSelects == any) {
            m_pages->setCurrentWidget(m_placeholder);
            return;
        }
        delete m_placeholder;
        m_placeholderSelects = any;
        m_placeholder = any ? new RBEmptyState(QStringLiteral("doc"), L10n::t("Select a file"))
                            : new RBEmptyState(QStringLiteral("folder"), L10n::t("Files"));
        m_pages->addWidget(m_placeholder);
        m_pages->setCurrentWidget(m_placeholder);
        return;
    }
    // Build the page once per document and rebuild it only when the document changed.
    if (!m_page || m_shown != doc || m_shownCanEdit != canEdit)
        rebuild(*doc);
    // Set on each pass, since a rebuilt page starts with fresh widgets. When a new version's
    // reload changes the document while m_busy is still true, the new page shows the spinner again
    // and keeps its version button disabled.
    m_errorLine->setText(m_error);
    m_spinner->setVisible(m_busy);
    if (m_versionButton)
        m_versionButton->setEnabled(!m_busy);
}

QString FilesDetailView::dayLabel(const FilesDoc &doc) const
{
    return doc.day ? planDayLabel(*doc.day, m_store.days()) : L10n::t("Whole tour");
}

void FilesDetailView::rebuild(const FilesDoc &doc)
{
    const FilesModel &files = FilesModel::shared();
    const bool canEdit = files.listing() && files.listing()->canEdit;
    // Kept together with m_shownCanEdit, as refresh() compares both with the model to decide on a
    // rebuild. The button handlers read m_shown at the click and need no copy of their own.
    m_shown = doc;
    m_shownCanEdit = canEdit;
    delete m_page;
    // Made again below only for a user who may edit; otherwise it must stay null for the check in
    // refresh(). The error line and the spinner are made for everyone.
    m_versionButton = nullptr;

    auto *content = new QWidget;
    auto *column = RBBox::column(content, 16, {24, 24, 24, 24});

    // Title block.
    column->addWidget(new RBPageHeader(doc.name, dayLabel(doc)));
    QList<RBPill *> pills;
    if (doc.kind && *doc.kind != QLatin1String("other"))
        pills << new RBPill(L10n::t(doc.kindLabel.value_or(*doc.kind)), RBTone::Neutral);
    if (doc.docStatus && *doc.docStatus != QLatin1String("none"))
        pills << new RBPill(L10n::t(doc.statusLabel.value_or(*doc.docStatus)), FilesStatus::tone(doc.docStatus));
    if (doc.isRestricted())
        pills << new RBPill(L10n::t("Private"), RBTone::Special, QStringLiteral("lock"));
    // A row without pills would still take up the column's spacing, so none is added.
    if (!pills.isEmpty()) {
        auto *row = new QWidget;
        auto *flow = new RBFlowLayout(4, 4, row);
        for (RBPill *pill : pills)
            flow->addWidget(pill);
        column->addWidget(row);
    }

    // Actions.
    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    auto *group = new QWidget;
    auto *flow = new RBFlowLayout(8, 8, group);
    QPushButton *open = RBActionButton::make(L10n::t("Open"), QStringLiteral("arrow.up.forward.app"), true);
    open->setToolTip(L10n::t("Open") + QStringLiteral(" (") + QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText)
                     + QLatin1Char(')'));
    connect(open, &QPushButton::clicked, this, &FilesDetailView::openDocument);
    flow->addWidget(open);
    QPushButton *copy = RBActionButton::make(L10n::t("Save a copy…"), QStringLiteral("arrow.down.circle"), false);
    connect(copy, &QPushButton::clicked, this, &FilesDetailView::saveCopy);
    flow->addWidget(copy);
    if (canEdit) {
        QPushButton *editButton = RBActionButton::make(L10n::t("Edit"), QStringLiteral("pencil"), false);
        connect(editButton, &QPushButton::clicked, this, &FilesDetailView::edit);
        flow->addWidget(editButton);
        m_versionButton = RBActionButton::make(L10n::t("New version…"), QStringLiteral("arrow.triangle.2.circlepath"), false);
        connect(m_versionButton, &QPushButton::clicked, this, &FilesDetailView::pickVersion);
        flow->addWidget(m_versionButton);
    }
    m_spinner = new RBProgressSpinner;
    flow->addWidget(m_spinner);
    // The group takes the spare width and wraps its buttons inside it, which keeps Delete apart at
    // the far end of the line.
    actions->addWidget(group, 1);
    if (canEdit) {
        auto *remove = new QPushButton(RBSymbol::icon(QStringLiteral("trash"), RB::danger()), L10n::t("Delete"));
        remove->setFlat(true);
        remove->setToolTip(L10n::t("Delete this file"));
        RBWidgets::setForeground(remove, RB::danger());
        connect(remove, &QPushButton::clicked, this, &FilesDetailView::confirmDelete);
        actions->addWidget(remove, 0, Qt::AlignTop);
    }
    column->addLayout(actions);

    m_errorLine = new RBErrorLine;
    column->addWidget(m_errorLine);
    column->addWidget(new RBCard(L10n::t("Details"), QStringLiteral("info.circle"), 16, infoGrid(detailRows(doc))));

    if (canEdit) {
        auto *zone = new RBDropZone(QStringLiteral("arrow.down.doc"),
                                      L10n::t("Drop a file here to upload a new version. The link stays the same."));
        // A version is a single file: of three files dropped at once, the first is sent and the
        // other two are ignored. The document is read at the drop.
        connect(zone, &RBDropZone::dropped, this, [this](const QStringList &dropped) {
            if (m_shown && !dropped.isEmpty())
                replace(*m_shown, dropped.first());
        });
        column->addWidget(zone);
    }
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *readable = new RBReadableColumn(content);
    rbCanvas(readable);
    scroll->setWidget(readable);
    rbCanvas(scroll->viewport());
    m_page = scroll;
    m_pages->addWidget(m_page);
    m_pages->setCurrentWidget(m_page);
}

QList<QPair<QString, QString>> FilesDetailView::detailRows(const FilesDoc &doc) const
{
    QList<QPair<QString, QString>> rows;
    // Leaves out absent and empty values alike, so a note of "" gives no row. The label is the key
    // for the text lookup.
    auto add = [&rows](const char *label, const std::optional<QString> &value) {
        if (value && !value->isEmpty())
            rows.append({L10n::t(label), *value});
    };
    add("Day", dayLabel(doc));
    add("Size", FilesFormat::size(doc.size));
    // Shown as the service gives it. versionNumber() would turn an absent version into 1, whereas
    // here it leaves no row.
    add("Version", doc.version ? doc.version->text() : std::nullopt);
    add("Updated", doc.updated ? updatedText(*doc.updated) : std::nullopt);
    add("Note", doc.note);
    add("Who sees it", audienceText(doc));
    return rows;
}

// Entries without a name are skipped. "Band" and "Crew" on a restricted file give "Band, Crew ·
// private"; with no name left, the restriction alone decides between "Only admins" and "Everyone".
QString FilesDetailView::audienceText(const FilesDoc &doc)
{
    QStringList names;
    for (const FilesAudience &entry : doc.audience.value_or(QList<FilesAudience>())) {
        if (entry.name)
            names << *entry.name;
    }
    if (!names.isEmpty()) {
        QString text = names.join(QStringLiteral(", "));
        if (doc.isRestricted())
            text += QStringLiteral(" · ") + L10n::t("private");
        return text;
    }
    return doc.isRestricted() ? L10n::t("Only admins") : L10n::t("Everyone");
}

std::optional<QString> FilesDetailView::updatedText(const QString &updated)
{
    QString text = updated;
    // Fractions of a second would fail the pattern below: 18:30:00.123456Z becomes 18:30:00Z.
    text.remove(QRegularExpression(QStringLiteral("\\.\\d+")));
    // A full date, time and zone ("Z" or "+02:00"); anything less does not read.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    // The pattern checks only the digits' places; a month 13 passes it and is turned away here.
    if (!moment.isValid())
        return std::nullopt;
    // The format follows the app's language, not the system's. The time is turned into local time:
    // 18:30 with "Z" reads 20:30 where clocks are two hours ahead.
    const QLocale locale = L10n::isGerman() ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedKingdom);
    return locale.toString(moment.toLocalTime(), QLocale::ShortFormat);
}

// The refresh puts m_busy on screen as well, so callers that change both set m_busy first.
void FilesDetailView::setError(const std::optional<QString> &error)
{
    m_error = error;
    refresh();
}

void FilesDetailView::openDocument()
{
    if (m_shown)
        m_store.downloadAndOpen(m_shown->url, m_shown->name);
}

void FilesDetailView::saveCopy()
{
    if (m_shown)
        PlanUpload::save(m_store, m_shown->download.value_or(m_shown->url), m_shown->name, this);
}

void FilesDetailView::edit()
{
    if (!m_shown)
        return;
    // Works on the document as it was at the click. The parent is the window, so rebuilding the
    // page under the sheet does not delete it.
    auto *sheet = new FilesEditSheet(m_store, *m_shown, window());
    // The file belongs to the tour the sheet was opened on, never to one selected meanwhile.
    TourScope(m_store).onLeave(sheet, [sheet] { sheet->reject(); });
    sheet->open();
}

void FilesDetailView::pickVersion()
{
    if (!m_shown)
        return;
    // The document is copied at the click: a selection that moves while the chooser is open does
    // not change which file gets the version.
    PlanUpload::pick(false, this, this, [this, doc = *m_shown](const QStringList &chosen) { replace(doc, chosen.first()); });
}

// Takes its arguments by value, because a refresh can replace m_shown while the coroutine waits,
// and a reference to it would then show another document or none.
QCoro::Task<> FilesDetailView::replace(FilesDoc doc, QString path)
{
    const auto tour = m_store.selectedTourID();
    if (!tour)
        co_return;
    const QFileInfo info(path);
    // Folders and unreadable files are turned away before anything is sent and before the view
    // turns busy.
    if (!info.isFile() || !info.isReadable()) {
        setError(L10n::t("Could not open the file."));
        co_return;
    }
    QPointer<FilesDetailView> self = this;
    // Taken now, because m_store is reached through the view, which may be gone after a co_await.
    // The banner and the reload then still happen without it.
    AppStore &store = m_store;
    m_busy = true;
    setError(std::nullopt);
    // (Built before the co_await: GCC 12 loses string literals inside an awaited expression.)
    const QString target = QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/files/")
                           + API::segment(doc.id) + QStringLiteral("/version");
    const QList<PlanUploadFile> parts{PlanUploadFile{QStringLiteral("file"), info.fileName(), path, {}}};
    const QString method = QStringLiteral("POST");
    std::optional<QString> failure;
    try {
        co_await PlanUpload::send(store, target, method, {}, parts);
    } catch (const std::exception &e) {
        failure = describeError(e);
    }
    if (!failure) {
        store.setBanner(L10n::t("New version uploaded. The link stays the same."));
        // Awaited while m_busy is still set, so the spinner runs until the reload has ended and
        // not just the upload.
        co_await FilesModel::shared().load(store);
    }
    if (!self)
        co_return;
    m_busy = false;
    setError(failure);
}

void FilesDetailView::confirmDelete()
{
    if (!m_shown)
        return;
    // The file is one of the tour shown now: the question closes when another tour is chosen.
    const TourScope scope(m_store);
    // The answer comes later, so the handler carries the tour and the document as they were when
    // the question was asked.
    Ask::destructive(this, scope, L10n::t("Delete {name}?").replace(QStringLiteral("{name}"), m_shown->name),
                     L10n::t("The file is removed for everyone."), L10n::t("Delete"), this,
                     [this, scope, doc = *m_shown] { remove(scope, doc); });
}

QCoro::Task<> FilesDetailView::remove(TourScope scope, FilesDoc doc)
{
    // Checked again at the start of the deletion: once the tour has changed, nothing is sent.
    if (!scope.isCurrent())
        co_return;
    QPointer<FilesDetailView> self = this;
    AppStore &store = m_store;
    const auto error = co_await scope.trySend(QStringLiteral("/files/") + API::segment(doc.id), QStringLiteral("DELETE"));
    // A failure comes back as a value, so no try is needed. The selection and the listing stay as
    // they are, and the message shows if the view still exists.
    if (error) {
        if (self)
            setError(error);
        co_return;
    }
    // Cleared before the reload, so the view drops to its placeholder at once and offers no
    // actions on the deleted file while the new listing is on its way.
    FilesModel::shared().setSelection(std::nullopt);
    co_await FilesModel::shared().load(store);
    if (store.selectedDate())
        co_await store.loadDay();
}
