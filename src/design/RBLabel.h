#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class RBSymbolView;

// A title with a symbol in front: the usual label of buttons, menus and toolbars. The title
// is shown as given (callers translate it); the symbol follows the symbol rule (RBSymbol)
// and is as tall as the font. Font and colour come from the surroundings.
class RBLabel : public QWidget
{
    Q_OBJECT
public:
    RBLabel(const QString &title, const QString &symbol, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setSymbol(const QString &symbol);

    QLabel *titleLabel() const { return m_title; }
    RBSymbolView *symbolView() const { return m_symbol; }

protected:
    // `wraps`: the title wraps, and the symbol stands on its first line.
    RBLabel(const QString &title, const QString &symbol, bool wraps, QWidget *parent);
    void changeEvent(QEvent *event) override;

private:
    void fit();

    RBSymbolView *m_symbol;
    QLabel *m_title;
    bool m_wraps;
};
