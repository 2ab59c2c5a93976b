#pragma once

#include "files/FilesRecords.h"

#include <QtWidgets/QComboBox>

#include <optional>

class AppStore;
class AudiencePicker;
class QCheckBox;
class QFormLayout;

// The day a document belongs to: "Whole tour" (an empty value) or a day of the tour.
class FilesDayPicker : public QComboBox {
    Q_OBJECT

public:
    explicit FilesDayPicker(AppStore &store, QWidget *parent = nullptr);
    QString day() const;
    // A day that is not in the tour's list still shows (as its own text) and is kept.
    void setDay(const QString &day);

    // The least width of the field, in letters: a day's label ("Sat, 12 Apr · Berlin").
    static constexpr int minimumLetters = 20;

signals:
    void dayChanged(const QString &day);
};

// A picker over the service's choices (the type or the status of a document). A value that no
// choice carries stays as it is and is sent unchanged.
class FilesChoicePicker : public QComboBox {
    Q_OBJECT

public:
    FilesChoicePicker(const QList<PlanKeyLabel> &choices, const PlanKeyLabel &fallback, QWidget *parent = nullptr);
    QString value() const { return m_value; }
    void setValue(const QString &value);

private:
    QString m_value;
};

// The type and status pickers of the upload and edit sheets, from the listing's choices
// ("Other" and "No status" without a listing), followed by who sees the file: the audience
// (empty until the sheet gives it the tour's options) and the private switch.
struct FilesKindPickers {
    FilesChoicePicker *kind;
    FilesChoicePicker *status;
    AudiencePicker *audience;
    QCheckBox *restricted;

    static FilesKindPickers add(QFormLayout *form, const std::optional<FilesListing> &listing);
};
