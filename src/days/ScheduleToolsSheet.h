#pragma once

#include "design/RBFirstShow.h"
#include "core/DaySummary.h"
#include "core/ScheduleTemplate.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class RBInlineMessage;
class SheetFrame;

// "Templates & copy days": copies schedule items onto days of the tour, from a saved template
// or from another day's schedule, adding to or replacing their schedules; saves the selected
// day's schedule as a template and deletes templates. The service does the copying and says
// how many items it wrote on how many days.
//
// A day chosen as the source is never one of its own targets: choosing a day as the source
// takes it out of the targets.
class ScheduleToolsSheet : public RBFirstShow<QDialog> {
    Q_OBJECT

public:
    explicit ScheduleToolsSheet(AppStore &store, QWidget *parent = nullptr);

    const QString &source() const { return m_source; }
    // "", "tpl:" + template id or "day:" + date.
    void setSource(const QString &source);
    const QSet<QString> &targets() const { return m_targets; }
    void setTarget(const QString &date, bool on);
    bool replaceMode() const { return m_replace; }
    const std::optional<QString> &doneMessage() const { return m_done; }
    bool isStarted() const { return m_startedDone; }

    // The apply body: source, targets in ascending order, mode.
    QJsonObject applyPayload() const;
    void selectAllShowDays();
    void selectNone();

    QCoro::Task<> apply();
    QCoro::Task<> saveTemplate();
    QCoro::Task<> deleteTemplate(QString templateID);

    // The message of an apply that wrote `items` on `days`, translated and filled.
    static QString doneText(int items, int days);
    QString dayLabel(const DaySummary &day) const;
    static QString templateLabel(const ScheduleTemplate &tpl);
    static QString dateText(const QString &date);

    static constexpr int closePauseMs = 700;

    SheetFrame *frame() const { return m_frame; }
    QComboBox *sourcePicker() const { return m_sourcePicker; }
    QCheckBox *targetBox(const QString &date) const;
    QPushButton *deleteTemplateButton() const { return m_deleteTemplate; }
    QWidget *preview() const { return m_preview; }
    QRadioButton *addChoice() const { return m_add; }
    QRadioButton *replaceChoice() const { return m_replaceChoice; }
    QLineEdit *templateNameField() const { return m_tplName; }
    QPushButton *saveTemplateButton() const { return m_saveTemplate; }
    RBInlineMessage *doneLine() const { return m_doneLine; }

signals:
    void started();

protected:
    void firstShown() override { start(); }

private:
    QCoro::Task<> start();
    void rebuildSources();
    void rebuildTargets();
    void refresh();
    std::optional<ScheduleTemplate> chosenTemplate() const;
    void setBusy(bool busy);

    AppStore &m_store;
    QString m_source;
    QSet<QString> m_targets;
    bool m_replace = false;
    bool m_busy = false;
    bool m_startedDone = false;
    std::optional<QString> m_done;

    SheetFrame *m_frame;
    QComboBox *m_sourcePicker;
    QWidget *m_preview;
    QVBoxLayout *m_previewLines;
    QPushButton *m_deleteTemplate;
    QPushButton *m_allShows;
    QPushButton *m_none;
    QWidget *m_targetGrid;
    QGridLayout *m_targetLayout;
    QHash<QString, QCheckBox *> m_targetBoxes;
    QRadioButton *m_add;
    QRadioButton *m_replaceChoice;
    QLineEdit *m_tplName;
    QPushButton *m_saveTemplate;
    RBInlineMessage *m_doneLine;
};
