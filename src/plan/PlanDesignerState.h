#pragma once

#include "core/AppStore.h"
#include "plan/PlanSheetRecords.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtGui/QColor>

#include <QCoroTask>

#include <optional>

class AppStore;
class QTimer;

// One editable row of the door codes; the id only tells the rows apart while they are edited.
struct PlanDoorDraft {
    QUuid id = QUuid::createUuid();
    QString label;
    QString code;

    bool operator==(const PlanDoorDraft &) const = default;
};

// The state of the day-sheet designer page, shared by all of its cards: the chosen day, the
// designer state of that day as the service last answered it, the form values the cards
// edit, and the one write road every card sends its changes through. It lives as long as the
// page; the widgets only draw it.
//
// Every answer of the service replaces `sheet` whole. Answers for a tour or a day that is no
// longer chosen, or of an earlier session, are dropped: one tour's designer state is never
// shown or sent for another.
class PlanDesignerState : public QObject {
    Q_OBJECT

public:
    // The form groups that a write refills; typed, unsaved input of another group stays.
    enum class Group { Day, Wifi, Doors, Tour };

    explicit PlanDesignerState(AppStore &store, QObject *parent = nullptr);
    ~PlanDesignerState() override;

    AppStore &store() const { return *m_store; }

    // --- Page state -------------------------------------------------------------------------
    QString date;
    QString printFor; // empty: everyone; else a member's id
    std::optional<PlanSheet> sheet;
    bool busy = false;
    std::optional<QString> error;
    std::optional<QString> saved;
    std::optional<PlanSheetPreset> confirmPreset;
    bool scopeOrg = false;
    QString hex;
    bool loaded = false;
    // Form values.
    QString freeText;
    QString dayCurrency;
    QString ssid;
    QString wifiPass;
    QString wifiSec = QStringLiteral("wpa");
    bool wifiHidden = false;
    QList<PlanDoorDraft> doors;
    bool fx = false;
    QString homeCurrency = QStringLiteral("EUR");
    QString tourText;

    // The user typed into a group's fields since they were last filled.
    void markEdited(Group group);
    bool edited(Group group) const { return m_edited.contains(group); }

    // Chooses the day: the chosen one while it lies in the tour, else the store's selected
    // date when it does, else today when it does, else the tour's first day.
    void pickDay();
    // Follows the plan overview: picks the day again and loads when the day or the tour changed.
    void follow();
    void setDate(const QString &day);
    QCoro::Task<> load();
    // The write road of every card: POST …/sheet/<day>/<section> with `body`; the answer
    // replaces the sheet, and a per-day write (or a template) refills the form values.
    QCoro::Task<> post(QString section, QJsonObject body, std::optional<QString> message, bool perDay);
    // Puts an answer in place; `fields` refills the form values (`writer` is the group whose
    // own write it answers, refilled even when edited).
    void take(const PlanSheet &answer, bool fields, std::optional<Group> writer = std::nullopt);
    // Downloads the chosen day's PDF into the downloads folder and opens it.
    QCoro::Task<> preview();
    QString previewPath() const;
    QString previewName() const;

    // The whole design with `change` on top; none without a sheet or a style.
    static std::optional<QJsonObject> designBody(const PlanSheet &sheet, const QJsonObject &change);
    void design(const QJsonObject &change);

    // The whole block layout after at most one change; none for a move past either end.
    struct LayoutChange {
        std::optional<std::pair<QString, bool>> toggle;
        std::optional<std::pair<QString, QString>> kind;
        std::optional<std::pair<int, int>> move; // position, step (-1 up, +1 down)
    };
    static std::optional<QJsonObject> layoutBody(const QList<PlanWidget> &widgets, const LayoutChange &change,
                                                 bool scopeOrg);
    void layout(const LayoutChange &change);

    // What a request was asked for: the tour, the day and the session. Its answer is taken only
    // while they are still the chosen ones.
    struct Bound {
        QString tour, day;
        quint64 session = 0;
    };
    Bound bound() const;
    bool isStill(const Bound &bound) const { return stillFor(bound.tour, bound.day, bound.session); }

    // Sends a section in a task of its own (the cards' buttons).
    void send(const QString &section, const QJsonObject &body, const std::optional<QString> &message, bool perDay);

    // Shows a confirmation for a while; a new one starts a full wait again.
    void showSaved(const std::optional<QString> &text);

    // How long a confirmation stays; tests shorten it.
    static void setSavedDelayForTesting(int ms);
    static int savedDelay();
    bool savedTimerActive() const;

signals:
    void sheetChanged();  // a new designer state: the cards redraw
    void formChanged();   // the form values were refilled
    void statusChanged(); // busy, error, saved or the chosen day
    void confirmRequested(); // a template waits for confirmation

private:
    void fillGroup(Group group, const PlanSheet &answer);
    static std::optional<Group> groupOf(const QString &section);
    bool stillFor(const QString &tour, const QString &day, quint64 session) const;

    QPointer<AppStore> m_store;
    QSet<Group> m_edited;
    QString m_tourFor;   // the tour the chosen day and sheet belong to
    QTimer *m_savedTimer;
};

// A colour from six hexadecimal digits, with or without one leading "#" and surrounding
// spaces or tabs; none for anything else.
std::optional<QColor> planHex(const QString &text);
