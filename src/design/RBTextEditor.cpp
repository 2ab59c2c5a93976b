/*
 * Builds a multi-line text field from an optional title, an editing area and an optional hint. The
 * inner editor is kept transparent so that the panel paintEvent() draws on this widget shows
 * behind the text. Edits are passed on as textChanged with the full text, and applyLook() sets the
 * fonts at construction and again whenever the look changes.
 */
#include "design/RBBox.h"
#include "design/RBTextEditor.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBKeptPictures.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>


RBTextEditor::RBTextEditor(std::optional<QString> title, std::optional<QString> placeholder,
                           std::optional<QString> hint, bool monospaced, int minH, std::optional<int> maxH,
                           QWidget *parent)
    : QWidget(parent), m_monospaced(monospaced)
{
    auto *column = RBBox::column(this, 4);
    if (title) {
        m_title = RBWidgets::textLabel(*title, true, this);
        column->addWidget(m_title);
    }

    m_area = new QWidget(this); // drawn by paintEvent
    auto *inside = new QVBoxLayout(m_area);
    inside->setContentsMargins(4, 4, 4, 4);
    m_editor = new QPlainTextEdit(m_area);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setAutoFillBackground(false);
    m_editor->setBackgroundVisible(false);
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    m_editor->setPalette(pal);
    // A reader names the field by its title, else by its prompt.
    if (title)
        m_editor->setAccessibleName(*title);
    else if (placeholder)
        m_editor->setAccessibleName(*placeholder);
    if (placeholder)
        m_editor->setPlaceholderText(*placeholder);
    m_editor->setTabChangesFocus(false);
    inside->addWidget(m_editor);
    m_area->setMinimumHeight(minH);
    // A maximum below the minimum is raised to it: minH 80 with maxH 60 fixes the area at 80.
    if (maxH)
        m_area->setMaximumHeight(std::max(minH, *maxH));
    // The area alone has a stretch factor, so spare height goes to it rather than to the title or
    // hint.
    column->addWidget(m_area, 1);

    if (hint && !hint->isEmpty()) {
        m_hint = RBWidgets::textLabel(*hint, true, this);
        column->addWidget(m_hint);
    }

    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { emit textChanged(text()); });
    connect(&AppLook::shared(), &AppLook::changed, this, &RBTextEditor::applyLook);
    applyLook();
}

QString RBTextEditor::text() const
{
    return m_editor->toPlainText();
}

void RBTextEditor::setText(const QString &text)
{
    // Setting the same text again would reset the undo history and move the cursor, for instance
    // when a listener hands back what was just typed.
    if (text == this->text())
        return;
    m_editor->setPlainText(text);
    m_editor->moveCursor(QTextCursor::End);
}

int RBTextEditor::monospacedSize()
{
    return Fs::scaled(12, 14);
}

void RBTextEditor::applyLook()
{
    m_editor->setFont(m_monospaced ? Fs::monospaced(monospacedSize()) : Fs::body());
    if (m_hint) {
        m_hint->setFont(Fs::caption());
        RBWidgets::setForeground(m_hint, RB::secondaryLabel());
    }
    update();
}

void RBTextEditor::paintEvent(QPaintEvent *)
{
    // The editing area's frame: text background, rounded, with a separator border.
    QPainter p(this);
    // The area's geometry is in this widget's coordinates, the same ones the painter uses, so the
    // panel lies exactly behind it.
    RBKeptPictures::roundedPanel(p, m_area->geometry(), 6, QColor(RB::textBackground()), QColor(RB::separator()));
}
