#pragma once

#include "design/RBFirstShow.h"
#include "plan/PlanNewTour.h"
#include "plan/views/PlanDateField.h"
#include "plan/views/PlanSuggestions.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class QLabel;
class QLineEdit;
class RBInlineMessage;
class SheetFrame;

// "New tour": artist, name, first and last day and time zone of a tour to create. It asks the
// service first whether the user may create tours here (and which artists the company
// knows); after the create, the new tour opens on its routing page. The shell hosts it and
// closes it when AppStore::showNewTour clears.
class NewTourSheet : public RBFirstShow<QWidget> {
    Q_OBJECT

public:
    explicit NewTourSheet(AppStore &store, QWidget *parent = nullptr);

    QCoro::Task<> loadOptions();
    QCoro::Task<> create();

    bool isLoaded() const { return m_loaded; }
    bool isBusy() const { return m_busy; }
    const std::optional<PlanNewTourOptions> &options() const { return m_options; }
    QString start() const { return m_start; }
    QString end() const { return m_end; }
    QString timeZone() const { return m_tz; }
    void setStart(const QString &day);
    void setEnd(const QString &day);
    void setTimeZone(const QString &tz);

    SheetFrame *frame() const { return m_frame; }
    QLineEdit *artistField() const { return m_artist; }
    QLineEdit *nameField() const { return m_name; }
    PlanDateField *startField() const { return m_startField; }
    PlanDateField *endField() const { return m_endField; }
    QLineEdit *tzQueryField() const { return m_tzQuery; }
    QLabel *tzValue() const { return m_tzValue; }
    QLabel *countLine() const { return m_count; }
    RBInlineMessage *longWarning() const { return m_warning; }
    RBInlineMessage *orderWarning() const { return m_order; }
    RBInlineMessage *refusal() const { return m_refusal; }
    PlanSuggestions *artistSuggestions() const { return m_artistHits; }
    PlanSuggestions *tzSuggestions() const { return m_tzHits; }

signals:
    void optionsLoaded();

protected:
    void firstShown() override { loadOptions(); }

private:
    void refresh();

    AppStore &m_store;
    std::optional<PlanNewTourOptions> m_options;
    QString m_start;
    QString m_end;
    QString m_tz;
    bool m_busy = false;
    bool m_loaded = false;

    SheetFrame *m_frame;
    QWidget *m_form;
    QLineEdit *m_artist;
    PlanSuggestions *m_artistHits;
    QLineEdit *m_name;
    PlanDateField *m_startField;
    PlanDateField *m_endField;
    QLabel *m_count;
    RBInlineMessage *m_warning;
    RBInlineMessage *m_order;
    QLabel *m_tzValue;
    QLineEdit *m_tzQuery;
    PlanSuggestions *m_tzHits;
    RBInlineMessage *m_refusal = nullptr;
};
