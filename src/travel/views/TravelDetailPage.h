#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QPushButton;
class QVBoxLayout;

// The frame of every travel detail page: Edit (Ctrl+E) and Delete in a toolbar row while the
// item may be changed, a scrolling readable column with the page header, and the content the
// page adds. Delete asks its question first and then removes the item through the model.
class TravelDetailPage : public QWidget {
    Q_OBJECT

public:
    TravelDetailPage(AppStore &store, const QString &title, const std::optional<QString> &subtitle, bool canEdit,
                     const std::optional<QString> &deletePath, const QString &deleteQuestion, std::function<void()> onEdit,
                     QWidget *parent = nullptr);

    // Adds a block under the header (none is skipped).
    void add(QWidget *block);
    QString title() const { return m_title; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }

private:
    void confirmDelete();

    AppStore &m_store;
    QString m_title;
    std::optional<QString> m_deletePath;
    QString m_deleteQuestion;
    QVBoxLayout *m_column;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
};
