#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QDialog;
class QFormLayout;
class QPushButton;
class SheetFrame;

// The chrome of every crew sheet, on the editors' SheetFrame: title with a spinner while busy,
// the form, the error line, "Cancel" and the save button (destructive when the sheet deletes
// something). Unlike the day editors' sheets, "Cancel" and Escape stay available while a save
// runs: closing lets the save finish, and its answer reaches only the crew model. The sheet is
// 520 wide (wider with larger text) and between 360 and 760 high, times the text size.
class CrewSheetFrame : public QObject {
    Q_OBJECT

public:
    CrewSheetFrame(QDialog *sheet, const QString &title, const QString &saveTitle, bool destructive = false);

    void setBusy(bool busy);
    void setError(const std::optional<QString> &error);
    void setCanSave(bool canSave);
    void setOnSave(std::function<void()> action);
    bool isBusy() const { return m_busy; }
    const std::optional<QString> &error() const;

    QFormLayout *form() const;
    QFormLayout *addSection(const QString &title);
    // Replaces the form by a widget while loading, or back (nullptr).
    void setPlaceholder(QWidget *widget);
    void dismiss();

    SheetFrame *frame() const { return m_frame; }
    QPushButton *saveButton() const;
    QPushButton *cancelButton() const;

    // The sheet's height bounds at the current text size.
    static int minimumHeight();
    static int maximumHeight();

private:
    void refresh();
    SheetFrame *m_frame;
    bool m_busy = false;
    bool m_canSave = true;
};
