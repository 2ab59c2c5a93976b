#pragma once

#include <QtWidgets/QWidget>

class AppStore;

// A secondary window of the application holding one screen: the settings window and the
// platform console. Its screen is made when the window is first shown and kept while the
// window is closed; what the window system holds for it (its picture of itself, a few MiB) is
// given back at the close and made again at the next present().
class AppWindow : public QWidget {
    Q_OBJECT

public:
    using Factory = QWidget *(*)(AppStore &);

    AppWindow(AppStore &store, const QString &identifier, const QString &title, Factory content,
              QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    // Shows the window and brings it to the front.
    void present();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    AppStore &m_store;
    Factory m_factory;
    QWidget *m_content = nullptr;
};
