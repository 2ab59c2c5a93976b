#pragma once

#include "design/RBTone.h"

#include <QtWidgets/QWidget>

class QLabel;
class RBSymbolView;

// A message box spanning the width, on the tone's soft background: the tone's symbol (or the
// caller's; "none" for no symbol) in the tone colour and the text, which wraps. Used for errors, warnings and
// confirmations inside pages and sheets.
//
//     new RBInlineMessage(error, RBTone::Danger);
class RBInlineMessage : public QWidget
{
    Q_OBJECT
public:
    RBInlineMessage(const QString &text, RBTone tone, const QString &icon = {}, QWidget *parent = nullptr);

    // The symbol of a tone: a check for accent, a triangle for warning, an octagon for
    // danger, an info mark for the others.
    static QString toneSymbol(RBTone tone);

    void setText(const QString &text);
    void setTone(RBTone tone);
    QString symbol() const;

    QLabel *textLabel() const { return m_text; }
    RBSymbolView *symbolView() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();
    RBTone m_tone;
    QString m_icon;
    RBSymbolView *m_symbol;
    QLabel *m_text;
};
