#pragma once

#include "company/CompanyRecords.h"

#include <QtWidgets/QWidget>

class AppStore;
class AccountRemoteImage;
class QLabel;

// The company above the sidebar's sections: its logo (or a building on a quiet square), its
// name and the user's role there. The logo loads again whenever the model's logo version
// rises.
class CompanyHeader : public QWidget {
    Q_OBJECT

public:
    CompanyHeader(AppStore &store, const CompanyInfo &info, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }
    QLabel *roleLabel() const { return m_role; }
    AccountRemoteImage *logo() const { return m_logo; }

private:
    AccountRemoteImage *m_logo = nullptr;
    QLabel *m_name;
    QLabel *m_role;
};

// A company of the user in the sidebar's list: its name, the user's role, and a check mark
// for the company the area shows.
class CompanyOrgRow : public QWidget {
    Q_OBJECT

public:
    CompanyOrgRow(const QString &name, const QString &role, bool current, QWidget *parent = nullptr);

    QLabel *roleLabel() const { return m_role; }
    bool isCurrent() const { return m_current; }

private:
    QLabel *m_role;
    bool m_current;
};
