#pragma once

#include "company/CompanyRecords.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <QtWidgets/QMessageBox>

#include <QCoroTask>

#include <optional>

class AppStore;
class CompanyColorButton;
class CompanyDayTypesPane;
class QLabel;
class QLineEdit;

class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class RBInlineMessage;

// One day type: its colour and name to change, how many days use it, "Save" while something
// differs from the stored type, and delete after a question. Writes answer with the whole list.
class CompanyDayTypeRow : public QWidget {
    Q_OBJECT

public:
    CompanyDayTypeRow(AppStore &store, const CompanyDayType &type, CompanyDayTypesPane *pane, QWidget *parent = nullptr);

    const CompanyDayType &type() const { return m_type; }
    // A changed type shows its stored values again (the list was replaced).
    void setType(const CompanyDayType &type);
    bool changed() const;
    QString usedText() const;

    void save();
    QCoro::Task<> call(QString method, std::optional<QJsonObject> body);
    void askDelete();

    QLineEdit *nameField() const { return m_name; }
    CompanyColorButton *colorButton() const { return m_color; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *deleteButton() const { return m_delete; }
    QMessageBox *question() const { return m_question; }
    void setColorForTesting(const QColor &color);

private:
    void fill();
    void refresh();

    AppStore &m_store;
    CompanyDayType m_type;
    QPointer<CompanyDayTypesPane> m_pane;
    bool m_ready = false;
    CompanyColorButton *m_color;
    QLineEdit *m_name;
    QLabel *m_used;
    QPushButton *m_save;
    QPushButton *m_delete;
    QPointer<QMessageBox> m_question;
};

// The day-types section: the company's own labels for tour days, with colour, name, use and
// delete per type, and a form for a new one. The list comes from the model and is replaced
// whole by the answer of every write.
class CompanyDayTypesPane : public QWidget {
    Q_OBJECT

public:
    explicit CompanyDayTypesPane(AppStore &store, QWidget *parent = nullptr);

    bool canAdd() const;
    QCoro::Task<> add();
    void setError(std::optional<QString> error);
    const std::optional<QString> &error() const { return m_error; }

    QWidget *loading() const { return m_loading; }
    QWidget *current() const;
    QLineEdit *newNameField() const { return m_newName; }
    CompanyColorButton *newColorButton() const { return m_newColor; }
    QPushButton *addButton() const { return m_add; }
    RBInlineMessage *errorLine() const { return m_errorLine; }
    QList<CompanyDayTypeRow *> rows() const;
    QWidget *emptyLine() const { return m_emptyLine; }

private:
    void refresh();

    AppStore &m_store;
    std::optional<QString> m_error;
    QStackedWidget *m_stack;
    QWidget *m_loading;
    QWidget *m_form;
    RBInlineMessage *m_errorLine;
    QVBoxLayout *m_rows;
    QWidget *m_emptyLine;
    QHash<QString, CompanyDayTypeRow *> m_rowById;
    QLineEdit *m_newName;
    CompanyColorButton *m_newColor;
    QPushButton *m_add;
};
