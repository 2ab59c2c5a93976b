#pragma once

#include "advance/AdvanceSheetData.h"

#include <QtCore/QObject>

class AdvanceModel;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// One field of a section card: its label in the left column and, in the right, the input by
// the field's kind (the show begin worked out for "auto", a narrow time field, a growing text
// for "long", else one line) with the day sheet's value offered under an empty field. Edits go
// into the model's draft; a changed draft is shown without disturbing what is being typed. A row
// follows the model by itself unless `follow` is false: the sheet pane calls refresh() then,
// before it orders the Tab stops, so that a hint button made then is put in its place.
class AdvanceFieldRow : public QObject {
    Q_OBJECT

public:
    AdvanceFieldRow(AdvanceModel &model, const AdvanceField &field, QGridLayout *grid, int row, QObject *parent,
                    bool follow = true);

    void refresh();
    const AdvanceField &field() const { return m_field; }
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *textEdit() const { return m_text; }
    QLabel *autoValue() const { return m_auto; }
    // The button offering the day sheet's value; none before an empty field first offers one.
    QPushButton *hintButton() const { return m_hint; }

private:
    void write(const QString &text);
    void fitText();
    void makeHint();

    AdvanceModel &m_model;
    AdvanceField m_field;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_auto = nullptr;
    QPushButton *m_hint = nullptr;
    QVBoxLayout *m_column = nullptr;
};
