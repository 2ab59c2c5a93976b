#pragma once

#include "core/DayDetail.h"
#include "days/DaySheet.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <utility>

class AppStore;
class DayFoldCard;
class QGridLayout;
class QLabel;
class QPushButton;
class ShowLinksLine;

// The show of the day as a foldable card: links to advancing and settlement, then status,
// supports, capacity, ticket price, promoter, agency and notes. Folded, it shows the status.
class ShowCard : public QWidget {
    Q_OBJECT

public:
    using Open = std::function<void(const DaySheet &)>;
    ShowCard(AppStore &store, Open open, QWidget *parent = nullptr);
    void setDay(const DayDetail &day);

    // "Hold #2", "Confirmed": the status key translated and capitalised word by word.
    static std::optional<QString> statusText(const std::optional<DayDetail::Show> &show);
    // The seven label/value pairs of a show block; none without one.
    static QList<std::pair<QString, std::optional<QString>>> rows(const std::optional<DayDetail::Show> &show);
    // Name, company, phone and e-mail, the present ones joined by " · ".
    static std::optional<QString> person(const std::optional<DayDetail::Person> &person);
    // Whether the day sheet shows the card for a day.
    static bool isShown(const AppStore &store, const DayDetail &day);

    DayFoldCard *card() const { return m_card; }
    QPushButton *editButton() const { return m_edit; }

private:
    AppStore &m_store;
    Open m_open;
    DayFoldCard *m_card;
    QPushButton *m_edit;
    ShowLinksLine *m_links = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<std::pair<QLabel *, QLabel *>> m_rows; // label and value
    QWidget *m_nothing = nullptr;
};
