#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QPushButton;
class RBIconLabel;
class RBProgressSpinner;

// The bar at the bottom of a settings or edit page: a status line (the error in the danger
// tone, else a non-empty info in the accent tone), a spinner while busy, and the primary
// button with the caller's title (usually the translated "Save"), also pressed by the Save
// shortcut (Ctrl+S). The button and its shortcut do nothing while busy or while the caller
// says there is nothing to save. The caller owns busy, error and info and sets them around
// its save.
class RBSaveBar : public QWidget
{
    Q_OBJECT
public:
    RBSaveBar(const QString &title, std::function<void()> action, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setBusy(bool busy);
    void setError(std::optional<QString> error);
    void setInfo(std::optional<QString> info);
    void setCanSave(bool canSave);

    bool isBusy() const { return m_busy; }
    QPushButton *button() const { return m_button; }
    RBIconLabel *status() const { return m_status; }
    RBProgressSpinner *spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void applyLook();

    QString m_title;
    bool m_busy = false;
    bool m_canSave = true;
    std::optional<QString> m_error;
    std::optional<QString> m_info;
    std::function<void()> m_action;
    RBIconLabel *m_status;
    RBProgressSpinner *m_spinner;
    QPushButton *m_button;
};
