#pragma once

#include "company/CompanyRecords.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <QCoroTask>

#include <optional>

class AccountStatusLine;
class AppStore;
class QComboBox;
class QLineEdit;

class QPushButton;
class QVBoxLayout;
class RBTextEditor;
class SheetFrame;

// Shows, creates and edits one artist of the company: name, website, home base and notes,
// then (once the record is known) its logo, its tours, archiving, merging and deleting. Every
// write answers with the artist, which the sheet shows at once; the artists list behind it
// reloads after each change.
class CompanyArtistSheet : public QDialog {
    Q_OBJECT

public:
    // No identifier: a new artist.
    CompanyArtistSheet(AppStore &store, std::optional<QString> artistID, QWidget *parent = nullptr);

    const std::optional<CompanyArtist> &artist() const { return m_artist; }
    bool isBusy() const { return m_busy; }
    const std::optional<QString> &info() const { return m_info; }
    qint64 logoVersion() const { return m_logoVersion; }

    QCoro::Task<> load();
    void save();
    QCoro::Task<> perform(QString path, QString method, std::optional<QJsonObject> json, bool close,
                          std::optional<QString> ok);
    void logo(bool upload);
    void archive(bool flag);
    void merge();
    QCoro::Task<> remove();
    // Asks before deleting or merging (the frame's delete button, "Merge…").
    void askDelete();
    void askMerge();

    SheetFrame *frame() const { return m_frame; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *websiteField() const { return m_website; }
    QLineEdit *homeBaseField() const { return m_homeBase; }
    RBTextEditor *notesField() const { return m_notes; }
    AccountStatusLine *infoLine() const { return m_infoLine; }
    QPushButton *logoButton() const { return m_logoButton; }
    QPushButton *removeLogoButton() const { return m_removeLogo; }
    QPushButton *archiveButton() const { return m_archive; }
    QComboBox *mergePicker() const { return m_mergePicker; }
    QPushButton *mergeButton() const { return m_mergeButton; }
    QPushButton *retryButton() const { return m_retry; }
    QWidget *sections() const { return m_sections; }
    QMessageBox *question() const { return m_question; }

private:
    void apply(const CompanyArtist &artist);
    void refresh();
    void rebuildSections();
    QString artistPath() const;

    AppStore &m_store;
    std::optional<QString> m_artistID;
    std::optional<CompanyArtist> m_artist;
    QString m_mergeInto;
    bool m_busy = false;
    std::optional<QString> m_info;
    qint64 m_logoVersion = 0;

    SheetFrame *m_frame;
    AccountStatusLine *m_infoLine;
    QLineEdit *m_name;
    QLineEdit *m_website;
    QLineEdit *m_homeBase;
    RBTextEditor *m_notes;
    QPushButton *m_retry;
    QWidget *m_sections;
    QVBoxLayout *m_sectionColumn;
    QPushButton *m_logoButton = nullptr;
    QPushButton *m_removeLogo = nullptr;
    QPushButton *m_archive = nullptr;
    QComboBox *m_mergePicker = nullptr;
    QPushButton *m_mergeButton = nullptr;
    QPointer<QMessageBox> m_question;
};
