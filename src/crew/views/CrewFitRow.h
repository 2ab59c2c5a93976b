#pragma once

#include <QtWidgets/QWidget>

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
