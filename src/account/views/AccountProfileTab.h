#pragma once

#include "account/AccountRecords.h"

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class AccountForm;
class AccountProfileFieldRow;
class AccountProfileIntro;
class AccountSignedInGate;
class AppStore;
class QLabel;
class QLineEdit;
class QStackedWidget;
class RBInlineMessage;
class RBSaveBar;

// The profile form the service describes: the name, then its sections of typed fields, saved
// in one request. The profile itself lives in the account model; the tab keeps only what the
// user is typing.
class AccountProfileTab : public QWidget {
    Q_OBJECT

public:
    explicit AccountProfileTab(AppStore &store, QWidget *parent = nullptr);
    ~AccountProfileTab() override;

    AccountSignedInGate *gate() const { return m_gate; }
    QLineEdit *nameField() const { return m_name; }
    RBSaveBar *saveBar() const { return m_saveBar; }
    const QList<AccountProfileFieldRow *> &rows() const { return m_rows; }
    AccountProfileFieldRow *row(const QString &key) const;
    QWidget *currentPage() const;
    bool showsForm() const;
    bool showsLoadFailure() const;
    bool canSave() const;

    // Copies a profile into what the form shows, dropping unsaved edits.
    void fill(const AccountProfile &profile);
    QCoro::Task<> save();
    QCoro::Task<> load();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void modelChanged();
    void build(const AccountProfile &profile);
    void choosePage();
    void refreshBar();
    QJsonObject body() const;

    AppStore &m_store;
    AccountSignedInGate *m_gate;
    QStackedWidget *m_pages;
    QWidget *m_loading;
    QWidget *m_failed;
    QWidget *m_formPage;
    AccountForm *m_form = nullptr;
    AccountProfileIntro *m_intro = nullptr;
    RBInlineMessage *m_unreadable = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_email = nullptr;
    RBSaveBar *m_saveBar;
    QList<AccountProfileFieldRow *> m_rows;
    QList<AccountProfileSection> m_builtSections;

    QMap<QString, QString> m_values;
    bool m_unreadableProfile = false;
    bool m_busy = false;
    std::optional<QString> m_error;
    bool m_saved = false;
    bool m_loadFailed = false;
    bool m_loadingNow = false;
};
