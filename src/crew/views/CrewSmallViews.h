#pragma once

#include "crew/CrewRecords.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class RBListRow;
class RBPill;

// The small views of the crew rows and pages.

// Lengths that follow the text size: base × textScale, or × 1.15 while it is unset.
double crewScaled(double base);

// A circle with a person's, group's or tag's initials, an optional coloured ring.
class CrewAvatar : public QWidget {
    Q_OBJECT
public:
    CrewAvatar(const QString &initials, const std::optional<QString> &color, int size, bool ring, QWidget *parent = nullptr);
    // size × text size, rounded.
    int side() const;
    QString initials() const { return m_initials; }
    QSize sizeHint() const override { return {side(), side()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initials;
    std::optional<QString> m_color;
    int m_size;
    bool m_ring;
};

// A capsule with a coloured dot and a text (groups, tags, audiences).
class CrewDotPill : public QWidget {
    Q_OBJECT
public:
    CrewDotPill(const QString &text, const QColor &color, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
};

CrewDotPill *crewTagChip(const CrewTag &tag, QWidget *parent = nullptr);
// The status pill of a person with its help text, or nullptr when there is none.
RBPill *crewStatusBadge(const CrewMember &m, bool showComplete);
// The roster row of a person.
RBListRow *crewRow(const CrewMember &m);
// A filled circle of a colour, `base` points across at text size 1.
QWidget *crewDot(const QColor &color, double base, QWidget *parent = nullptr);

// Two parts side by side when both fit the width at their natural size, else the second
// below the first: an allergy beside its person, a calendar's actions beside its name.
class CrewFitRow : public QWidget {
    Q_OBJECT
public:
    // `trailAtEnd`: side by side, the second part stands at the trailing edge, else right after the first.
    CrewFitRow(QWidget *lead, QWidget *trail, int spacing, int stackedSpacing, bool trailAtEnd, QWidget *parent = nullptr);
    bool isSideBySide() const { return m_beside; }
    bool fits(int width) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    static int heightAt(const QWidget *w, int width);
    QWidget *m_lead;
    QWidget *m_trail;
    int m_spacing;
    int m_stackedSpacing;
    bool m_trailAtEnd;
    bool m_beside = true;
};

// The label and value grid of a profile section: empty values show a dimmed "–", others as
// selectable text with a copy button.
class CrewValueGrid : public QWidget {
    Q_OBJECT
public:
    explicit CrewValueGrid(const QList<CrewProfile::Row> &rows, QWidget *parent = nullptr);
    // Blank, "-" or "–".
    static bool isEmptyValue(const QString &value);
    // What a value shows: a leading service day as a medium date, then the text lookup.
    static QString shown(const QString &value);
};

// The page frame of the crew detail column: a scrolling column of readable width on the
// canvas, 16 between blocks, 24 around.
class CrewPane : public QWidget {
    Q_OBJECT
public:
    explicit CrewPane(QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }
    void add(QWidget *block);

private:
    QVBoxLayout *m_column;
};

// The header of a crew pane: the title in the large title font with the accessory at the
// trailing end of its line, and an optional message in the callout font below.
QWidget *crewPageHeader(const QString &title, const std::optional<QString> &message, QWidget *accessory = nullptr);

// A text for a button or checkbox label: a "&" in it is shown, not taken as a shortcut mark.
QString crewButtonText(const QString &text);

// The box of a list that carries a key (its "key" property), or nullptr.
QCheckBox *crewBoxFor(const QList<QCheckBox *> &boxes, const QString &key);

// A failed load inside a pane or sheet: the reason (the status bar's text when there is one)
// and "Try again".
QWidget *crewLoadFailed(const AppStore &store, std::function<void()> retry);

// A label in a font and the secondary colour, wrapping.
QLabel *crewSecondary(const QString &text, const QFont &font, QWidget *parent = nullptr);
