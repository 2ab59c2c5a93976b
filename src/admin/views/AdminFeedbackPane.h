#pragma once

#include "admin/AdminRecords.h"
#include "design/RBTone.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

class AppStore;
class QComboBox;
class QVBoxLayout;
class RBSegmentedPicker;
class RBLoadStates;

// The feedback that users sent, filtered by handling state; each entry can be moved between
// new, seen and resolved.
class AdminFeedbackPane : public QWidget {
    Q_OBJECT

public:
    explicit AdminFeedbackPane(AppStore &store, QWidget *parent = nullptr);

    RBSegmentedPicker *filter() const { return m_filter; }
    QWidget *state() const;
    QWidget *listPage() const;
    // The colour tone of a kind ("bug" danger, "praise" accent, every other info).
    static RBTone kindTone(const QString &kind);

private:
    void refresh();
    QCoro::Task<> setStatus(AdminFeedback entry, QString status);

    AppStore &m_store;
    RBSegmentedPicker *m_filter;
    RBLoadStates *m_states;
    QVBoxLayout *m_rows;
};
