#pragma once

#include "money/MoneyAccessList.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class QCheckBox;
class QLabel;
class QPushButton;
class RBFlowLayout;
class RBIconLabel;
class RBInlineMessage;
class RBPill;
class RBProgressSpinner;

// The card of one member on the money access page: tour admins show their full access;
// everyone else gets the "Can change" toggle, the artist choice and the buttons that store
// the member's money rights. The toggle and the ticks start from the row when the card is
// first shown and afterwards change only by the user (or a return to full access).
class MoneyAccessRowView : public QWidget {
    Q_OBJECT

public:
    MoneyAccessRowView(AppStore &store, const MoneyAccessRow &row, const QList<MoneyArtist> &artists,
                       QWidget *parent = nullptr);

    // A newer list replaced the row: texts follow it, the user's choices stay.
    void setRow(const MoneyAccessRow &row, const QList<MoneyArtist> &artists);

    // Sends the member's rights, or with `reset` the return to full access.
    QCoro::Task<> save(bool reset);

    const MoneyAccessRow &row() const { return m_row; }
    bool canEdit() const { return m_canEdit; }
    const QSet<QString> &chosen() const { return m_chosen; }
    bool busy() const { return m_busy; }
    const std::optional<QString> &error() const { return m_error; }
    bool saved() const { return m_saved; }

    QLabel *nameLabel() const { return m_name; }
    QLabel *groupLabel() const { return m_group; }
    RBPill *adminPill() const { return m_pill; }
    QLabel *adminLine() const { return m_adminLine; }
    QWidget *editor() const { return m_editor; }
    RBInlineMessage *noRowWarning() const { return m_noRow; }
    QCheckBox *canEditToggle() const { return m_toggle; }
    QCheckBox *artistBox(const QString &artistId) const { return m_artistBoxes.value(artistId); }
    RBInlineMessage *errorMessage() const { return m_errorLine; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *resetButton() const { return m_reset; }
    RBProgressSpinner *spinner() const { return m_spinner; }
    RBIconLabel *savedMark() const { return m_savedMark; }

private:
    void buildArtists(const QList<MoneyArtist> &artists);
    void showState();

    AppStore &m_store;
    MoneyAccessRow m_row;
    QList<MoneyArtist> m_artists;
    bool m_canEdit = false;
    QSet<QString> m_chosen;
    bool m_busy = false;
    std::optional<QString> m_error;
    bool m_saved = false;

    QLabel *m_name = nullptr;
    QLabel *m_group = nullptr;
    RBPill *m_pill = nullptr;
    QLabel *m_adminLine = nullptr;
    QWidget *m_editor = nullptr;
    RBInlineMessage *m_noRow = nullptr;
    QCheckBox *m_toggle = nullptr;
    QLabel *m_artistsCaption = nullptr;
    QWidget *m_artistsBox = nullptr;
    RBFlowLayout *m_artistsFlow = nullptr;
    QHash<QString, QCheckBox *> m_artistBoxes;
    RBInlineMessage *m_errorLine = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_reset = nullptr;
    RBProgressSpinner *m_spinner = nullptr;
    RBIconLabel *m_savedMark = nullptr;
};
