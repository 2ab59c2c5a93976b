#pragma once

#include "plan/PlanSheetRecords.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>

class AppStore;
class PlanDesignerState;
class QBoxLayout;
class QLabel;
class RBSegmentedPicker;

// A labelled segmented choice: on one line while it fits, else the label above the control.
// A pick is reported at once; the row shows it only when the caller passes a new current key.
class PlanSegRow : public QWidget {
    Q_OBJECT

public:
    PlanSegRow(const QString &label, const QString &current, const QList<QPair<QString, QString>> &options,
               std::function<void(const QString &)> set, QWidget *parent = nullptr);
    RBSegmentedPicker *picker() const { return m_picker; }
    bool stacked() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *m_layout;
    QLabel *m_label;
    RBSegmentedPicker *m_picker;
    int m_labelLineWidth = 0; // the label's width on one line
};

// Builds a PlanSegRow: label, current key, options (key, shown text), action.
PlanSegRow *planSeg(const QString &label, const QString &current, const QList<QPair<QString, QString>> &options,
                    std::function<void(const QString &)> set);

// The band logo on white, or the artist's name in capitals while there is no image. The image
// is fetched from the service when a logo is stored, and again when its address changes.
class PlanBandLogo : public QWidget {
    Q_OBJECT

public:
    PlanBandLogo(AppStore &store, const std::optional<QString> &path, const QString &artist, bool stamp,
                 QWidget *parent = nullptr);
    void setSource(const std::optional<QString> &path, const QString &artist, bool stamp);
    bool hasImage() const { return !m_image.isNull(); }
    QSize sizeHint() const override;

signals:
    void imageLoaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> fetch();

    AppStore &m_store;
    std::optional<QString> m_path;
    QString m_artist;
    bool m_stamp = false;
    QString m_key;
    quint64 m_run = 0;
    QImage m_image;
};

// The cards of the day-sheet designer. Each takes the page state and its current designer
// state, and registers the controls that a running write disables.
namespace PlanDesignerCards {

using Busy = std::function<void(QWidget *)>; // a control that is disabled while a write runs

QWidget *presetsCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy);
QWidget *headerCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy);
QWidget *designCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy);
QWidget *widgetsCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy);
QWidget *dayCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy);
QWidget *wifiCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy);
// `rebuild` redraws the card after a row was added or removed.
QWidget *doorsCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy, const std::function<void()> &rebuild);
QWidget *tourCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy);

// The day as card titles show it ("Sun, 2 Mar"), or the text itself when it is no day.
QString dayTitle(const QString &date);

// Asks for a logo file and uploads it; removes the stored logo.
void uploadLogo(PlanDesignerState &state, QWidget *parent);
QCoro::Task<> sendLogo(PlanDesignerState &state, QString path);
QCoro::Task<> removeLogo(PlanDesignerState &state);

} // namespace PlanDesignerCards
