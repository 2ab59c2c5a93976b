/*
 * Drives a crew sheet through SheetFrame and keeps two flags of its own, busy and can-save. A
 * change to either flag runs refresh(), which alone turns them into the state of the save button
 * and the spinner. The form, the sections, the placeholder and the buttons pass straight through
 * from the frame.
 */
#include "crew/views/CrewSheetFrame.h"

#include "crew/views/CrewSmallViews.h"
#include "design/SheetFrame.h"
#include "design/RBButtonStyle.h"
#include "design/RBProgressSpinner.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

CrewSheetFrame::CrewSheetFrame(QDialog *sheet, const QString &title, const QString &saveTitle, bool destructive)
    : QObject(sheet)
{
    m_frame = new SheetFrame(sheet, title, saveTitle);
    if (destructive)
        RBButtonStyle::setRole(m_frame->saveButton(), RBButtonStyle::Role::Destructive);
    // The bounds are taken at the text size of this moment; refresh() does not work them out
    // again.
    sheet->setMinimumHeight(minimumHeight());
    sheet->setMaximumHeight(maximumHeight());
    refresh();
}

int CrewSheetFrame::minimumHeight()
{
    // At a text scale of 1.5 the bounds are 540 and 1140; int() cuts a fraction off instead of
    // rounding.
    return int(crewScaled(360));
}

int CrewSheetFrame::maximumHeight()
{
    return int(crewScaled(760));
}

void CrewSheetFrame::setBusy(bool busy)
{
    // Kept apart from m_canSave, so setCanSave(true) during a save does not enable the button, and
    // the end of the save brings back the last value set.
    m_busy = busy;
    refresh();
}

void CrewSheetFrame::setError(const std::optional<QString> &error)
{
    m_frame->setError(error);
    refresh();
}

const std::optional<QString> &CrewSheetFrame::error() const
{
    return m_frame->error();
}

void CrewSheetFrame::setCanSave(bool canSave)
{
    m_canSave = canSave;
    refresh();
}

void CrewSheetFrame::setOnSave(std::function<void()> action)
{
    m_frame->setOnSave(std::move(action));
    refresh();
}

QFormLayout *CrewSheetFrame::form() const
{
    return m_frame->form();
}

QFormLayout *CrewSheetFrame::addSection(const QString &title)
{
    return m_frame->addSection(title);
}

void CrewSheetFrame::setPlaceholder(QWidget *widget)
{
    m_frame->setPlaceholder(widget);
}

void CrewSheetFrame::dismiss()
{
    m_frame->dismiss();
}

QPushButton *CrewSheetFrame::saveButton() const
{
    return m_frame->saveButton();
}

QPushButton *CrewSheetFrame::cancelButton() const
{
    return m_frame->cancelButton();
}

void CrewSheetFrame::refresh()
{
    // The editors' frame stays "not busy" so that Cancel and Escape keep working; the save
    // button and the spinner show the running save instead.
    m_frame->setCanSave(m_canSave && !m_busy);
    m_frame->spinner()->setVisible(m_busy);
}
