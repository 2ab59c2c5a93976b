#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class RBFitLabel;
class RBPill;

// A row of a list column: leading content (usually an RBListIcon), the title on one line
// and, when there is one, a line of detail text and a pill under it, then the trailing
// content in the callout font and the secondary colour. A dimmed row is drawn at 0.55 and
// still reacts; the tooltip is the help text, else the title.
class RBListRow : public QWidget
{
    Q_OBJECT
public:
    RBListRow(const QString &title, std::optional<QString> detail = std::nullopt, RBPill *pill = nullptr,
              std::optional<QString> help = std::nullopt, bool dimmed = false, QWidget *leading = nullptr,
              QWidget *trailing = nullptr, QWidget *parent = nullptr);

    bool hasDetail() const { return m_hasDetail; }
    bool isDimmed() const { return m_dimmed; }

    RBFitLabel *titleLabel() const { return m_title; }
    RBFitLabel *detailLabel() const { return m_detail; }
    QWidget *detailLine() const { return m_detailLine; }
    RBPill *pill() const { return m_pill; }

private:
    void applyLook();

    bool m_hasDetail;
    bool m_dimmed;
    RBFitLabel *m_title;
    RBFitLabel *m_detail = nullptr;
    QWidget *m_detailLine = nullptr;
    RBPill *m_pill;
    QWidget *m_trailing;
    QWidget *m_holder = nullptr;
};
