#pragma once

#include <QtCore/QString>

#include <functional>

class QMessageBox;
class QWidget;

// The confirmation of a destructive step of the company screens: a title, an optional message,
// the destructive action and "Cancel". Only the action runs `onAction`; the box closes either
// way. Returns the box (it deletes itself when closed).
QMessageBox *companyAsk(QWidget *parent, const QString &title, const QString &message, const QString &action,
                        std::function<void()> onAction);
