#pragma once

#include <QtCore/QDate>
#include <optional>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QToolButton;

// A day field bound to a day text "yyyy-MM-dd". It shows the day the first ten characters give,
// else today, in the one form of the interface language ("11/12/2026", in German "11.12.2026"), and
// reports every day the user picks as a day text. A typed day is taken whole when the typing
// ends (Return, leaving the field): text that is no day of the calendar is refused in the
// field, with the form it expects, and nothing is reported; a refused field keeps its text so
// that the user can mend it. The calendar button picks a day with the mouse. It works in UTC so
// the day never shifts. A title, when given, stands above the field; in a form row the row's
// label names it instead.
class PlanDateField : public QWidget {
    Q_OBJECT

public:
    explicit PlanDateField(const QString &title = QString(), const QString &iso = QString(), QWidget *parent = nullptr);
    // Shows the day without reporting it back (a refused text gives way to it).
    void setIso(const QString &iso);
    // The last day taken.
    QString iso() const;
    // The typed text is no day: forms send nothing while a field refuses.
    bool isRefused() const { return m_refused; }
    QLineEdit *editor() const { return m_edit; }
    QToolButton *calendarButton() const { return m_pick; }
    QLabel *refusal() const { return m_refusal; }
    // The calendar of the button's menu; none before the menu first opened.
    QCalendarWidget *calendar() const { return m_calendar; }

    // The form a day is shown and typed in, in the interface language.
    static QString displayFormat();
    // The day a typed text names whole, in the shown form or as "yyyy-MM-dd"; none otherwise.
    static std::optional<QDate> read(const QString &text);

signals:
    void isoChanged(const QString &iso);
    void refusedChanged(bool refused);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void take();
    void pick(const QDate &day);
    void setRefused(bool refused);
    void showDay();

    QString m_title;
    QLineEdit *m_edit;
    QToolButton *m_pick;
    QLabel *m_refusal;
    QCalendarWidget *m_calendar = nullptr;
    QDate m_day;
    bool m_refused = false;
};
