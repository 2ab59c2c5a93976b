#pragma once

#include "guests/GuestsDrafts.h"

#include <QtCore/QMap>
#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class QCheckBox;
class QDateEdit;
class RBDateField;
class QFormLayout;
class QLabel;
class QLineEdit;
class RBSegmentedPicker;
class SheetFrame;

// The sheet in which the tour manager sets the rules of the guest list for the selected show,
// or for every show: tickets, the most per person, the request deadline, approval, who sees
// which requests, who adds guests, and the passes with their quotas. It reads the rules when
// it opens and sends them in one request.
class GuestsSettingsSheet : public QDialog {
    Q_OBJECT

public:
    explicit GuestsSettingsSheet(AppStore &store, QWidget *parent = nullptr);

    SheetFrame *frame() const { return m_frame; }
    bool isLoaded() const { return m_loaded; }
    RBSegmentedPicker *scopePicker() const { return m_scope; }
    QLineEdit *totalField() const { return m_total; }
    QLineEdit *maxPerField() const { return m_maxPer; }
    QCheckBox *cutoffSwitch() const { return m_hasCutoff; }
    QDateEdit *cutoffDayField() const;
    QLineEdit *cutoffTimeField() const { return m_cutoffTime; }
    QCheckBox *approvalSwitch() const { return m_approval; }
    QCheckBox *showAllSwitch() const { return m_showAll; }
    QCheckBox *adminOnlySwitch() const { return m_adminOnly; }
    QLineEdit *quotaField(const QString &passID) const { return m_quotas.value(passID); }
    QLineEdit *newPassField() const { return m_newPass; }
    QPushButton *retryButton() const { return m_retry; }

    GuestsSettingsDraft draft() const;
    QCoro::Task<> load();
    QCoro::Task<> save();

signals:
    void loaded();

private:
    void use(const GuestsSettingsDraft &draft);
    void refresh();

    AppStore &m_store;
    std::optional<QString> m_date; // the show edited; none for the limits entry
    bool m_loaded = false;
    GuestsSettingsDraft m_start;
    SheetFrame *m_frame;
    RBSegmentedPicker *m_scope;
    QLabel *m_dayNote;
    QFormLayout *m_tickets;
    QLineEdit *m_total;
    QLineEdit *m_maxPer;
    QWidget *m_cutoffGroup;
    QCheckBox *m_hasCutoff;
    RBDateField *m_cutoffDay;
    QLineEdit *m_cutoffTime;
    QCheckBox *m_approval;
    QCheckBox *m_showAll;
    QCheckBox *m_adminOnly;
    QFormLayout *m_passes;
    QMap<QString, QLineEdit *> m_quotas;
    QLineEdit *m_newPass;
    class QPushButton *m_retry;
};
