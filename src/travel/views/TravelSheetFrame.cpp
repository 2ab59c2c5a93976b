/*
 * Builds the body shared by the editor sheets and runs the one save request behind it. An editor
 * adds its rows with addSection(), wraps each redraw between clearForm() and keepPlace(), and
 * hands its request to save(). From there run(), a coroutine, sends the request and then either
 * shows the failure and frees the buttons, or has the travel model reload and accepts the dialog.
 * The busy and can-save flags meet in refreshButtons(), and the Save click tests both once more.
 */
#include "travel/views/TravelSheetFrame.h"

#include "design/RBFormWidth.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBInlineMessage.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"
#include "travel/views/TravelCards.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtGui/QImageReader>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

// Text scale relative to 1.15, held at 1 or more so a small text size never shrinks the sheet: a
// scale of 1.38 gives 1.2 and a width of 792, while 1.0 would give 0.87 and so falls back to 1.
double factor()
{
    const double scale = Fs::textScale();
    const double s = scale / 1.15;
    return scale > 0 && s >= 1 ? s : 1.0;
}

} // namespace

int TravelSheetFrame::sheetWidth()
{
    return Fs::round(660 * factor());
}

int TravelSheetFrame::idealHeight()
{
    // The cast drops the fraction, where sheetWidth() rounds.
    return int(720 * factor());
}

void TravelSheetFrame::prepare()
{
    static bool started = false; // main thread only
    if (started)
        return;
    // Set before the worker starts, so a second call returns even while the first loading still
    // runs.
    started = true;
    // Named, not a temporary: the future is not waited for.
    const QFuture<void> loading = QtConcurrent::run([] { QImageReader::supportedImageFormats(); });
    Q_UNUSED(loading);
}

TravelSheetFrame::TravelSheetFrame(QDialog *sheet, const QString &title, std::function<void()> onSave)
    : QWidget(sheet), m_sheet(sheet)
{
    sheet->setWindowModality(Qt::WindowModal);
    // The frame is a child of the sheet and goes with it on closing, which is why run() holds it
    // through a QPointer.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowTitle(title);
    auto *outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(this);
    rbCanvas(sheet);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(24, 24, 24, 8);
    titleRow->setSpacing(8);
    m_title = RBWidgets::textLabel(title, true);
    m_title->setFont(Fs::title2());
    titleRow->addWidget(m_title, 1);
    m_spinner = new RBProgressSpinner;
    m_spinner->hide();
    titleRow->addWidget(m_spinner);
    column->addLayout(titleRow);

    auto *scroll = m_scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A form wider than the sheet scrolls sideways instead of being cut off.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_form = new QWidget;
    m_sections = new QVBoxLayout(m_form);
    m_sections->setContentsMargins(24, 8, 24, 16);
    m_sections->setSpacing(16);
    m_sections->addStretch(1);
    scroll->setWidget(m_form);
    RBFormWidth::keepMinimum(m_form);
    rbCanvas(scroll->viewport());
    column->addWidget(scroll, 1);
    column->addWidget(TravelCards::divider());

    m_errorLine = new RBInlineMessage(QString(), RBTone::Danger);
    auto *errorBox = new QHBoxLayout;
    errorBox->setContentsMargins(24, 12, 24, 0);
    errorBox->addWidget(m_errorLine);
    m_errorLine->hide();
    column->addLayout(errorBox);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 24, 24, 24);
    buttons->setSpacing(8);
    buttons->addStretch();
    m_cancel = new QPushButton(L10n::t("Cancel"));
    RBSecondaryButtonStyle::shared()->apply(m_cancel);
    // In a dialog an auto-default button becomes the default while it has the focus; without this,
    // Enter could cancel instead of save.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = new QPushButton(L10n::t("Save"));
    RBPrimaryButtonStyle::shared()->apply(m_save);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, [this, onSave] {
        // Calling an empty std::function throws, so onSave is tested as well.
        if (!m_busy && m_canSave && onSave)
            onSave();
    });
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    sheet->setMinimumSize(sheetWidth(), 560);
    sheet->resize(sheetWidth(), idealHeight());
}

void TravelSheetFrame::addSection(QWidget *section)
{
    if (!section)
        return;
    // A widget that was never shown also answers true to isHidden(). The attribute is set once
    // show() or hide() has been called, so both together mean the editor hid this section on
    // purpose, and it stays hidden.
    const bool hidden = section->isHidden() && section->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // count() - 1 is the index of the closing stretch: with two sections in place the count is 3
    // and the new one goes in at 2.
    m_sections->insertWidget(m_sections->count() - 1, section);
    if (!hidden)
        section->show(); // at once: a redrawn form never shows a frame without its rows
}

RBKeepPlace::Place TravelSheetFrame::clearForm()
{
    // Taken before the loop, because hiding a field takes the keyboard focus away from it.
    const RBKeepPlace::Place place = RBKeepPlace::take(m_form, m_scroll);
    for (QWidget *old : m_form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        // Not deleted at once: a redraw often starts in a signal of one of these widgets, which
        // must outlive its own handler. Hidden, they take no room until the event loop removes
        // them.
        old->deleteLater();
    }
    return place;
}

void TravelSheetFrame::keepPlace(const RBKeepPlace::Place &place)
{
    RBKeepPlace::restore(m_form, place, m_scroll);
}

void TravelSheetFrame::setTitle(const QString &title)
{
    m_title->setText(title);
    m_sheet->setWindowTitle(title);
}

void TravelSheetFrame::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setVisible(busy);
    refreshButtons();
}

// No value hides the line; an empty string still counts as an error and shows it.
void TravelSheetFrame::setError(const std::optional<QString> &error)
{
    m_error = error;
    m_errorLine->setText(error.value_or(QString()));
    m_errorLine->setVisible(error.has_value());
}

void TravelSheetFrame::setCanSave(bool canSave)
{
    m_canSave = canSave;
    refreshButtons();
}

void TravelSheetFrame::refreshButtons()
{
    m_save->setEnabled(!m_busy && m_canSave);
    m_cancel->setEnabled(true); // closing never waits for a save
}

void TravelSheetFrame::save(AppStore &store, const QString &path, const QString &method, const QJsonObject &body, Selection select)
{
    if (m_busy)
        return;
    m_saving = true;
    setBusy(true);
    setError(std::nullopt);
    run(this, &store, path, method, body, std::move(select));
}

// Static, with its parameters by value: the coroutine owns its copies and can run on after the
// sheet has closed. The frame is reached through `self`, tested again after each wait.
QCoro::Task<> TravelSheetFrame::run(QPointer<TravelSheetFrame> self, AppStore *store, QString path, QString method, QJsonObject body,
                                    Selection select)
{
    QPointer<AppStore> guard = store;
    QByteArray answer;
    std::optional<QString> failure;
    try {
        answer = co_await store->send(path, method, body);
    } catch (const APIError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = describeError(e);
    }
    if (failure) {
        if (self) {
            self->m_saving = false;
            self->setError(travelError(*failure));
            self->setBusy(false);
        }
        co_return;
    }
    if (!guard)
        co_return;
    // A write whose answer does not decode has still happened: the model reloads all the same.
    // Named, not a temporary: this compiler destroys temporaries of a co_await expression twice.
    const std::optional<QString> selection = select ? select(answer) : std::nullopt;
    co_await TravelModel::shared().saved(*store, selection);
    if (!self)
        co_return;
    self->m_saving = false;
    self->setBusy(false);
    // Comes last, since accepting closes the sheet and a closed sheet deletes itself.
    self->m_sheet->accept();
}
