#pragma once

#include <QtWidgets/QWidget>

class AppStore;

// A secondary window of the application holding one screen: the settings window and the
// platform console. Its screen is made when the window is first shown and kept while the
// window is closed, unless the window lets it go at the close (letScreenGoAtClose); what the
// window system holds for it (its picture of itself, a few MiB) is given back at the close and
// made again at the next present().
class AppWindow : public QWidget {
    Q_OBJECT

public:
    using Factory = QWidget *(*)(AppStore &);

    AppWindow(AppStore &store, const QString &identifier, const QString &title, Factory content,
              QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    // Shows the window and brings it to the front.
    void present();
    // The screen goes with the window at its close, unless something typed in it or a sheet
    // of it would go too: the models it showed let go of their answers at the next quiet point
    // (OffScreen), and the next present() makes the screen anew.
    void letScreenGoAtClose() { m_screenGoes = true; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Whether the screen holds what its closing would lose: an open sheet, text typed.
    static bool holdsWhatTheUserMade(const QWidget *screen);

    AppStore &m_store;
    Factory m_factory;
    QWidget *m_content = nullptr;
    bool m_screenGoes = false;
};
