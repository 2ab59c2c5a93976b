#pragma once

#include "comms/CommsMessages.h"
#include "core/Answers.h"
#include "core/OffScreen.h"

#include <QtCore/QObject>

#include <QCoroTask>

class AppStore;

// The messages section of the selected tour: the page (received, sent, reach, audience
// choices), the list's selection, the unsent message and the confirmation of the last send.
class CommsMessagesModel : public QObject {
    Q_OBJECT

public:
    static CommsMessagesModel &shared();

    const std::optional<CommsMessages> &data() const { return m_data; }
    bool loaded() const { return m_loaded; }
    const std::optional<QString> &selection() const { return m_selection; }
    void setSelection(const std::optional<QString> &selection);
    const std::optional<QString> &toast() const { return m_toast; }
    void setToast(const std::optional<QString> &toast);
    const QString &draftTitle() const { return m_draftTitle; }
    const QString &draftBody() const { return m_draftBody; }
    const QStringList &audience() const { return m_audience; }
    void setDraftTitle(const QString &text);
    void setDraftBody(const QString &text);
    void setAudience(const QStringList &keys);
    const std::optional<QString> &tourID() const { return m_tourID; }

    std::optional<CommsItem> received(const QString &id) const;
    std::optional<QString> statsLine() const;

    QCoro::Task<> load(AppStore &store);
    // Nothing on success (or without a tour), else the error's text.
    QCoro::Task<std::optional<QString>> send(AppStore &store);

    void reset();
    // At a quiet point where no screen shows the messages (OffScreen): the page goes, to be read
    // back from the kept copy by the next load; the unsent message, its audience and the
    // selection stay.
    void letGo();

signals:
    void changed();
    void selectionChanged();
    void draftChanged();

private:
    CommsMessagesModel() = default;
    // Puts a page on screen (the service's answer or the kept copy).
    void show(CommsMessages page);

    std::optional<CommsMessages> m_data;
    bool m_loaded = false;
    // The page's reads: the screen's own and a refresh can be out at once; only the last one
    // asked is applied.
    AnswerGate m_pageGate;
    std::optional<QString> m_selection;
    std::optional<QString> m_toast;
    QString m_draftTitle;
    QString m_draftBody;
    QStringList m_audience;
    std::optional<QString> m_tourID;
    OffScreen::Held m_held; // the page of m_tourID against its copy on disk
};
