#pragma once

#include "money/MoneyPapers.h"

#include <QtWidgets/QWidget>

class AppStore;
class QGridLayout;
class QPushButton;

// The contracts-and-riders page: per day of the tour, the state of each kind of show
// document, with the documents to open and per kind how many shows are done. It only reads;
// uploads happen on the service's web page, which it links to.
class MoneyPapersPage : public QWidget {
    Q_OBJECT

public:
    MoneyPapersPage(AppStore &store, const MoneyPapers &papers, QWidget *parent = nullptr);

    // The matrix (absent while there are no rows) and the upload link (absent without a tour).
    QWidget *grid() const { return m_grid; }
    QPushButton *uploadButton() const { return m_upload; }
    // The button of a cell by row and kind position; null for a cell without documents.
    QPushButton *cellButton(int row, int kind) const;

private:
    QWidget *buildGrid(const MoneyPapers &papers);
    QWidget *firstColumn(const MoneyPaperRow &row);
    QWidget *cell(const MoneyPaperCell &cell);

    AppStore &m_store;
    QWidget *m_grid = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QPushButton *m_upload = nullptr;
};
