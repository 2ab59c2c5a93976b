#pragma once

#include "crew/CrewSheet.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

class AppStore;
class CrewMemberDetail;
class QDialog;
class QVBoxLayout;

// The detail column of the crew section: the page of the selection (a member, a management
// pane, or the prompt to pick a person) and the crew sheet the model names.
class CrewDetailView : public QWidget {
    Q_OBJECT

public:
    explicit CrewDetailView(AppStore &store, QWidget *parent = nullptr);

    QWidget *page() const { return m_page; }
    // "select", "blank", "member:<id>", "summary", "groups", "tags", "calendars" or "import".
    QString pageKey() const { return m_key; }
    QDialog *sheet() const { return m_sheet; }

    // The sheet for a model value, not yet shown.
    static QDialog *sheetFor(AppStore &store, const CrewSheet &sheet, QWidget *parent);

private:
    void refresh();
    void syncSheet();

    AppStore &m_store;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_page;
    QString m_key;
    QPointer<QDialog> m_sheet;
    QString m_sheetId;
};
