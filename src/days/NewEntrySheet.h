#pragma once

#include <QtWidgets/QDialog>

#include <functional>

class AppStore;

// What the user chose to add to the day in the new-entry sheet.
struct NewEntryChoice {
    enum class Kind { Travel, Event, Hotel, Note, Contact, File };
    Kind kind;
    QString payload; // the trip kind of Travel, the item name of Event
    bool operator==(const NewEntryChoice &) const = default;
};

// The one place to add anything to the open day: trips, schedule items (usual ones or a free
// one), a hotel, a note, a contact on site or a file, each group shown to users with its
// right. A click hands the choice to the day sheet, which closes this sheet.
class NewEntrySheet : public QDialog {
    Q_OBJECT

public:
    NewEntrySheet(AppStore &store, const QString &date, std::function<void(const NewEntryChoice &)> choose,
                  QWidget *parent = nullptr);

    // Whether the user holds any right that the sheet offers something for.
    static bool anyRight(const AppStore &store);
    static const QStringList &presets();
    // The sheet's width: 624 while the text size is unset or small, wider above.
    static int sheetWidth();
    // The least width of a tile's column.
    static int tileWidth();
    // The title: "New entry · Fri 6 Jun".
    static QString title(const QString &date);
};
