#pragma once

#include <QtWidgets/QScrollArea>

#include <optional>

class QVBoxLayout;

// The scrolling page of the company and console panes: a readable column, centred, on the
// canvas colour.
class AccountPage : public QScrollArea {
    Q_OBJECT

public:
    explicit AccountPage(std::optional<int> maxWidth = std::nullopt, QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    QVBoxLayout *column() const { return m_column; }

private:
    QVBoxLayout *m_column;
};
