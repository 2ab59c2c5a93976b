#pragma once

#include "guests/GuestsDrafts.h"

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <QCoroTask>

class AppStore;
class QLineEdit;
class QStackedLayout;
class QVBoxLayout;
class RBSaveBar;

// The pane in which the tour manager sets how many guest tickets each show has: a default for
// every show and, per show, a limit of its own. Only what differs from what was read is sent.
// Another tour clears every row and input at once, so one tour's limits never go to another.
class GuestsLimitsPane : public QWidget {
    Q_OBJECT

public:
    explicit GuestsLimitsPane(AppStore &store, QWidget *parent = nullptr);

    const GuestsLimitsDraft &draft() const { return m_draft; }
    // "loading", "failed" or "limits".
    QString page() const;
    QLineEdit *defaultField() const { return m_default; }
    QLineEdit *limitField(const QString &date) const { return m_fields.value(date); }
    RBSaveBar *saveBar() const { return m_saveBar; }
    QWidget *row(const QString &date) const { return m_rows.value(date); }

    QCoro::Task<> load();
    QCoro::Task<> save();

signals:
    void loaded();

private:
    void use(const GuestsLimits &limits);
    void clear();
    void refreshHeader();
    void rebuildRows();
    void refreshBar();

    AppStore &m_store;
    GuestsLimitsDraft m_draft;
    quint64 m_generation = 0;
    // Reads the new tour's limits once its shows say the user manages them.
    void loadWhenManaged();
    bool m_waitsForShows = false;
    bool m_busy = false;
    bool m_failed = false;
    std::optional<QString> m_error;
    QStackedLayout *m_pages;
    QWidget *m_loading;
    QWidget *m_failedPage;
    QWidget *m_content;
    QVBoxLayout *m_header;
    QLineEdit *m_default;
    QVBoxLayout *m_showRows;
    QMap<QString, QLineEdit *> m_fields;
    QMap<QString, QWidget *> m_rows;
    RBSaveBar *m_saveBar;
};
