#pragma once

#include "crew/CrewModel.h"

#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class QComboBox;
class QFormLayout;
class QLineEdit;
class SheetFrame;

// What every crew sheet shares: the store, the tour the sheet was opened for (a save goes
// there even when another tour is selected meanwhile) and the chrome.
class CrewSheetBase : public QDialog {
    Q_OBJECT

public:
    CrewSheetBase(AppStore &store, const QString &title, const QString &saveTitle, bool destructive, QWidget *parent);

    SheetFrame *frame() const { return m_frame; }
    const std::optional<QString> &tour() const { return m_tour; }

protected:
    // Runs one write: busy while it runs, its error on the error line, closed on success.
    // Safe when the sheet is closed meanwhile: the write still reaches the model.
    QCoro::Task<> finish(QCoro::Task<CrewModel::Result> write);
    static QLineEdit *addLine(QFormLayout *form, const QString &label, const QString &prompt, const QString &text);
    // A picker of groups: "No group" (or `firstTitle`) for "", then the options' groups.
    static void fillGroups(QComboBox *box, const std::optional<CrewOptions> &options, const QString &current,
                           const QString &firstTitle, const QString &prefix = QString());

    AppStore &m_store;
    std::optional<QString> m_tour;
    SheetFrame *m_frame;
};
