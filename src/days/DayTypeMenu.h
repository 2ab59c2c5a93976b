#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class Popover;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class RBSymbolView;
class TypeChip;

// The type of the selected day as a chip with a small chevron; clicking it opens a list of
// the tour's day types (from the day options) and choosing one sets the day's type. The day
// header shows it to users who may change the schedule; the service decides all the same.
//
//     auto *menu = new DayTypeMenu(store, firstEntryType);   // std::nullopt: a day without type
//     menu->setCurrent(newType);                               // when the day reloads
class DayTypeMenu : public QWidget {
    Q_OBJECT

public:
    DayTypeMenu(AppStore &store, std::optional<QString> current, QWidget *parent = nullptr);

    // The day's type as the caller knows it; nothing for a day without one.
    void setCurrent(const std::optional<QString> &current);
    const std::optional<QString> &current() const { return m_current; }
    // The type shown in the chip: the current one, "TBD" when there is none.
    QString currentType() const;

    // Opens or closes the list, as a click on the button does.
    void toggle();
    bool isPickerShown() const;
    // The open list (nullptr while closed): a heading, then one row per day type, a loading
    // indicator while the day options load, or an empty state when the tour has no day
    // types (or they could not be loaded).
    QWidget *picker() const;

    // Sends the day's new type and reloads the day and the day list; a refusal goes to the
    // status bar.
    QCoro::Task<> set(QString name);

    // The list's least width: 200 × textScale rounded, 230 while the text size is unset.
    static int pickerWidth();

    QPushButton *button() const { return m_button; }

private:
    void refresh();
    QWidget *buildPicker();
    void rebuildRows();

    AppStore &m_store;
    std::optional<QString> m_current;
    QPushButton *m_button;
    QHBoxLayout *m_label;
    TypeChip *m_chip = nullptr;
    RBSymbolView *m_chevron;
    QPointer<Popover> m_popover;
    QPointer<QWidget> m_pickerContent;
    QPointer<QVBoxLayout> m_rows;
    bool m_loading = false;
};
