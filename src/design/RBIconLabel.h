#pragma once

#include "design/RBTone.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class RBSymbolView;

// A symbol in a tone's colour (the secondary colour without a tone) before a text that wraps;
// font and text colour come from the surroundings. Used in status lines, meta rows and the
// save bar.
class RBIconLabel : public QWidget
{
    Q_OBJECT
public:
    RBIconLabel(const QString &title, const QString &systemImage, std::optional<RBTone> tone = std::nullopt,
                QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSymbol(const QString &systemImage, std::optional<RBTone> tone);
    // The symbol's colour.
    QColor symbolColor() const;

    QLabel *titleLabel() const { return m_title; }
    RBSymbolView *symbolView() const { return m_symbol; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void fit();
    RBSymbolView *m_symbol;
    QLabel *m_title;
    std::optional<RBTone> m_tone;
};
