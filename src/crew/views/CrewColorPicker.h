#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class QAbstractButton;

// Swatches of the offered colours; the chosen one has a ring. A selection that matches no
// offered text exactly (also in letter case) rings nothing.
class CrewColorPicker : public QWidget {
    Q_OBJECT

public:
    CrewColorPicker(const QStringList &colors, const QString &selection, QWidget *parent = nullptr);
    void setColors(const QStringList &colors);
    QString selection() const { return m_selection; }
    void setSelection(const QString &selection);
    QAbstractButton *swatch(const QString &color) const;
    // 18 × the text size (20.7 while unset).
    static double swatchSize();

signals:
    void selectionChanged(const QString &color);

private:
    void rebuild();
    QStringList m_colors;
    QString m_selection;
    QList<QAbstractButton *> m_swatches;
};
