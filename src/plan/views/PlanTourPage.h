#pragma once

#include "core/TourScope.h"
#include "plan/PlanRecords.h"
#include "plan/PlanTourRecords.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include "plan/views/PlanArchivedSheet.h"

#include <QCoroTask>

#include <optional>

class AppStore;
class PlanArchivedSheet;
class PlanDateField;
class RBErrorLine;
class PlanPageFrame;
class PlanSavedLabel;
class PlanSuggestions;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QVBoxLayout;
class RBFlowLayout;
class RBInlineMessage;
class RBTextEditor;

// The read-only grid of labelled values; a row without a value is left out.
class PlanInfoGrid : public QWidget {
    Q_OBJECT

public:
    explicit PlanInfoGrid(const QList<QPair<QString, std::optional<QString>>> &rows, QWidget *parent = nullptr);
};

// "Tour & settings": the tour's details (a form for tour admins, a grid for everyone else),
// the settings for the whole tour, and archiving. The tour comes from the plan overview; the
// page's own read is the tour's settings.
class PlanTourPage : public QWidget {
    Q_OBJECT

public:
    explicit PlanTourPage(AppStore &store, QWidget *parent = nullptr);

    bool isAdmin() const;
    // The artist names offered under the artist field.
    QStringList artistHits() const;
    bool canSaveDetails() const;

    // Typed input that differs from the tour and its settings; saving it answers whether all
    // of it was saved.
    bool hasUnsavedChanges() const;
    QCoro::Task<bool> saveUnsaved();

    QCoro::Task<> saveDetails();
    QCoro::Task<> loadSettings();
    QCoro::Task<> saveSettings();
    QCoro::Task<> archive(TourScope scope, bool on);

    // Shows the archive confirmation / the sheet of archived tours.
    void askArchive();
    void showArchived();

    // State, for the cards and for tests.
    QString artist, name, start, end;
    QSet<QString> extra;
    std::optional<PlanSettings> settings;
    QString currency = QStringLiteral("EUR");
    bool fx = false;
    QString sheetText;
    bool busy = false;
    std::optional<QString> error;
    std::optional<QString> saved;
    std::optional<QString> settingsError;
    bool settingsSaved = false;
    // The settings could not be read: the card shows why, with "Try again", and offers no
    // Save that would overwrite the tour's settings with defaults.
    std::optional<QString> settingsLoadError;

    PlanPageFrame *frame() const { return m_frame; }
    QMessageBox *archiveConfirmation() const { return m_confirm; }
    PlanArchivedSheet *archivedSheet() const { return m_archived; }

signals:
    void settingsLoaded();

private:
    // The plan overview while it is the bound tour's; none before it arrived.
    const PlanOverview *shownOverview() const;
    bool detailsChanged() const;
    bool settingsChanged() const;
    bool fill();
    void rebuild();
    // The settings card alone, drawn again from the settings of now; the rest of the page (and
    // what is typed there) stays. False when the page shows no settings card to redraw.
    bool rebuildSettings();
    void refreshControls();
    void refreshSuggestions();
    QWidget *detailsCard(const PlanTour &tour);
    QWidget *detailsForm(const PlanTour &tour);
    QWidget *extraArtists(const PlanTour &tour);
    QWidget *settingsCard();
    // Why the settings are not there, as the card says it when their read fails.
    static QString notLoadedReason();
    QWidget *archiveCard(const PlanTour &tour);
    void setBusy(bool value);
    // Sends one of the page's writes to its tour, busy meanwhile. True when it was written and
    // the page still shows that tour; otherwise the failure is in `errorLine` and the page is
    // no longer busy (or gone: the caller then touches nothing of it).
    QCoro::Task<bool> send(TourScope scope, QString rest, QString method, QJsonObject body,
                           std::optional<QString> PlanTourPage::*errorLine);
    // Another tour was chosen: everything shown or typed for the old one goes.
    void followTour();

    AppStore &m_store;
    // The tour the fields and settings belong to; writes go there or nowhere.
    TourScope m_scope;
    PlanPageFrame *m_frame;
    QVBoxLayout *m_column;
    std::optional<QString> m_loadedFor;
    std::optional<PlanTour> m_shownTour; // the tour the cards were built for
    bool m_shownLoading = false;
    bool m_built = false;
    // The service was out of reach as the settings' first read began: the card says at once that
    // they are not loaded (as it would a moment later, when the read fails) instead of showing
    // the loading figure first; the read still goes out, and what it brings replaces the card.
    bool m_failedAhead = false;

    QPointer<QLineEdit> m_artistField;
    QList<QPointer<PlanDateField>> m_dayFields;
    QPointer<PlanSuggestions> m_hits;
    QPointer<RBInlineMessage> m_dateWarning;
    QPointer<RBErrorLine> m_errorLine;
    QPointer<PlanSavedLabel> m_savedLabel;
    QPointer<QPushButton> m_saveDetails;
    QPointer<RBErrorLine> m_settingsErrorLine;
    QPointer<PlanSavedLabel> m_settingsSavedLabel;
    QPointer<QPushButton> m_saveSettings;
    // Holds the settings card's content inside its card.
    QPointer<QWidget> m_settingsHolder;
    QPointer<QCheckBox> m_fxSwitch;
    QPointer<QComboBox> m_currencyChoice;
    QPointer<RBTextEditor> m_sheetTextEditor;
    QPointer<QWidget> m_archiveActions;
    QPointer<QMessageBox> m_confirm;
    QPointer<PlanArchivedSheet> m_archived;
};
