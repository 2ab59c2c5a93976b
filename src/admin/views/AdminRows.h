#pragma once

#include "admin/AdminRecords.h"
#include "design/RBListRow.h"

#include <QtWidgets/QWidget>

class QLabel;

// One line of a history: the action, the company (where asked), the time, and beneath it the
// detail and the user when there are any.
class AdminLogRow : public QWidget {
    Q_OBJECT

public:
    AdminLogRow(const AdminLog &log, bool showOrg, QWidget *parent = nullptr);
    QLabel *orgLabel() const { return m_org; }
    QLabel *detailLabel() const { return m_detail; }
    QLabel *timeLabel() const { return m_time; }

private:
    QLabel *m_org = nullptr;
    QLabel *m_detail = nullptr;
    QLabel *m_time;
};

// One customer company in a list: its name, and its owners beneath when there are any.
class AdminOrgLine : public RBListRow {
    Q_OBJECT

public:
    explicit AdminOrgLine(const AdminOrgRow &org, QWidget *parent = nullptr);
};
