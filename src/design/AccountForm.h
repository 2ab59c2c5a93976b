#pragma once

#include <QtWidgets/QScrollArea>

class QFormLayout;
class QLabel;
class QVBoxLayout;

// One group of a settings form: an optional header above a card of labelled rows and an
// optional footer below it.
class AccountFormSection : public QWidget {
    Q_OBJECT

public:
    explicit AccountFormSection(const QString &header = {}, const QString &footer = {}, QWidget *parent = nullptr);

    QFormLayout *rows() const { return m_rows; }
    // Spaces and aligns `rows` as a section's own rows: a form of rows inside one of them
    // lines up with its neighbours. A field too wide to stand beside its label goes below it.
    static void arrangeRows(QFormLayout *rows);
    void addRow(const QString &label, QWidget *field);
    void addRow(QWidget *label, QWidget *field);
    void addRow(QWidget *wide);
    // A block below the form's rows, as wide as the card: for texts that wrap and messages,
    // which the form's own rows would hold to one line's height when space is short.
    void addBlock(QWidget *block);
    void setHeader(const QString &text);
    void setFooter(const QString &text);
    QLabel *header() const { return m_header; }
    QLabel *footer() const { return m_footer; }
    // The footer is a widget of the caller's (a label with a symbol, say).
    void setFooterWidget(QWidget *widget);

private:
    QLabel *m_header;
    QFormLayout *m_rows;
    QVBoxLayout *m_card;
    QLabel *m_footer;
    QVBoxLayout *m_column;
};

// The grouped form of the settings tabs: sections stacked in a scrolling column.
class AccountForm : public QScrollArea {
    Q_OBJECT

public:
    explicit AccountForm(QWidget *parent = nullptr);

    AccountFormSection *addSection(const QString &header = {}, const QString &footer = {});
    void addWidget(QWidget *widget);
    QVBoxLayout *column() const { return m_column; }

private:
    QVBoxLayout *m_column;
};
