#pragma once

#include "money/MoneyShow.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class SheetFrame;

// What the editors of one show share: the show as it was when the sheet opened, and the tour
// and path taken then, so a save never goes to a tour switched to meanwhile. The save itself
// runs in the money model: closing the sheet lets it finish, and its answer reaches only the
// model (and only while that show is still selected).
class MoneyShowEditor : public QDialog {
    Q_OBJECT

public:
    MoneyShowEditor(AppStore &store, const MoneyShow &show, const QString &suffix, QWidget *parent = nullptr);

    SheetFrame *frame() const { return m_frame; }
    const std::optional<QString> &path() const { return m_path; }
    bool busy() const { return m_busy; }

protected:
    // Sends the body to the path; closes on success, shows the message on failure.
    QCoro::Task<> send(QJsonObject body);
    // What the save button may do, apart from a running save.
    void setCanSave(bool canSave);

    AppStore &m_store;
    MoneyShow m_show;
    SheetFrame *m_frame = nullptr;

private:
    void setBusy(bool busy);

    QString m_tourID;
    std::optional<QString> m_path;
    bool m_busy = false;
    bool m_canSave = true;
};
