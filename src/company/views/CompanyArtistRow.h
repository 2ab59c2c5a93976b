#pragma once

#include "company/CompanyRecords.h"

#include <QtWidgets/QWidget>

class AppStore;
class RBListRow;
class RBPill;

// One artist in the artists list: logo (or a microphone), name, a summary of tours and home
// base, and a pill for an archived artist or one that comes from XRV. Archived rows are faded.
class CompanyArtistRow : public QWidget {
    Q_OBJECT

public:
    CompanyArtistRow(AppStore &store, const CompanyArtist &artist, QWidget *parent = nullptr);

    RBListRow *row() const { return m_row; }
    // The pill of an artist: "Archived" before "From XRV"; none for the others.
    static RBPill *pill(const CompanyArtist &artist);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    RBListRow *m_row;
};
