#pragma once

#include "design/RBSurface.h"
#include "design/RBTone.h"

#include <optional>

class QLabel;
class RBFitLabel;

// A statistic on a small surface (corner radius 8): a title, the value (already formatted by
// the caller) in a large font, coloured by an optional tone, and an optional caption. The
// value stays on one line and shrinks to 70 % before it is truncated. Tiles of one grid row
// share the row height (RBStatGrid).
class RBStatTile : public RBSurface
{
    Q_OBJECT
public:
    RBStatTile(const QString &title, const QString &value, std::optional<QString> caption = std::nullopt,
               std::optional<RBTone> tone = std::nullopt, QWidget *parent = nullptr);

    void setValue(const QString &value);
    QColor valueColor() const;

    QLabel *titleLabel() const { return m_title; }
    RBFitLabel *valueLabel() const { return m_value; }
    QLabel *captionLabel() const { return m_caption; }

private:
    void applyLook();

    QLabel *m_title;
    RBFitLabel *m_value;
    QLabel *m_caption = nullptr;
    std::optional<RBTone> m_tone;
};
