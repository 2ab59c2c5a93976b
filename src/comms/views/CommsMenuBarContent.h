#pragma once

#include "comms/CommsMenuModel.h"

#include <QtWidgets/QWidget>

class AppStore;
class QTimer;
class QVBoxLayout;

// The tray panel: the tour running today with the item under way and the next one (or
// tomorrow's first), a summary of the day, and rows that open the inbox, today or the main
// window, refresh, or quit.
class CommsMenuBarContent : public QWidget {
    Q_OBJECT

public:
    explicit CommsMenuBarContent(AppStore &store, QWidget *parent = nullptr);

    static QString daySummary(const CommsMenuDay &day);
    // "Next", with the countdown to the item's start when it has one.
    static QString nextCaption(const std::optional<QDateTime> &start, const QDateTime &now);
    // The visible texts of the panel in order (tests).
    QStringList texts() const;
    void refresh();
    // Redraws for a given instant (the 30-second timeline; tests pass their own).
    void rebuild(const QDateTime &now = QDateTime::currentDateTime());

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void addRow(const QString &title, const QString &icon, bool disabled, std::function<void()> action,
                QWidget *trailing = nullptr);
    void addDivider();

    AppStore &m_store;
    QVBoxLayout *m_column;
    QTimer *m_tick;
};
