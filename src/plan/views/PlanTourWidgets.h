#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLayout;
class QPushButton;

// Small pieces the tour, tour book and designer pages build their cards from.
namespace PlanTourWidgets {

enum class Look { Primary, Secondary, Borderless };

// A button with a translated title, an optional symbol and one of the shared looks.
QPushButton *button(const QString &title, const QString &icon, Look look);
// A column without margins, `spacing` between its children.
QWidget *column(int spacing);
// A heading in the headline font.
QLabel *heading(const QString &text);
// A label in the secondary colour.
QLabel *secondary(const QString &text, bool wrap = false);
// Deletes every item of a layout, nested layouts and widgets included.
void clear(QLayout *layout);
// A pop-up choice whose entries show `texts` and stand for `values`; the entry of `current`
// is selected, none when no value matches. `picked` gets the value the user chose.
QComboBox *choice(const QStringList &texts, const QStringList &values, const QString &current,
                  std::function<void(const QString &)> picked);
// A labelled control: the label above, the control under it.
QWidget *labelled(const QString &label, QWidget *control);
// A horizontal row of widgets at their natural size, then a stretch.
QWidget *row(std::initializer_list<QWidget *> widgets, int spacing = 8);

} // namespace PlanTourWidgets
