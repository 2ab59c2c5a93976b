#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;

// The line above a notification's title: kind badge, kind in capitals, and the date.
class CommsDetailKicker : public QWidget {
    Q_OBJECT

public:
    CommsDetailKicker(const QString &kind, const std::optional<QString> &created, QWidget *parent = nullptr);
    QLabel *kindLabel() const { return m_kind; }
    QLabel *dateLabel() const { return m_date; }

private:
    QLabel *m_kind;
    QLabel *m_date = nullptr;
};
