#pragma once

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;
class RBPageHeader;

// Small views the plan pages share.

// A secondary caption line.
QLabel *planNote(const QString &text);
// A hairline between rows or parts of a card, in the separator colour of the current
// appearance (asked at every paint, so it follows the colour mode).
QWidget *planDivider();

// The scrolling frame of a plan page on the canvas: the page header (the title, and the
// subtitle or, without one, the tour's artist and name), an optional introduction, then the
// page's content, in a column whose width grows with the text size.
class PlanPageFrame : public QScrollArea {
    Q_OBJECT

public:
    PlanPageFrame(const QString &title, const std::optional<QString> &subtitle, const std::optional<QString> &intro,
                  int maxWidth, QWidget *content, QWidget *parent = nullptr);

    // The subtitle the header shows.
    QString shownSubtitle() const;
    // A page whose subtitle follows its data hands in each new one.
    void setSubtitle(const std::optional<QString> &subtitle);
    // The column's width for a width in points: scaled by the text size (1 below 1, 1.15 unset).
    static int columnWidth(int maxWidth);

    RBPageHeader *header() const { return m_header; }
    QLabel *introLabel() const { return m_intro; }
    QWidget *content() const { return m_content; }

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshSubtitle();
    // Shows the vertical scroll bar if the page is taller than the frame, else hides it, before
    // the frame first lays the page out; the scroll area chooses again at the next change.
    void chooseScrollBar();
    void leaveScrollBarToTheArea();

    QString m_title;
    std::optional<QString> m_subtitle;
    QString m_shown;
    QVBoxLayout *m_head;
    RBPageHeader *m_header;
    QLabel *m_intro = nullptr;
    QWidget *m_content;
    bool m_barChosen = false;
};

// A confirmation: a check mark and the text, in the accent colour.
class PlanSavedLabel : public QWidget {
    Q_OBJECT

public:
    explicit PlanSavedLabel(const QString &text, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;

private:
    QLabel *m_label;
};

// The loading indicator of a plan page, centred in at least 220 points of height.
QWidget *planPageLoading(const QString &text);
