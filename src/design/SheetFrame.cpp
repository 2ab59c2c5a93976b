#include "design/RBBox.h"
#include "design/SheetFrame.h"

#include "design/RBFormWidth.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBButtonStyle.h"
#include "design/RBDivider.h"
#include "design/RBInlineMessage.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "design/SheetPlacement.h"
#include "design/UnsavedWork.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtGui/QImageReader>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtCore/QTimer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QResizeEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// A scroll area as tall as its content, up to most of the screen: short forms keep the sheet
// small, long ones (the show editor) scroll instead of running off the screen.
class FittingScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        QSize content = widget() ? widget()->sizeHint() : QSize(0, 0);
        int limit = 640;
        if (const QScreen *s = screen())
            limit = qMax(240, s->availableGeometry().height() * 3 / 4 - 160);
        return {content.width(), qMin(content.height(), limit)};
    }
    QSize minimumSizeHint() const override { return {0, 60}; }
};

// One group of rows of the grouped form, on a card surface.
QFormLayout *newGroup(QVBoxLayout *column, const QString &title)
{
    if (!title.isEmpty()) {
        auto *heading = RBWidgets::textLabel(title, true);
        heading->setFont(Fs::headline());
        heading->setContentsMargins(4, 8, 0, 0);
        column->addWidget(heading);
    }
    auto *surface = new RBSurface(8);
    auto *form = new QFormLayout(surface);
    form->setContentsMargins(12, 10, 12, 10);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(surface);
    return form;
}

// A multi-line field as tall as its lines, wrapped ones included, from minLines to maxLines;
// past that it scrolls. Its lines are counted again whenever the text or the width changes.
class GrowingText : public QPlainTextEdit {
public:
    GrowingText(int minLines, int maxLines) : m_minLines(minLines), m_maxLines(maxLines)
    {
        setTabChangesFocus(true);
        connect(this, &QPlainTextEdit::textChanged, this, &GrowingText::fit);
        connect(&AppLook::shared(), &AppLook::changed, this, &GrowingText::fit);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPlainTextEdit::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            fit();
    }

private:
    void fit()
    {
        // The plain text layout lays out a block only when asked: its bounding rect lays it
        // out at the field's width, so its line count holds the wrapped lines too.
        QAbstractTextDocumentLayout *layout = document()->documentLayout();
        int lines = 0;
        qreal lineHeight = fontMetrics().lineSpacing();
        for (QTextBlock b = document()->begin(); b.isValid() && lines < m_maxLines; b = b.next()) {
            layout->blockBoundingRect(b);
            const QTextLayout *text = b.layout();
            const int count = text ? text->lineCount() : 0;
            for (int i = 0; i < count; ++i)
                lineHeight = qMax(lineHeight, text->lineAt(i).height());
            lines += qMax(1, count);
        }
        lines = qBound(m_minLines, lines, m_maxLines);
        // The field scrolls as soon as its last line comes nearer than one pixel to the
        // margin below it: that pixel is part of its height.
        const int margins = 2 * frameWidth() + int(std::ceil(2 * document()->documentMargin())) + 1;
        setFixedHeight(int(std::ceil(lines * lineHeight)) + margins);
    }

    const int m_minLines;
    const int m_maxLines;
};

QPushButton *chromeButton(const QString &title)
{
    auto *button = new QPushButton(title);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

SheetFrame::SheetFrame(QDialog *sheet, const QString &title, const QString &saveTitle, QWidget *contentParent)
    : QWidget(contentParent ? contentParent : sheet), m_sheet(sheet)
{
    UnsavedWork::watchTyping();
    auto *outer = RBBox::column(this, 0);

    // 1. Title row.
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(24, 24, 24, 8);
    titleRow->setSpacing(8);
    m_title = RBWidgets::textLabel(title, true, this);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_spinner = new RBProgressSpinner(RBControlSize::Small, this);
    m_spinner->hide();
    titleRow->addWidget(m_title, 1, Qt::AlignTop);
    titleRow->addSpacing(8);
    titleRow->addWidget(m_spinner, 0, Qt::AlignTop);
    outer->addLayout(titleRow);

    // 2. Form.
    m_scroll = new FittingScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The sheet's width is fixed: a form wider than it (long names, many quantity columns)
    // scrolls sideways instead of being cut off.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_formHost = new QWidget;
    m_formHost->setAutoFillBackground(false);
    m_formColumn = RBBox::column(m_formHost, 6, {24, 4, 24, 4});
    m_body = new QWidget(m_formHost);
    m_bodyColumn = RBBox::column(m_body, 6);
    m_form = newGroup(m_bodyColumn, {});
    m_formColumn->addWidget(m_body);
    m_formColumn->addStretch(1);
    m_scroll->setWidget(m_formHost);
    RBFormWidth::keepMinimum(m_formHost);
    // The sheet follows its form: rows that appear after a load make it taller.
    m_formHost->installEventFilter(this);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll, 1);
    m_divider = new RBDivider;
    m_divider->setParent(this);
    m_divider->hide();
    outer->addWidget(m_divider);

    // 3. Error line.
    m_errorHost = new QWidget(this);
    auto *errorRow = new QVBoxLayout(m_errorHost);
    errorRow->setContentsMargins(24, 4, 24, 0);
    m_errorLine = new RBInlineMessage(QString(), RBTone::Danger, {}, m_errorHost);
    m_errorLine->symbolView()->hide();
    errorRow->addWidget(m_errorLine);
    m_errorHost->hide();
    outer->addWidget(m_errorHost);

    // 4. Buttons.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 24, 24, 24);
    buttons->setSpacing(8);
    m_delete = chromeButton(L10n::t("Delete"));
    RBSecondaryButtonStyle::shared()->apply(m_delete);
    RBButtonStyle::setRole(m_delete, RBButtonStyle::Role::Destructive);
    m_cancel = chromeButton(L10n::t("Cancel"));
    RBSecondaryButtonStyle::shared()->apply(m_cancel);
    RBButtonStyle::setRole(m_cancel, RBButtonStyle::Role::Cancel);
    m_save = chromeButton(saveTitle);
    RBPrimaryButtonStyle::shared()->apply(m_save);
    // Return presses the save button through the dialog's default button, and only while
    // the button is enabled.
    m_save->setDefault(true);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    outer->addLayout(buttons);

    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (m_onDelete && !m_busy)
            m_onDelete();
    });
    // Cancel is never disabled: a running save goes on without the sheet, and its answer
    // reaches only the models.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_sheet)
            m_sheet->reject();
    });
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_onSave && !m_busy && m_canSave)
            m_onSave();
    });

    if (sheet) {
        if (!contentParent) {
            auto *body = RBBox::column(sheet, 0);
            body->addWidget(this);
        }
        sheet->setWindowTitle(title);
        sheet->setWindowModality(Qt::WindowModal);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->setSizeGripEnabled(false);
        sheet->installEventFilter(this);
        SheetPlacement::install(sheet);
        rbCanvas(sheet);
    }

    connect(&AppLook::shared(), &AppLook::changed, this, &SheetFrame::applyLook);
    applyLook();
    refresh();
}

int SheetFrame::sheetWidth()
{
    const double s = Fs::textScale();
    if (s <= 0 || s / 1.15 < 1)
        return 520;
    return Fs::round(520 * s / 1.15);
}

namespace {

double largeFactor()
{
    const double scale = Fs::textScale();
    const double s = scale / 1.15;
    return scale > 0 && s >= 1 ? s : 1.0;
}

} // namespace

int SheetFrame::largeWidth()
{
    return Fs::round(660 * largeFactor());
}

int SheetFrame::largeHeight()
{
    return int(720 * largeFactor());
}

void SheetFrame::prepare()
{
    static bool started = false; // main thread only
    if (started)
        return;
    started = true;
    // Named, not a temporary: the future is not waited for.
    const QFuture<void> loading = QtConcurrent::run([] { QImageReader::supportedImageFormats(); });
    Q_UNUSED(loading);
}

void SheetFrame::setLarge()
{
    m_large = true;
    m_formColumn->setContentsMargins(24, 8, 24, 16);
    m_bodyColumn->setSpacing(16);
    m_divider->show();
    applyLook();
    if (m_sheet)
        m_sheet->resize(largeWidth(), largeHeight());
}

void SheetFrame::applyLook()
{
    m_title->setFont(Fs::title2());
    if (m_large) {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        if (m_sheet) {
            m_sheet->setMinimumSize(largeWidth(), 560);
            m_sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        return;
    }
    setFixedWidth(sheetWidth());
    const double s = Fs::textScale() > 0 ? Fs::textScale() : 1.15;
    if (m_sheet) {
        m_sheet->setFixedWidth(sheetWidth());
        m_sheet->setMinimumHeight(m_minimumBase ? int(m_minimumBase * s) : minimumHeight);
        if (m_maximumBase)
            m_sheet->setMaximumHeight(int(m_maximumBase * s));
    }
    setMinimumHeight(minimumHeight);
}

void SheetFrame::setSaveDestructive()
{
    RBButtonStyle::setRole(m_save, RBButtonStyle::Role::Destructive);
}

void SheetFrame::setHeightBounds(int minimum, int maximum)
{
    m_minimumBase = minimum;
    m_maximumBase = maximum;
    applyLook();
}

void SheetFrame::setTitle(const QString &title)
{
    m_title->setText(title);
    if (m_sheet)
        m_sheet->setWindowTitle(title);
}

void SheetFrame::setSaveTitle(const QString &saveTitle)
{
    m_save->setText(saveTitle);
}

void SheetFrame::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

void SheetFrame::setError(const std::optional<QString> &error)
{
    m_error = error;
    refresh();
}

void SheetFrame::setCanSave(bool canSave)
{
    m_canSave = canSave;
    refresh();
}

void SheetFrame::setOnDelete(std::function<void()> action)
{
    m_onDelete = std::move(action);
    refresh();
}

void SheetFrame::setOnSave(std::function<void()> action)
{
    m_onSave = std::move(action);
    refresh();
}

QFormLayout *SheetFrame::addSection(const QString &title)
{
    return newGroup(m_bodyColumn, title);
}

void SheetFrame::addSection(QWidget *section)
{
    if (!section)
        return;
    if (m_form->rowCount() == 0)
        m_form->parentWidget()->hide();
    const bool hidden = section->isHidden() && section->testAttribute(Qt::WA_WState_ExplicitShowHide);
    m_bodyColumn->addWidget(section);
    m_sections.append(section);
    if (!hidden)
        section->show(); // at once: a form made again never shows a frame without its rows
}

RBKeepPlace::Place SheetFrame::clearForm()
{
    const RBKeepPlace::Place place = RBKeepPlace::take(m_formHost, m_scroll);
    for (const QPointer<QWidget> &old : std::as_const(m_sections)) {
        if (!old)
            continue;
        old->hide();
        old->deleteLater();
    }
    m_sections.clear();
    return place;
}

void SheetFrame::keepPlace(const RBKeepPlace::Place &place)
{
    RBKeepPlace::restore(m_formHost, place, m_scroll);
}

void SheetFrame::addWide(QFormLayout *form, QWidget *widget)
{
    form->addRow(widget);
}

void SheetFrame::setPlaceholder(QWidget *widget)
{
    if (m_placeholder == widget)
        return;
    if (m_placeholder) {
        m_placeholder->hide();
        m_placeholder->deleteLater();
        m_placeholder = nullptr;
    }
    if (widget) {
        m_placeholder = widget;
        m_formColumn->insertWidget(0, widget);
    }
    m_body->setVisible(!m_placeholder);
}

void SheetFrame::setFormEnabled(bool enabled)
{
    m_body->setEnabled(enabled);
}

void SheetFrame::dismiss()
{
    if (!m_sheet)
        return;
    m_sheet->accept();
}

QCoro::Task<> SheetFrame::write(AppStore &store, QString path, QString method, std::optional<QJsonObject> body,
                                Reload reload)
{
    QPointer<AppStore> alive = &store;
    After after = [alive, reload](QByteArray) -> QCoro::Task<> {
        if (!alive)
            co_return;
        co_await alive->loadDay();
        if (reload == Reload::dayAndDays && alive)
            co_await alive->loadDays();
    };
    co_await write(store, std::move(path), std::move(method), std::move(body), std::move(after));
}

QCoro::Task<> SheetFrame::write(AppStore &store, QString path, QString method, std::optional<QJsonObject> body, After after,
                                Describe describe)
{
    if (m_writing)
        co_return;
    QPointer<SheetFrame> self = this;
    m_writing = true;
    setBusy(true);
    QByteArray answer;
    std::optional<QString> error;
    try {
        answer = co_await store.send(path, method, body);
    } catch (const std::exception &e) {
        error = describeError(e);
    }
    if (error) {
        if (self) {
            m_writing = false;
            setError(describe ? describe(*error) : *error);
            setBusy(false);
        }
        co_return;
    }
    if (after)
        co_await after(answer);
    if (!self)
        co_return;
    m_writing = false;
    dismiss();
    setBusy(false);
}

void SheetFrame::refresh()
{
    m_spinner->setVisible(m_busy);
    m_errorHost->setVisible(m_error.has_value());
    if (m_error)
        m_errorLine->setText(*m_error);
    m_delete->setVisible(bool(m_onDelete));
    m_delete->setEnabled(!m_busy);
    m_save->setVisible(bool(m_onSave));
    m_save->setEnabled(!m_busy && m_canSave);
    // A read-only sheet has nothing to save, so it has no default action either.
    m_save->setDefault(bool(m_onSave));
    m_cancel->setText(m_onSave ? L10n::t("Cancel") : L10n::t("Close"));
    m_cancel->setEnabled(true);
}

namespace {

// Fits the sheet to its form, growing or shrinking about its centre, so it stays over the
// window's middle. (move() places the frame, so the frame's rectangle is what is centred.)
void fitAboutCentre(QDialog *sheet)
{
    const QPoint centre = sheet->frameGeometry().center();
    sheet->adjustSize();
    QRect placed = sheet->frameGeometry();
    placed.moveCenter(centre);
    sheet->move(placed.topLeft());
}

} // namespace

bool SheetFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A large sheet keeps the size it was given or the user gave it.
    if (m_large)
        return QWidget::eventFilter(watched, event);
    if (watched == m_sheet && event->type() == QEvent::Show && m_sheet->isVisible()) {
        // The editor adds its rows after the frame is made, and the size the sheet is shown
        // with was worked out from what the frame's layout had noted of the empty form (the
        // form tells it of its rows only when its own layout request arrives, after the first
        // paint). The sheet takes its height here instead, before its window maps, and is laid
        // out and painted once at that size rather than growing after its first paint.
        m_scroll->updateGeometry();
        updateGeometry();
        fitAboutCentre(m_sheet);
    }
    if (watched == m_formHost && event->type() == QEvent::LayoutRequest) {
        m_scroll->updateGeometry();
        QPointer<QDialog> sheet = m_sheet;
        QTimer::singleShot(0, this, [sheet] {
            if (!sheet || !sheet->isVisible())
                return;
            fitAboutCentre(sheet);
        });
    }
    return QWidget::eventFilter(watched, event);
}

QPushButton *SheetFrame::formButton(const QString &title)
{
    QPushButton *button = chromeButton(title);
    RBSecondaryButtonStyle::shared()->apply(button);
    return button;
}

QPlainTextEdit *SheetFrame::growingText(int minLines, int maxLines)
{
    return new GrowingText(minLines, maxLines);
}

QLabel *SheetFrame::hint(const QString &text)
{
    QLabel *label = RBWidgets::textLabel(text, true);
    auto look = [label] {
        label->setFont(Fs::caption());
        RBWidgets::setForeground(label, RB::secondaryLabel());
    };
    QObject::connect(&AppLook::shared(), &AppLook::changed, label, look);
    look();
    return label;
}

namespace {

// The text of a wrapping checkbox: a click on it clicks the box.
class CheckText : public QLabel {
public:
    CheckText(const QString &text, QCheckBox *box) : QLabel(text), m_box(box)
    {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (m_box->isEnabled())
            m_box->click();
    }

private:
    QCheckBox *m_box;
};

} // namespace

QCheckBox *SheetFrame::addCheck(QFormLayout *form, const QString &text)
{
    auto *row = new QWidget;
    auto *line = RBBox::row(row, 6);
    auto *box = new QCheckBox(row);
    box->setAccessibleName(text);
    box->setToolTip(QString());
    auto *label = new CheckText(text, box);
    label->setParent(row);
    line->addWidget(box, 0, Qt::AlignTop);
    line->addWidget(label, 1);
    form->addRow(row);
    return box;
}

void SheetFrame::offerActions(bool writable, bool canSave, bool canDelete, std::function<void()> onSave,
                              std::function<void()> onDelete)
{
    setCanSave(canSave);
    setOnSave(writable ? std::move(onSave) : nullptr);
    setOnDelete(writable && canDelete ? std::move(onDelete) : nullptr);
}
