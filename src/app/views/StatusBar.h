#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class QLabel;
class QToolButton;
class RBSymbolView;

// The strip at the bottom of the main window's content: that what shows is an offline copy
// (the store's offlineSince), else the last error or notice (the store's banner), with a
// button that dismisses the message. Behind the message (and once it went) stands the line
// saying that what shows is not current (the store's notCurrentSince): a kept copy whose
// refresh failed stays marked as old after its error has cleared. A message clears itself 8 seconds after it was set; the
// countdown follows the text, so a different message starts a new one and the same text
// written again does not. Without either the bar takes no space.
class StatusBar : public QWidget {
    Q_OBJECT

public:
    explicit StatusBar(AppStore &store, QWidget *parent = nullptr);

    // The state line's text and symbol as shown ("" while hidden).
    QString text() const;
    QString symbol() const;
    QToolButton *dismissButton() const { return m_dismiss; }
    bool isCounting() const { return m_clear.isActive(); }
    // Time left until the message clears itself (-1 while none is counting).
    int remainingMs() const { return m_clear.isActive() ? m_clear.remainingTime() : -1; }

    // "Offline – last updated" and the date and time of the copy in the user's own format.
    static QString offlineText(const QDateTime &since);
    // "Not current – last updated" and the time the oldest copy on show was kept.
    static QString notCurrentText(const QDateTime &since);

    static constexpr int clearDelayMs = 8000;
    // Tests shorten the countdown.
    static void setClearDelayForTesting(int ms);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void applyLook();

    AppStore &m_store;
    RBSymbolView *m_symbol;
    QLabel *m_text;
    QToolButton *m_dismiss;
    QTimer m_clear;
    std::optional<QString> m_countingFor; // the message the countdown belongs to
    // The offline copy whose line the user dismissed: the line stays away until another
    // copy is shown offline (or the service answers again and goes out of reach anew).
    std::optional<QDateTime> m_offlineDismissed;
    // The same for the not-current line.
    std::optional<QDateTime> m_notCurrentDismissed;
};
