#pragma once

#include <QtCore/QSize>
#include <QtWidgets/QWidget>

class AppStore;
class QTabWidget;

// The settings window's content: six tabs for the signed-in user's own settings and account.
// Escape and Ctrl+W close the window; it opens centred over the main window.
class AppSettingsRoot : public QWidget {
    Q_OBJECT

public:
    explicit AppSettingsRoot(AppStore &store, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    // The tabs with the picker row above them, at the window's size.
    QWidget *frame() const { return m_frame; }
    // 600 × 560, grown with a text size above the default.
    static QSize frameSize(double storedTextScale);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitToTextSize();

    AppStore &m_store;
    QTabWidget *m_tabs;
    QWidget *m_frame = nullptr;
    bool m_placed = false;
};
