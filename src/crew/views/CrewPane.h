#pragma once

#include <QtWidgets/QWidget>

class QVBoxLayout;

// The page frame of the crew detail column: a scrolling column of readable width on the
// canvas, 16 between blocks, 24 around.
class CrewPane : public QWidget {
    Q_OBJECT
public:
    explicit CrewPane(QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }
    void add(QWidget *block);

private:
    QVBoxLayout *m_column;
};
