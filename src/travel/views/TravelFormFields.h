#pragma once

#include <QtCore/QString>

#include <functional>

class QGroupBox;
class QLineEdit;
class QWidget;
class RBDateField;

// The fields the travel editors' forms are made of; each writes what the user types back
// through the function it is given, so the editor's draft is always current.
namespace TravelForm {

// A width that grows with the text size, never below nine tenths of the base.
int scaledWidth(int base);
QLineEdit *field(const QString &text, const QString &prompt, std::function<void(const QString &)> write);
// A caption above a field.
QWidget *labelled(const QString &label, QWidget *field);
// A titled group of rows (a vertical layout inside).
QGroupBox *section(const QString &title);
// A day over a "yyyy-MM-dd" text: an empty or unreadable text shows today and stays as it is
// until a day is picked; the picked day replaces the whole text. Days are UTC days, so the
// computer's time zone never moves them.
RBDateField *dayField(const QString &iso, std::function<void(const QString &)> write);
// The borderless "Remove" button of a row, in the danger colour.
QWidget *removeButton(const QString &symbol, std::function<void()> remove);
// A caption-sized hint in the secondary colour, wrapping.
QWidget *hint(const QString &text);

} // namespace TravelForm
