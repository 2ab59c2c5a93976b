#pragma once

#include "travel/TravelHotel.h"
#include "travel/TravelHotelNights.h"
#include "travel/TravelTransfer.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <utility>
#include <variant>

class AppStore;
class QVBoxLayout;

// The detail column of the travel section: the page of the selected flight, ground trip,
// hotel or night; else a prompt, the loading symbol or the empty state. It also presents the
// one travel editor sheet whenever the model names an editor; closing the sheet clears it.
class TravelDetailView : public QWidget {
    Q_OBJECT

public:
    explicit TravelDetailView(AppStore &store, QWidget *parent = nullptr);

    QWidget *current() const { return m_current; }
    QDialog *sheet() const { return m_sheet; }
    // What shows: "flight", "transfer", "hotel", "night", "placeholder", "empty".
    QString shown() const { return m_shown; }

private:
    void refresh();
    void show(QWidget *page, const QString &what, const QString &key);
    void presentEditor();

    // A record page is made from its record and what it reads around it (the stays a night
    // names); a refresh that brings the same again changes nothing on screen.
    using Shown = std::variant<std::monostate, TravelTransfer, TravelHotel, std::pair<TravelNight, QList<TravelHotel>>>;

    AppStore &m_store;
    Shown m_record;
    QString m_context; // the tour and the viewer's rights the page was made with
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_current;
    QString m_shown;
    QString m_key;
    bool m_stale = false;
    QPointer<QDialog> m_sheet;
    QString m_sheetId;
};
