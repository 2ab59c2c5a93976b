#pragma once

#include "core/DayDetail.h"

#include <QtCore/QPointer>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <optional>

class QLabel;

// One schedule item in the schedule card: times, symbol, name with its state pills, note,
// audience and length. The item running now sits on the soft accent, past items are faded,
// as the service marks them. The row only reports clicks; the card decides what they do.
//
// A long day has hundreds of rows, so a row paints its texts, symbol and pills itself rather
// than holding a dozen widgets; only the note stays a label, so that it can be selected.
class EventRow : public QWidget {
    Q_OBJECT

public:
    EventRow(const DayDetail::Event &event, const std::optional<QString> &artist, QWidget *parent = nullptr);

    const DayDetail::Event &event() const { return m_event; }
    // Shows another item: a long day's rows are reused when the next day comes.
    void setEvent(const DayDetail::Event &event, const std::optional<QString> &artist);

    // The item is the act's own performance.
    static bool isActItem(const DayDetail::Event &event, const std::optional<QString> &artist);
    static QString symbolFor(const DayDetail::Event &event, const std::optional<QString> &artist);
    // "Changed", or "Changed · was 14:00".
    static QString changedText(const DayDetail::Event &event);
    // "90 min" for a length of at least one minute; nothing otherwise.
    static std::optional<QString> lengthText(const DayDetail::Event &event);
    // The minimum width of the time column, so names line up from row to row.
    static int timeColumnWidth();

    // A hairline under the row, between it and the next item.
    void setSeparatorBelow(bool on);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Texts and pills keep their measures: only the name's wrapping and the note depend on
    // the width the layout offers, and layouts offer several.
    struct Text {
        QString text;
        QFont font;
        bool secondary = false;
        QSize size;
    };
    struct Pill {
        QString text;
        int tone = 0; // RBTone::Kind
        bool solid = false;
        QSize size;
    };
    // Where everything sits at one width.
    struct Geometry {
        int width = -1;
        int height = 0;
        QList<QRect> times;
        QRect symbol;
        QRect name;
        QList<QRect> statePills;
        QRect note;
        QList<QRect> audience;
        QRect length;
    };
    const Geometry &geometryFor(int width) const;
    // `estimate`: every text on one line (for the natural and least sizes).
    Geometry layOut(int width, bool estimate) const;

    DayDetail::Event m_event;
    bool m_now = false;
    bool m_dim = false; // a past item, drawn faded
    static constexpr qreal pastOpacity = 0.55;
    bool m_act = false;
    bool m_separator = false;
    QString m_symbol;
    int m_symbolSize = 0;
    int m_symbolFrame = 0;
    QList<Text> m_times;
    QFont m_nameFont;
    QList<Pill> m_statePills;
    QList<Pill> m_audience;
    QFont m_pillFont;
    int m_nameWidth = 0;      // on one line
    int m_nameLineHeight = 0;
    int m_timeWidth = 0;
    std::optional<Text> m_length;
    QPointer<QLabel> m_note;
    mutable Geometry m_geometries[3];
    mutable int m_nextGeometry = 0;
};
