#pragma once

#include "company/CompanyRecords.h"
#include "company/views/CompanyArtistSheet.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppStore;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class CompanyRowList;

// The artists section: the company's artists, searched by name, with or without the archived
// ones, each opening the artist sheet; "New artist" opens it empty. The list comes from the
// model (the detail column loads it); the pane reloads only when the archived box changes.
class CompanyArtistsPane : public QWidget {
    Q_OBJECT

public:
    explicit CompanyArtistsPane(AppStore &store, QWidget *parent = nullptr);

    // Opens the sheet for an artist, or for a new one with an empty identifier.
    void edit(const QString &id);
    // The identifiers of the artists shown, in order.
    QStringList shownIds() const { return m_shown; }

    QLineEdit *searchField() const { return m_search; }
    QCheckBox *archivedBox() const { return m_archived; }
    QPushButton *newButton() const { return m_new; }
    QWidget *content() const;
    CompanyArtistSheet *sheet() const { return m_sheet; }

private:
    void refresh();
    void rebuildRows();

    AppStore &m_store;
    QLineEdit *m_search;
    QCheckBox *m_archived;
    QPushButton *m_new;
    QStackedWidget *m_stack;
    QWidget *m_loading;
    QWidget *m_empty;
    QWidget *m_noMatch;
    CompanyRowList *m_list;
    QStringList m_shown;
    std::optional<QList<CompanyArtist>> m_rowsFor; // the artists the rows were made of
    struct Row {
        CompanyArtist artist;
        QPointer<QWidget> widget;
    };
    QHash<QString, Row> m_rows;     // by the artist's id
    std::optional<QString> m_query; // the search the rows are shown for
    QPointer<CompanyArtistSheet> m_sheet;
};
