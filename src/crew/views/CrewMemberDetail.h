#pragma once

#include "crew/CrewRecords.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class CrewPane;
class QPushButton;
class QToolButton;

// The page of one person: header, actions (for crew managers), error and confirmation lines,
// the invitation just handed out, contact, profile and rights. Reloads of the crew update the
// page in place; its busy and error state belong to this person's page only.
class CrewMemberDetail : public QWidget {
    Q_OBJECT

public:
    CrewMemberDetail(AppStore &store, const CrewMember &m, QWidget *parent = nullptr);

    const CrewMember &member() const { return m_member; }
    void setMember(const CrewMember &m);
    bool isBusy() const { return m_busy; }
    const std::optional<QString> &error() const { return m_error; }

    void invite(bool send);
    void remind();
    void askRemove();
    void remove();
    void copyAll();

    // The page's buttons by their text (nullptr when absent), and the more menu.
    QPushButton *button(const QString &text) const;
    QToolButton *moreMenu() const { return m_more; }
    QMessageBox *removeConfirmation() const { return m_confirm; }
    // "Has not filled in…", "Not in the app yet…" or "The profile appears…".
    static QString emptyProfileText(const CrewMember &m, bool canManage);
    // The profile rows of the contact sections without the person's own phone or e-mail.
    static QList<CrewProfile::Row> contactRows(const CrewMember &m);
    static bool isContactSection(const CrewProfile::Section &section);

private:
    void rebuild();
    // What the page shows, to redraw only when it changed.
    QString drawnKey() const;
    QWidget *header();
    QWidget *actions();
    QWidget *inviteCard(const CrewInvite &invite);
    QWidget *contactCard();
    void addProfileCards();
    QCoro::Task<> run(int which, bool send);

    AppStore &m_store;
    CrewMember m_member;
    bool m_busy = false;
    std::optional<QString> m_error;
    CrewPane *m_pane;
    QToolButton *m_more = nullptr;
    QPointer<QMessageBox> m_confirm;
    QList<QPushButton *> m_buttons;
    QString m_drawn;
};
