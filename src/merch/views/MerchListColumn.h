#pragma once

#include "design/RBKeptRows.h"
#include "merch/MerchItem.h"
#include "merch/MerchOverview.h"

#include "merch/MerchSelection.h"
#include "design/RBRowSync.h"

#include <QtCore/QHash>

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QAction;
class QComboBox;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The merch section's list column: overview, stock, shows, items, orders and the management
// pages, each by the user's merch rights, and a toolbar with the artist filter, the CSV export
// and the new-item and reorder sheets. It is what loads the merch model: when it comes on
// screen, when another tour is selected, at every refresh of the tour list and when the user
// picks another artist.
class MerchListColumn : public QWidget {
    Q_OBJECT

public:
    explicit MerchListColumn(AppStore &store, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QPushButton *exportButton() const { return m_export; }
    QToolButton *newButton() const { return m_new; }
    QComboBox *artistPicker() const { return m_artist; }
    // The placeholder or loading text shown instead of the list, empty while the list shows.
    QString placeholderText() const { return m_placeholderText; }
    // The list entry that carries this selection, if any.
    QListWidgetItem *entry(const MerchSelection &selection) const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // "Export CSV" stands beside the artist filter where the toolbar has room for its words,
    // else on a line of its own under it: always with its words, never a text cut in half.
    void fitExport();
    void load();
    void refresh();
    void rebuildList();
    // Gathers the rows of the list for the overview (and the model's items) into m_rows.
    void gatherRows(const MerchOverview &ov, int noteWidth);
    // Brings the gathered rows to the list, where the user had scrolled to.
    void syncRows(int scroll);
    // The rows of the list as rebuildList() gathers them, before they are brought to the list.
    void addHeader(const QString &key, const QString &title);
    void addNote(const QString &key, const QString &content, std::function<QWidget *()> make);
    // Rows of one shape are equally high; -1: a row of its own, always made at once.
    enum Shape { ShowShape = 0, ItemShape = 4, ArchivedItemShape, OrderShape };
    void addEntry(const MerchSelection &selection, const QString &content, std::function<QWidget *()> make, int shape = -1);
    void highlight();

    AppStore &m_store;
    QStackedWidget *m_stack;
    QWidget *m_placeholder = nullptr;
    QString m_placeholderText;
    QListWidget *m_list;
    QComboBox *m_artist;
    QPushButton *m_export;
    QHBoxLayout *m_toolbar;
    QHBoxLayout *m_exportLine; // "Export CSV" where the toolbar has no room for it
    QToolButton *m_new;
    QAction *m_newItem;
    QAction *m_reorder;
    QList<std::pair<QListWidgetItem *, MerchSelection>> m_entries;
    QList<RBRowSync::Row> m_rows;                 // gathered by rebuildList()
    QHash<QString, MerchSelection> m_selections;  // the selection of each entry's row key
    // What the list's rows were built from: a refresh that brings the same keeps the rows, the
    // highlight and the scroll position as they are.
    struct Built {
        MerchOverview overview;
        std::optional<MerchItemsResponse> items;
        QString artist;
        bool operator==(const Built &) const = default;
    };
    std::optional<Built> m_built;
    // The rows gathered last, by any list column, with what they were gathered from.
    struct Gathered {
        std::optional<Built> built;
        QString context; // the language, today, the headers' colour and the restricted note's width
        QList<RBRowSync::Row> rows;
        QHash<QString, MerchSelection> selections;
    };
    static RBKeptRows<Gathered> &lastGathered();
    QStringList m_artistKeys; // the artist picker's entries as last filled
    // "Export CSV" with its text: how wide, for the font, style and text it was measured with,
    // by any list column (merch builds its column anew each time it opens).
    struct ExportWidth {
        QFont font;
        const QStyle *style = nullptr;
        QString text;
        int width = 0;
    };
    static ExportWidth &exportWidth();
    RBKeptRowsBase::Lease m_keptRows; // the rows gathered last stay while a merch list lives
};
