#pragma once

#include "core/DayDetail.h"
#include "days/DaySheet.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QMenu;

// The end of the day sheet: the day's contacts, notes and files as foldable cards, and short
// lines that invite users with the right to add the first contact or note.
class DayInfoCards : public QWidget {
    Q_OBJECT

public:
    using Open = std::function<void(const DaySheet &)>;
    DayInfoCards(AppStore &store, const DayDetail &day, Open open, QWidget *parent = nullptr);
    // Shows another day's contacts, notes and files in the same cards.
    void setDay(const DayDetail &day);

    // The contacts card's folded summary: the names, else their number.
    static QString contactsSummary(const QList<DayDetail::Contact> &contacts);
    // The symbol of a document by its type.
    static QString fileIcon(const std::optional<QString> &mime);
    // The context menu of a contact row.
    static QMenu *contactMenu(AppStore &store, const DayDetail::Contact &contact, QWidget *parent);

private:
    // A foldable card with a column for its rows, which `fill` fills once the card is open.
    class DayFoldCard *card(const QString &key, const QString &title, const QString &icon, class QVBoxLayout **rows,
                            void (DayInfoCards::*fill)(),
                            const QString &right = {}, const QString &addTitle = {}, const std::optional<DaySheet> &add = std::nullopt);
    QWidget *emptyLine(const QString &icon, const QString &text, const QString &action, const DaySheet &sheet);
    // Show the day's entries in a card's rows, once the card has them.
    void showContactRows();
    void showNoteRows();
    void showFileRows();
    AppStore &m_store;
    Open m_open;
    class DayFoldCard *m_contacts;
    class DayFoldCard *m_notes;
    class DayFoldCard *m_files;
    class QVBoxLayout *m_contactRows = nullptr;
    class QVBoxLayout *m_noteRows = nullptr;
    class QVBoxLayout *m_fileRows = nullptr;
    QList<QWidget *> m_contactRowList, m_noteRowList, m_fileRowList;
    // The day's entries, for rows made later.
    QList<DayDetail::Contact> m_contactList;
    QList<DayDetail::Note> m_noteList;
    QList<DayDetail::Document> m_documentList;
    QWidget *m_emptyLines;
    QWidget *m_noContacts;
    QWidget *m_noNotes;
};
