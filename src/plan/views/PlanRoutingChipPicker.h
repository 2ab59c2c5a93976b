#pragma once

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class PlanStandIn;
class Popover;
class QPushButton;
class QSpacerItem;
class RBSymbolView;
class TypeChip;

// The day-type cell of a routing row: the day's type as a chip. For editors a click opens a
// list of the tour's day types below the chip; choosing one hands the type to `pick` (the row
// sends it). The chip changes only when the reloaded overview brings the new type.
class PlanTypeChipPicker : public QWidget {
    Q_OBJECT

public:
    PlanTypeChipPicker(const std::optional<QString> &current, const QStringList &types, bool canEdit, bool busy,
                       std::function<void(const QString &)> pick, QWidget *parent = nullptr);

    void setBusy(bool busy);
    // The key the chip shows: the current type, "TBD" without one.
    QString shownType() const;
    bool isOpen() const;
    // The open list (null while closed).
    QWidget *list() const;
    // Opens the list, as a click does (nothing while busy or read-only).
    void open();
    // The button of an editor's chip; null when read-only. Until the button is first used, a
    // stand-in draws it: asking for it (or for the chip) makes it.
    QPushButton *button() const;
    TypeChip *chip() const;
    // Whether the chevron is drawn now (pointer over the chip, or the list open).
    bool chevronShown() const;
    // The chevron, made the first time it is drawn (null before).
    RBSymbolView *chevron() const { return m_chevron; }

    // The list's least width: 170 × textScale, 195 while unset.
    static int listWidth();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshChevron();
    QPushButton *makeButton();

    std::optional<QString> m_current;
    QStringList m_types;
    bool m_canEdit;
    std::function<void(const QString &)> m_pick;
    bool m_hover = false;
    bool m_busy = false;
    TypeChip *m_chip = nullptr;
    PlanStandIn *m_standIn = nullptr; // the button's, until it is made
    QPushButton *m_button = nullptr;
    RBSymbolView *m_chevron = nullptr;
    QSpacerItem *m_chevronPlace = nullptr; // the chevron's place until it is made
    QPointer<Popover> m_popover;
    QPointer<QWidget> m_list;
};
