#pragma once

#include "merch/MerchItem.h"
#include "merch/MerchOverview.h"
#include "merch/MerchSelection.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class MerchSheetKind;

// The merch section's detail column: the pane of the model's selection and the editor sheet
// the model names. A show, item or order pane is built afresh when another one is selected;
// the detail column loads nothing itself.
class MerchDetailColumn : public QWidget {
    Q_OBJECT

public:
    explicit MerchDetailColumn(AppStore &store, QWidget *parent = nullptr);

    QWidget *pane() const { return m_pane; }
    QDialog *sheet() const { return m_dialog; }

    // The dialog for a sheet kind; nullptr for one this build has no sheet for.
    static QDialog *createSheet(const MerchSheetKind &kind, AppStore &store, QWidget *parent);

private:
    void refresh();
    void refreshSheet();
    QWidget *buildPane();

    AppStore &m_store;
    QWidget *m_pane = nullptr;
    // What the shown pane was built for: the selection and a token of what it reads.
    QString m_shownKey;
    std::optional<MerchItem> m_shownItem;
    // What a page (overview, stock, settings) was built from: a refresh that brings the same
    // leaves it as it is, with the user's scroll position.
    struct PageData {
        std::optional<MerchOverview> overview;
        std::optional<QString> toast;
        QString artist;
        QString tourName;
        bool operator==(const PageData &) const = default;
    };
    static PageData pageData(const AppStore &store);
    std::optional<PageData> m_shownPage;
    QPointer<QDialog> m_dialog;
    QString m_sheetID;
};
