#pragma once

#include "company/CompanySettingsDraft.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AccountForm;
class AccountFormSection;
class AccountRemoteImage;
class AppStore;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class RBAmountField;
class QPushButton;
class QStackedWidget;
class RBInlineMessage;
class RBSaveBar;
class RBTextEditor;

// The settings section of the company area: name, day-sheet PDF rule, logo, country standards
// and the invoicing details, in one form with one save bar. Logo changes go out at once; the
// rest is sent together on Save (the company first, then the invoicing). The form fills from
// the model's company when it comes up and again only when another company arrives, so a
// refresh never replaces what the user typed.
class CompanySettingsPane : public QWidget {
    Q_OBJECT

public:
    explicit CompanySettingsPane(AppStore &store, QWidget *parent = nullptr);

    const CompanySettingsDraft &draft() const { return m_draft; }
    bool isBusy() const { return m_busy; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<QString> &info() const { return m_info; }

    QCoro::Task<> saveAll();
    QCoro::Task<> chooseLogo();
    QCoro::Task<> removeLogo();

    // The widgets, for tests and the German walk.
    QWidget *loading() const { return m_loading; }
    QWidget *current() const;
    QLineEdit *nameField() const { return m_name; }
    QComboBox *regionPicker() const { return m_region; }
    QComboBox *paperPicker() const { return m_paper; }
    QComboBox *distancePicker() const { return m_distance; }
    QComboBox *datePicker() const { return m_date; }
    // An invoicing field; the form's later sections are made now when they wait.
    QLineEdit *invField(const QString &key)
    {
        makeLater();
        return m_invFields.value(key);
    }
    RBTextEditor *addressEditor()
    {
        makeLater();
        return m_address;
    }
    QCheckBox *smallBusinessBox()
    {
        makeLater();
        return m_smallBusiness;
    }
    QLabel *pdfFooter() const { return m_pdfFooter; }
    QPushButton *logoButton() const { return m_logoButton; }
    QPushButton *removeLogoButton() const { return m_removeLogo; }
    AccountRemoteImage *logoImage() const { return m_logo; }
    RBInlineMessage *issuerMessage() const { return m_issuer; }
    RBSaveBar *saveBar() const { return m_bar; }
    // Forgets how high the later sections stood: the next pane makes them at once again.
    static void forgetLaterHeightForTesting() { laterHeights() = {}; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    // The invoice sender's rows under its message, the bank details and the invoice numbers
    // and terms, made after the rest of the form.
    void makeLater();
    // How high those rows and sections stood when last made, at the text size and in the
    // language they were made in: the form of the same size and language holds their places
    // with them.
    struct LaterHeight {
        double scale = 0;
        bool german = false;
        int rows = 0;
        int sections = 0;
    };
    static LaterHeight &laterHeights();
    static std::optional<LaterHeight> laterHeight();
    void refresh();
    // The loading or failed page the pane shows without the company, made when first needed.
    QWidget *statePage();
    void fill(const CompanyInfo &info);
    void showDraft();
    void refreshBar();
    // A save starts: busy, without the last error or note.
    void startBusy();
    void refreshLogo(const CompanyInfo &info);
    QCoro::Task<> logoCall(QString method, std::optional<QJsonObject> body, QString ok);
    QLineEdit *addInvField(QFormLayout *rows, const QString &key, const QString &label);
    QLineEdit *placeInvField(QFormLayout *rows, const QString &key, const QString &label, QLineEdit *field);
    // The form can go: the draft allows it and the VAT rate can be read.
    bool canSave() const;
    void choose(QComboBox *picker, const QString &value);

    AppStore &m_store;
    CompanySettingsDraft m_draft;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::optional<QString> m_info;
    std::optional<QString> m_filledId; // the company the form was filled with

    QStackedWidget *m_stack;
    // The pages of the waiting and failed states, made when they first come: a pane that
    // opens with the company at hand makes neither.
    QWidget *m_loading = nullptr;
    QWidget *m_failed = nullptr;
    QWidget *m_content;
    AccountForm *m_form = nullptr;
    QLineEdit *m_name = nullptr;
    QButtonGroup *m_pdf = nullptr;
    QLabel *m_pdfFooter = nullptr;
    AccountRemoteImage *m_logo = nullptr;
    QPushButton *m_logoButton = nullptr;
    QPushButton *m_removeLogo = nullptr;
    QComboBox *m_region = nullptr;
    QComboBox *m_paper = nullptr;
    QComboBox *m_distance = nullptr;
    QComboBox *m_date = nullptr;
    RBInlineMessage *m_issuer = nullptr;
    QHash<QString, QLineEdit *> m_invFields;
    RBAmountField *m_rate = nullptr;
    RBTextEditor *m_address = nullptr;
    RBTextEditor *m_footer = nullptr;
    QCheckBox *m_smallBusiness = nullptr;
    RBSaveBar *m_bar = nullptr;
    AccountFormSection *m_sender = nullptr;
    QWidget *m_senderPlace = nullptr; // the empty place of the sender's rows while they wait
    QWidget *m_senderRows = nullptr;  // those rows, once made
    QWidget *m_laterPlace = nullptr;  // the empty place of the later sections while they wait
    QWidget *m_later = nullptr;       // those sections, once made
    bool m_laterQueued = false;
};
