#pragma once

#include <QtWidgets/QStackedWidget>

class AppStore;

// Shows a tab's content while somebody is signed in and the "Not signed in" placeholder
// otherwise, switching as the store's user comes and goes.
class AccountSignedInGate : public QStackedWidget {
    Q_OBJECT

public:
    AccountSignedInGate(AppStore &store, QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    bool showsContent() const { return currentWidget() == m_content; }

private:
    void follow();

    AppStore &m_store;
    QWidget *m_signedOut;
    QWidget *m_content;
};
