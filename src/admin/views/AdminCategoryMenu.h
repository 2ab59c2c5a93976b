#pragma once

#include <QtWidgets/QToolButton>

class QLineEdit;

// The chooser beside a category field: the known category names, shown translated; choosing
// one puts the untranslated name into the field, which stays free text.
class AdminCategoryMenu : public QToolButton {
    Q_OBJECT

public:
    AdminCategoryMenu(const QStringList &categories, QLineEdit *category, QWidget *parent = nullptr);
};
