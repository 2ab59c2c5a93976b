#pragma once

#include "core/DaySummary.h"
#include "design/RBKeptRows.h"
#include "files/FilesRecords.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class AppStore;

class FilesDropOverlay : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class FilesUploadSheet;
class QBoxLayout;
class QDialog;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

// The list column of the files section: the tour's files grouped by day (the whole tour
// first), with search, an upload button, drag and drop (on a row: filed under that row's day)
// and a context menu to open a file or save a copy.
class FilesListView : public QWidget {
    Q_OBJECT

public:
    explicit FilesListView(AppStore &store, QWidget *parent = nullptr);
    ~FilesListView() override;

    struct Group {
        std::optional<QString> day; // none: the whole tour
        QList<FilesDoc> docs;
    };
    // The sections of the list from the filtered files.
    static QList<Group> groups(const QList<FilesDoc> &files);

    QListWidget *list() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    QPushButton *uploadButton() const { return m_upload; }
    QWidget *currentState() const;
    FilesUploadSheet *uploadSheet() const;

    // Files dropped at a point of the column (a row's day there, else the whole tour).
    void filesDropped(const QStringList &files, const QPoint &at);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void refresh();
    void pick();
    void showMenu(const QPoint &pos);
    void presentUpload();
    bool canEdit() const;
    void setDropping(bool dropping);

    AppStore &m_store;
    QLineEdit *m_search;
    QPushButton *m_upload;
    QBoxLayout *m_bar; // the search and the upload button, on one line or two
    QStackedWidget *m_states;
    QWidget *m_state = nullptr; // the empty, loading or error state shown instead of the list
    QListWidget *m_list;
    // The upload button shows its title while the search prompt has room beside it.
    void fitToolbar();
    QPointer<QDialog> m_sheet;
    FilesDropOverlay *m_overlay;
    bool m_dropping = false;
    bool m_asked = false; // whether the view has asked for the listing since it was made
    QString m_stateKey;
    QList<FilesDoc> m_shownDocs;
    QList<DaySummary> m_shownDays;
    // The search the rows were last hidden for, and the selection the current row follows.
    std::optional<QString> m_filteredFor;
    std::optional<std::optional<QString>> m_followedSelection;
    RBKeptRowsBase::Lease m_keptRows; // the rows worked out last stay while a list of files lives
};
