#pragma once

#include "core/PlaceData.h"
#include "core/PlaceResult.h"
#include "design/RBFirstShow.h"

#include <QtCore/QJsonObject>
#include <QtGui/QFont>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppStore;
class PlaceSearch;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SheetFrame;

// What the day's place editor and the routing page's place sheet share: a sheet with the day
// type, the search of places with its hits, and the place itself (venue, city, address, time
// zone). A hit's coordinates, country code and time zone go with the place it filled in.
class PlaceSheet : public RBFirstShow<QDialog> {
    Q_OBJECT

public:
    // Fills venue, city, address and (when the hit has one) the time zone from a hit.
    void use(const PlaceResult &hit);
    QJsonObject payload() const;

    // One hit as a plain button: its name, and under it its second line in `secondFont`.
    static QPushButton *resultRow(const PlaceResult &hit, const QFont &secondFont);
    // Fills a day-type picker: "TBD" first, then the types; the current type is chosen (and
    // listed even when the types lack it, so the picker never shows blank while it is sent).
    static void fillTypePicker(QComboBox *picker, const QStringList &types, const QString &current);
    // The venue a hit fills in: none for a city.
    static QString venueOf(const PlaceResult &hit);
    // The place's body: type ("TBD" sent as empty), venue, city, address, and the chosen hit's
    // coordinates, country and time zone.
    static QJsonObject payload(const QString &type, const QString &venue, const QString &city, const QString &address,
                               const std::optional<PlaceResult> &picked);

    const std::optional<PlaceResult> &picked() const { return m_picked; }
    bool isLoaded() const { return m_loaded; }
    bool loadFailed() const { return m_loadFailed; }
    QString type() const { return m_type; }
    QString timeZone() const { return m_tz; }

    SheetFrame *frame() const { return m_frame; }
    QComboBox *typePicker() const { return m_typePicker; }
    QLineEdit *queryField() const { return m_query; }
    QLineEdit *venueField() const { return m_venue; }
    QLineEdit *cityField() const { return m_city; }
    QLineEdit *addressField() const { return m_address; }
    QLabel *timeZoneLine() const { return m_tzLine; }
    PlaceSearch *search() const { return m_search; }
    // The rows of the hits, in order.
    QList<QPushButton *> resultRows() const;

signals:
    void loaded();

protected:
    PlaceSheet(AppStore &store, const QString &title, QWidget *parent);

    // Adds the form's rows to the frame; `underQuery`, when given, stands between the search
    // field and its hits, which show their second line in `secondFont` and `toolTip` as help.
    void buildForm(QWidget *underQuery, const QFont &secondFont, const QString &toolTip);
    // Takes the day's place as it loaded (its day types, or `typesWhenNone` when it names none),
    // or the failure to load it, and says `loaded`.
    void take(const std::optional<PlaceData> &place, const QStringList &typesWhenNone);
    // A place typed over a chosen hit is another place: the hit's coordinates and time zone go.
    void dropPicked();
    // Shows the time zone `shown`, its row only while there is one.
    void showTimeZone(const QString &shown) const;
    // Shows the sheet's state again after any change.
    virtual void refresh() = 0;

    AppStore &m_store;
    QString m_type;
    QStringList m_types;
    QString m_tz;
    QString m_loadedTz;
    std::optional<PlaceResult> m_picked;
    bool m_loaded = false;
    bool m_loadFailed = false;

    SheetFrame *m_frame;
    PlaceSearch *m_search;
    QComboBox *m_typePicker = nullptr;
    QLineEdit *m_query = nullptr;
    QWidget *m_results = nullptr;
    QVBoxLayout *m_resultRows = nullptr;
    QLineEdit *m_venue = nullptr;
    QLineEdit *m_city = nullptr;
    QLineEdit *m_address = nullptr;
    QLabel *m_tzLine = nullptr;

private:
    void showHits();
    void fillTypes();

    QFont m_secondFont;
    QString m_hitToolTip;
};

// The sheet that sets where the selected day takes place and what kind of day it is: the
// day type, venue, city and address, and through the place search the coordinates, country
// code and time zone of the place.
//
// Saving is possible only after the day's place has loaded: a save before that would send
// empty fields and remove the place. A failed load shows why and offers only "Cancel". A
// chosen hit's coordinates and time zone are sent only while venue, city and address are
// still the hit's; editing any of them by hand drops them.
class PlaceEditor : public PlaceSheet {
    Q_OBJECT

public:
    explicit PlaceEditor(AppStore &store, QWidget *parent = nullptr);

    QCoro::Task<> save();

protected:
    void firstShown() override { start(); }

private:
    QCoro::Task<> start();
    void refresh() override;
};
