#pragma once

#include <QtGui/QKeySequence>
#include <QtWidgets/QWidget>

class AppStore;
class QToolButton;

// The previous/next-day buttons of the day sheet's header (Ctrl+[ and Ctrl+]): they step
// through the visible days and are disabled at either end.
class DayStepper : public QWidget {
    Q_OBJECT

public:
    explicit DayStepper(AppStore &store, QWidget *parent = nullptr);

    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    // "Previous day: Fri 6 Jun (Ctrl+[)", or without the day when there is none.
    static QString help(const char *english, const std::optional<QString> &target, const QKeySequence &shortcut);

private:
    void refresh();
    void step(int offset);
    AppStore &m_store;
    QToolButton *m_previous;
    QToolButton *m_next;
};
