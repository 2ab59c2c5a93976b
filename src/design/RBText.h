#pragma once

#include <QtCore/QString>

class QFormLayout;
class QLabel;
class QWidget;

// Service and user text shows as typed. Every label is plain unless our code marks it as our
// own rich text (RBAppStyle turns the rest plain when it polishes them, tooltips included), so
// a name holding markup shows its characters and costs no more to lay out than any other text.
//
// - Titles of buttons, check boxes, radio buttons, tabs, group boxes and menu entries read "&"
//   as a mnemonic: a title that holds service or user text goes through literal().
//
//     box->setText(RBText::literal(type.name));          // "Meet & Greet" shows as typed
//
// - A form row whose label holds such text: addFormRow() (a plain label, "&" kept).
// - A label with our own markup (a styled heading, a link of our own): setOwnRichText(), and
//   every service value in it escaped with toHtmlEscaped().
namespace RBText {

// The title as a button or menu shows it: every "&" stands for itself.
QString literal(const QString &title);
// A label as a chart draws it (axis labels, categories, legend entries, which the charts read
// as rich text): markup and "&" show as their characters.
QString chartLabel(const QString &text);

// Adds a form row with a plain label that keeps "&"; the label names the field for screen
// readers (the field itself, or the one control a composite field holds) unless it has a name.
void addFormRow(QFormLayout *form, const QString &label, QWidget *field);
// The plain label of such a row.
QLabel *formLabel(const QString &text);

// Marks a label as holding our own markup and sets it.
void setOwnRichText(QLabel *label, const QString &html);

} // namespace RBText
