#pragma once

#include "plan/PlanRecords.h"
#include "plan/PlanTourRecords.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class PlanDateField;
class PlanPageFrame;
class QPushButton;
class QVBoxLayout;

// "Tourbook & PDFs": the tour book and the day sheets as PDFs that the service renders. The
// page composes a web path with its query, then saves the answer where the user picks or
// opens it from the downloads folder.
class PlanTourbookPage : public QWidget {
    Q_OBJECT

public:
    explicit PlanTourbookPage(AppStore &store, QWidget *parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> run(bool save);
    QCoro::Task<> openSheet();
    QCoro::Task<> daySheets();

    // The chosen part keys in the order the service lists them.
    QStringList chosenParts() const;
    // "/t/<tour>/tourbook.pdf?…"; none without a selected tour.
    std::optional<QString> pdfPath(const QStringList &parts, bool dl) const;
    QString fileName() const;
    QString sheetPath() const;
    QString sheetName() const;
    QString daySheetsName() const;
    // The audiences "Print for" offers: members that don't run the tour.
    QList<PlanPerson> printable() const;

    std::optional<PlanTourbookOptions> options;
    bool loaded = false;
    QString from, to, target;
    QSet<QString> parts;
    QString sheets = QStringLiteral("all");
    bool busy = false;
    QString sheetDay, sheetFor;

    PlanPageFrame *frame() const { return m_frame; }

signals:
    void loadFinished();

private:
    void rebuild();
    void refreshControls();
    bool refusedDay() const;
    QList<QPointer<PlanDateField>> m_dayFields;
    QWidget *daySheetCard(const PlanTourbookOptions &options, const PlanTour &tour);
    QWidget *tourbookCard(const PlanTourbookOptions &options);
    QWidget *tourbookActions();
    QWidget *daySheetsCard();
    void setBusy(bool value);

    AppStore &m_store;
    PlanPageFrame *m_frame;
    QVBoxLayout *m_column;
    QString m_tourKey;
    QPointer<QPushButton> m_download;
    QPointer<QPushButton> m_open;
    QPointer<QPushButton> m_openSheet;
    QPointer<QPushButton> m_daySheets;
    QPointer<QWidget> m_busyHint;
};
