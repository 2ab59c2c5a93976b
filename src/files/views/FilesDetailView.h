#pragma once

#include "core/TourScope.h"
#include "files/FilesRecords.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

class AppStore;
class RBErrorLine;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class RBProgressSpinner;

// The detail column of the files section: the selected document with its pills, the actions
// (open, save a copy, edit, new version, delete), a card of details and the drop zone for a new
// version.
class FilesDetailView : public QWidget {
    Q_OBJECT

public:
    explicit FilesDetailView(AppStore &store, QWidget *parent = nullptr);
    ~FilesDetailView() override;

    // The rows of the details card (label, value); rows without a value are left out.
    QList<QPair<QString, QString>> detailRows(const FilesDoc &doc) const;
    static QString audienceText(const FilesDoc &doc);
    // "updated" as a date and time of the user's locale; nothing when it does not read.
    static std::optional<QString> updatedText(const QString &updated);

    QCoro::Task<> replace(FilesDoc doc, QString path);
    QCoro::Task<> remove(TourScope scope, FilesDoc doc);
    void openDocument();
    void saveCopy();
    void edit();
    void pickVersion();
    // Asks, then deletes.
    void confirmDelete();

    const std::optional<QString> &error() const { return m_error; }
    bool busy() const { return m_busy; }
    QWidget *page() const { return m_page; }

private:
    void refresh();
    void rebuild(const FilesDoc &doc);
    QString dayLabel(const FilesDoc &doc) const;
    void setError(const std::optional<QString> &error);

    AppStore &m_store;
    QStackedWidget *m_pages;
    QWidget *m_placeholder = nullptr;
    // Whether the placeholder shown asks to select a file (the tour has files) or names the area.
    bool m_placeholderSelects = false;
    QWidget *m_page = nullptr;
    RBErrorLine *m_errorLine = nullptr;
    RBProgressSpinner *m_spinner = nullptr;
    QPushButton *m_versionButton = nullptr;
    std::optional<FilesDoc> m_shown;
    std::optional<QString> m_shownSelection;
    bool m_shownCanEdit = false;
    std::optional<QString> m_error;
    bool m_busy = false;
};
