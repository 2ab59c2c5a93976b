#pragma once

#include "core/PlaceData.h"
#include "core/PlaceResult.h"
#include "design/RBFirstShow.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppStore;
class PlaceSearch;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SheetFrame;

// The fields of the place form, shared with the routing page's place sheet: the day type, the
// search of places with its hits, and the place itself.
struct PlaceForm {
    QComboBox *typePicker = nullptr;
    QLineEdit *query = nullptr;
    QWidget *results = nullptr;
    QVBoxLayout *resultRows = nullptr;
    QLineEdit *venue = nullptr;
    QLineEdit *city = nullptr;
    QLineEdit *address = nullptr;
    QLabel *tzLine = nullptr;

    // Adds the form's rows to `frame`; `underQuery`, when given, stands between the search
    // field and its hits.
    static PlaceForm build(SheetFrame *frame, QWidget *underQuery = nullptr);
    // Shows `hits` as rows (their second line in `secondFont`); a click hands the hit to `use`.
    void showHits(const QList<PlaceResult> &hits, const QFont &secondFont, const QString &toolTip,
                  const std::function<void(const PlaceResult &)> &use) const;
    // Shows the venue, city and address of the day's place as loaded.
    void show(const PlaceData &place) const;
    // Fills venue, city and address from a hit, and `tz` when the hit has one.
    void fill(const PlaceResult &hit, QString &tz) const;
    // Shows the time zone `shown`, its row only while there is one.
    void showTimeZone(SheetFrame *frame, const QString &shown) const;
};

// The sheet that sets where the selected day takes place and what kind of day it is: the
// day type, venue, city and address, and through the place search the coordinates, country
// code and time zone of the place.
//
// Saving is possible only after the day's place has loaded: a save before that would send
// empty fields and remove the place. A failed load shows why and offers only "Cancel". A
// chosen hit's coordinates and time zone are sent only while venue, city and address are
// still the hit's; editing any of them by hand drops them.
class PlaceEditor : public RBFirstShow<QDialog> {
    Q_OBJECT

public:
    explicit PlaceEditor(AppStore &store, QWidget *parent = nullptr);

    // Fills venue, city, address and (when the hit has one) the time zone from a hit.
    void use(const PlaceResult &hit);
    QJsonObject payload() const;

    // Shared with the routing page's place sheet.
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

    QCoro::Task<> save();

    SheetFrame *frame() const { return m_frame; }
    QComboBox *typePicker() const { return m_form.typePicker; }
    QLineEdit *queryField() const { return m_form.query; }
    QLineEdit *venueField() const { return m_form.venue; }
    QLineEdit *cityField() const { return m_form.city; }
    QLineEdit *addressField() const { return m_form.address; }
    QLabel *timeZoneLine() const { return m_form.tzLine; }
    PlaceSearch *search() const { return m_search; }
    // The rows of the hits, in order.
    QList<QWidget *> resultRows() const;

signals:
    void loaded();

protected:
    void firstShown() override { start(); }

private:
    QCoro::Task<> start();
    void fillTypes();
    void showResults();
    void dropPicked();
    void refresh();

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
    PlaceForm m_form;
};
