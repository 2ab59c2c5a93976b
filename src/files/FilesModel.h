#pragma once

#include "core/Answers.h"
#include "core/OffScreen.h"
#include "files/FilesRecords.h"
#include "design/PlanUpload.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <QCoroTask>

#include <optional>

class AppStore;

// The files of the selected tour and the state of the files screens: the listing, the selected
// file, the search, the files waiting to be uploaded with their day, and the upload's progress
// and error. The files columns and the day sheet share it.
class FilesModel : public QObject {
    Q_OBJECT

public:
    static FilesModel &shared();

    const std::optional<FilesListing> &listing() const { return m_listing; }
    const std::optional<QString> &selection() const { return m_selection; }
    void setSelection(const std::optional<QString> &value);
    bool loading() const { return m_loading; }
    const QString &query() const { return m_query; }
    void setQuery(const QString &value);
    // Local paths of the files waiting for the upload sheet; a non-empty list opens it.
    const QStringList &pending() const { return m_pending; }
    void setPending(const QStringList &value);
    // The tour day the pending files are filed under; "" for the whole tour.
    const QString &uploadDay() const { return m_uploadDay; }
    void setUploadDay(const QString &value);
    bool uploading() const { return m_uploading; }
    const std::optional<QString> &error() const { return m_error; }
    void setError(const std::optional<QString> &value);
    const std::optional<QString> &tourID() const { return m_tourID; }
    // The upload under way (bytes sent, cancel); null while none runs.
    PlanUploadProgress *progress() const { return m_progress; }

    // Loads the files of the store's selected tour.
    QCoro::Task<> load(AppStore &store);
    // While copies show first (the service out of reach, or the stored session still being
    // read), puts the selected tour's kept listing in place at once, as the load would as it
    // starts: a screen made now opens on the files instead of a state it replaces at once.
    // Announces a change only when it took a copy.
    void takeKeptCopy(AppStore &store);
    // Begins decoding, on a worker thread, the kept listing of the tour a stored session opens
    // with (or of `tour`), for the first load while copies show first to take instead of
    // decoding it on the main thread as the section opens.
    static void prepareKeptCopy();
    static void prepareKeptCopy(const QString &tour);
    // Whether a copy decoded ahead waits to be taken (tests).
    static bool keptCopyPrepared();
    // The files that match the search: name, note and type label, ignoring case.
    QList<FilesDoc> filtered() const;
    std::optional<FilesDoc> selected() const;

    // Pending files over this size are asked about before they are sent, when the service
    // names no limit of its own.
    static constexpr qint64 askAboveBytes = 100LL * 1000 * 1000;
    // The pending files the service's limit refuses: their names, empty when all fit.
    QStringList tooLarge() const;
    // The pending files above askAboveBytes, while the listing names no limit.
    QStringList large() const;

    // Uploads every pending file in one request with the text fields; true on success.
    QCoro::Task<bool> upload(AppStore &store, PlanUpload::Fields fields);

    // Back to the state of a fresh start (sign-out).
    void reset();
    // At a quiet point where no screen shows the files (OffScreen): the listing goes, to be read
    // back from its kept copy when a screen asks again.
    void letGo();

signals:
    void changed();

private:
    FilesModel() = default;
    // Takes the state of the store's tour when another tour was shown.
    void followTour(const std::optional<QString> &tour);
    // The kept listing of the tour, from the copy decoded ahead or read now, unless one is shown.
    void readKept(AppStore &store, const QString &tour);

    std::optional<FilesListing> m_listing;
    std::optional<QString> m_selection;
    bool m_loading = false;
    AnswerGate m_loadGate; // the reads of a load: only the last one asked is applied
    QString m_query;
    QStringList m_pending;
    QString m_uploadDay;
    bool m_uploading = false;
    std::optional<QString> m_error;
    std::optional<QString> m_tourID;
    QPointer<PlanUploadProgress> m_progress;
    OffScreen::Held m_held; // the listing of m_tourID against its copy on disk
};
