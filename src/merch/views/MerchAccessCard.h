#pragma once

#include "merch/MerchAccess.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>

class AppStore;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class RBProgressSpinner;

// One member on the merch access page: who it is, its access state, and the actions that fit
// that state (allow or remove merch, a one-click preset, role, rights and artists). Each action
// sends one request; the service answers with the whole page, which goes to `onChange`; the
// text of a failure goes to `onError`. The card keeps only what the user is choosing and a busy
// flag.
class MerchAccessCard : public QWidget {
    Q_OBJECT

public:
    // What the card reports: the page the service answered with, or nothing when the write went
    // through but its answer could not be read.
    using Changed = std::function<void(std::optional<MerchAccessResponse>)>;
    using Failed = std::function<void(const QString &)>;

    // What the user has chosen on the card and not saved yet.
    struct Editing {
        QString preset;
        MerchFlags flags;
        bool some = false;
        QSet<QString> artists;
        bool shared = true;
        bool open = false; // the rights are unfolded
    };

    // `tourBase` is the merch base path of the tour the page shows; every write goes there.
    // `editing` carries the unsaved choices of the card this one replaces (the same member,
    // whose name, group or role changed).
    MerchAccessCard(AppStore &store, QString tourBase, MerchAccessMember member, const MerchAccessResponse &data,
                    Changed onChange, Failed onError, QWidget *parent = nullptr,
                    std::optional<Editing> editing = std::nullopt);

    Editing editing() const;

    const MerchAccessMember &member() const { return m_member; }
    bool busy() const { return m_busy; }

    // The editing state, as the controls show it.
    const QString &preset() const { return m_preset; }
    const MerchFlags &flags() const { return m_flags; }
    void choosePreset(const QString &key);

    // The member's group and role joined by " · ".
    static QString subtitle(const MerchAccessMember &member);
    // The badge text and tone of a member's state.
    static std::pair<QString, int> badge(const MerchAccessMember &member, const MerchAccessResponse &data);
    // The body "Save" sends for the current choices.
    QJsonObject saveBody() const;

    QCoro::Task<> setUse(bool on);
    QCoro::Task<> quick(QString key);
    QCoro::Task<> save();

private:
    QCoro::Task<> run(QString path, QString method, QJsonObject body);
    void setBusy(bool busy);
    QWidget *buildRights();
    // The switches and the role picker as the editing state has them.
    void showSwitches();

    AppStore &m_store;
    QString m_base;
    MerchAccessMember m_member;
    QList<MerchPreset> m_presets;
    QMap<QString, MerchFlags> m_presetFlags;
    QList<MerchArtist> m_tourArtists;
    Changed m_onChange;
    Failed m_onError;

    QString m_preset;
    MerchFlags m_flags;
    bool m_some = false;
    QSet<QString> m_artists;
    bool m_shared = true;
    bool m_busy = false;

    RBProgressSpinner *m_spinner = nullptr;
    QList<QPushButton *> m_actions;
    QList<QRadioButton *> m_presetChoices;
    QList<QCheckBox *> m_switches;
    QToolButton *m_disclosure = nullptr;
};
