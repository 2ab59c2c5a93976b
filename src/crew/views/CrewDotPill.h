#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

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
