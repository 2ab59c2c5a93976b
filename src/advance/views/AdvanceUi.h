#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

class QBoxLayout;

// Small helpers the advance screens share.
namespace AdvanceUi {

// Puts the controls inside `root` into the Tab order in which their layouts show them (rows
// from the top, each row from the left). Qt appends a widget to the window's Tab order when it
// is made or moved, so rows built again on a change and cards moved between the pane's
// columns would otherwise be reached last.
void orderTabs(QWidget *root);
// The controls inside `root` that Tab reaches, in that order.
QList<QWidget *> tabStops(QWidget *root);

// Shows `widget` in `layout` in place of `current`, which goes; `current` becomes `widget`.
void replace(QBoxLayout *layout, QPointer<QWidget> &current, QWidget *widget);

// A panel on the quiet fill colour with rounded corners (the link row, the venue's sections).
class FillPanel : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A one-line label that shortens its text in the middle to its width (a long address keeps
// its start and its end); the whole text is its tooltip.
//
// Its sizes come from the font's measures of the whole text, not from what Qt's label lays out
// for the shortened one (a text document, where the text can be selected), and the text is
// shortened once the label has its width: at the width it is made with, its text was shortened
// and laid out only for the layout to give it its own width and do both again.
class MiddleElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit MiddleElidedLabel(const QString &text, QWidget *parent = nullptr);
    void setFullText(const QString &text);
    QString fullText() const { return m_full; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();
    // The height of the line with the label's margins, measured once for the text and font.
    int lineHeight() const;
    QString m_full;
    int m_fitted = -1; // the width the text was shortened for, -1 until it is
    mutable int m_lineHeight = -1;
};

} // namespace AdvanceUi
