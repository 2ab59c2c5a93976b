#pragma once

#include "core/TourScope.h"

#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class QVBoxLayout;
class RBTextEditor;
class SheetFrame;

// "Paste from Excel": rows copied out of a spreadsheet, sent as they are. The service reads
// them; a rejected import keeps the text and lists the rows it could not read.
class PlanGearPaste : public QDialog {
    Q_OBJECT

public:
    explicit PlanGearPaste(AppStore &store, QWidget *parent = nullptr);

    // "1 item imported" or "%d items imported".
    static QString importedText(std::optional<int> imported);
    QCoro::Task<> save();

    SheetFrame *frame() const { return m_frame; }
    RBTextEditor *editor() const { return m_text; }
    QStringList rows() const { return m_rows; }

private:
    void refresh();
    void showRows();

    TourScope m_scope; // the tour the sheet was opened on
    SheetFrame *m_frame;
    RBTextEditor *m_text;
    QWidget *m_rowsHost;
    QVBoxLayout *m_rowsColumn;
    QStringList m_rows;
};
