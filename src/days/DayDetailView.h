#pragma once

#include "core/DayDetail.h"
#include "days/DaySheet.h"
#include "days/NewEntrySheet.h"

#include <QtCore/QPointer>

#include <QCoroTask>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class DayHeader;
class QDialog;
class QMenu;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class ScheduleCard;
class ShowCard;

// The detail column of the days section: the day sheet of the selected day, as one column of
// cards (header, today's card, show, schedule, stay, contacts/notes/files), with the day's
// toolbar. It keeps which editor sheet is open over the day and presents it; the cards only
// ask for one through open().
class DayDetailView : public QWidget {
    Q_OBJECT

public:
    explicit DayDetailView(AppStore &store, QWidget *parent = nullptr);

    // Makes a sheet the open one: the same sheet stays, another replaces it, none closes it.
    void open(const std::optional<DaySheet> &sheet);
    const std::optional<DaySheet> &sheet() const { return m_sheet; }
    QDialog *sheetDialog() const { return m_dialog; }
    // Acts on a choice of the new-entry sheet: closes it, then opens the next sheet a moment
    // later.
    void choose(const NewEntryChoice &choice);
    QCoro::Task<> uploadFiles(QString date);

    QPushButton *newEntryButton() const { return m_newEntry; }
    QToolButton *pdfButton() const { return m_pdf; }
    QToolButton *moreButton() const { return m_more; }
    // The more menu as it would open now (rebuilt at every opening).
    void fillMoreMenu(QMenu *menu);
    ScheduleCard *scheduleCard() const { return m_schedule; }
    ShowCard *showCard() const { return m_show; }
    QWidget *content() const { return m_content; }
    // The page shown when the day could not be loaded, with its "Try again" button.
    class RBEmptyState *failedPage() const { return m_failed; }

    // How long the new-entry sheet gets to leave before the next sheet comes.
    static constexpr int chooseDelayMs = 250;

private:
    void refresh();
    void refreshToolbar();
    void buildContent();
    void moveToDay();
    void updateContent();
    AppStore &m_store;
    std::optional<DaySheet> m_sheet;
    QPointer<QDialog> m_dialog;
    // The pages other than the sheet, made the first time they are shown.
    template <class Page, class Make>
    void showPage(Page *&page, Make make);
    QStackedLayout *m_pages;
    QWidget *m_placeholder = nullptr;
    QWidget *m_loading = nullptr;
    class RBEmptyState *m_failed = nullptr;
    QWidget *m_scrollPage;
    class QScrollArea *m_scroll;
    QPointer<QWidget> m_content;
    QVBoxLayout *m_cards = nullptr;
    QString m_contentDate;
    DayHeader *m_header = nullptr;
    QPointer<QWidget> m_today;
    QString m_todayKey;
    std::optional<DayDetail> m_todayDay; // the day today's show card was built from
    ShowCard *m_show = nullptr;
    ScheduleCard *m_schedule = nullptr;
    std::optional<DayDetail> m_shown; // the day the cards show, to update only what changed
    std::optional<QString> m_shownArtist;
    QPointer<class DayStayCards> m_stay;
    QPointer<class DayInfoCards> m_info;
    QPushButton *m_newEntry;
    QToolButton *m_pdf;
    QToolButton *m_more;
};
