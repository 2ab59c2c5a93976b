#pragma once

#include "money/MoneyShow.h"
#include "money/views/MoneyEditor.h"

// What the editors of one show share: the show as it was when the sheet opened, and the tour
// and path taken then, so a save never goes to a tour switched to meanwhile. The save itself
// runs in the money model: closing the sheet lets it finish, and its answer reaches only the
// model (and only while that show is still selected).
class MoneyShowEditor : public MoneyEditor {
    Q_OBJECT

public:
    MoneyShowEditor(AppStore &store, const MoneyShow &show, const QString &suffix, QWidget *parent = nullptr);

    const std::optional<QString> &path() const { return m_path; }
    // The figures as Save sends them.
    virtual QJsonObject body() const = 0;
    QCoro::Task<> save();

protected:
    // Sends the body to the path; closes on success, shows the message on failure.
    QCoro::Task<> send(QJsonObject body);

    MoneyShow m_show;

private:
    QString m_tourID;
    std::optional<QString> m_path;
};
