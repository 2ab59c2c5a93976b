#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class RBSymbolView;

// The label of a sidebar row (the company area's sections, the platform console): a symbol in
// a column of one width for every row, so that the titles line up, and the title truncated at
// its end. The symbol is in the accent colour unless the row is the selected one, where it
// takes the selection's text colour.
class SidebarLabel : public QWidget {
    Q_OBJECT

public:
    SidebarLabel(const QString &title, const QString &icon, bool selected, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QString title() const { return m_full; }
    RBSymbolView *symbolView() const { return m_symbol; }
    // The width of the symbol column: 1.5 × the scaled 13 points, rounded (23 while unset).
    static int iconColumnWidth();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyLook();
    void elide();

    QString m_full;
    bool m_selected;
    RBSymbolView *m_symbol;
    QLabel *m_title;
};
