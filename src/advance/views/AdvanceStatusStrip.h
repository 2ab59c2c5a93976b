#pragma once

#include <QtWidgets/QWidget>

class AdvanceModel;
class RBFilterChip;

// The status filters above the advance list: "All", then each status that a show has (or
// that is the current filter), with its count; a chip toggles its filter.
class AdvanceStatusStrip : public QWidget {
    Q_OBJECT

public:
    explicit AdvanceStatusStrip(AdvanceModel &model, QWidget *parent = nullptr);

    void refresh();
    QList<RBFilterChip *> chips() const;

signals:
    // The chips were made anew (they join the end of the window's Tab chain).
    void rebuilt();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AdvanceModel &m_model;
    QString m_built;
};
