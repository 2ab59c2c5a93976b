#pragma once

#include <QtWidgets/QListWidget>
#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class QLabel;
class QPushButton;

// The list of the tour switcher: keeps track of whether the selection moved by keyboard.
class TourSwitcherListWidget : public QListWidget {
    Q_OBJECT

public:
    using QListWidget::QListWidget;
    bool isKeyboardMove() const { return m_keyboardMove; }

signals:
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_keyboardMove = false;
};

// The panel of the tour switcher: the user's tours under "Current & upcoming" and "Past",
// and a footer button for a new tour. Picking a tour opens it in the section that shows; a
// click also closes the panel, while the arrow keys keep it open so the user can step through
// the tours. Return closes it.
class TourSwitcherList : public QWidget {
    Q_OBJECT

public:
    TourSwitcherList(AppStore &store, std::optional<QString> pick, QWidget *parent = nullptr);

    // The list's height for n tours in g non-empty groups at the text size t (1.15 unset).
    static int listHeight(int tours, int groups, double scale);
    // The text size the panel is drawn at: the stored one when above 0, else 1.15.
    static double scale();

    const std::optional<QString> &pick() const { return m_pick; }
    TourSwitcherListWidget *list() const { return m_list; }
    QPushButton *newTourButton() const { return m_newTour; }
    // The tour identifiers in list order, and the section titles, as shown.
    QStringList shownTourIDs() const;
    QStringList shownHeaders() const;
    QString placeholderText() const;

private:
    void rebuild();
    void applyLook();
    void picked(QListWidgetItem *item);

    AppStore &m_store;
    std::optional<QString> m_pick;
    TourSwitcherListWidget *m_list;
    QPushButton *m_newTour;
    QLabel *m_hint;
    QWidget *m_divider;
    bool m_rebuilding = false;
};
