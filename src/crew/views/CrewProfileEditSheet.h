#pragma once

#include "crew/views/CrewSheetBase.h"

#include <QtCore/QMap>

// Fills in or corrects one person's profile in the form the service describes: one control
// per field, every value kept as text and sent back whole.
class CrewProfileEditSheet : public CrewSheetBase {
    Q_OBJECT

public:
    CrewProfileEditSheet(AppStore &store, const QString &memberId, const QString &name, QWidget *parent = nullptr);

    const std::optional<CrewProfileForm> &form() const { return m_form; }
    const QMap<QString, QString> &values() const { return m_values; }
    // The control of a field, by its key (the first one when two fields share a key).
    QWidget *control(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    void save();

signals:
    void loaded();

private:
    QCoro::Task<> load();
    void apply(const CrewProfileForm &form);
    QCoro::Task<> write();

    QString m_memberId;
    std::optional<CrewProfileForm> m_form;
    QMap<QString, QString> m_values;
    QMultiMap<QString, QWidget *> m_controls;
};
