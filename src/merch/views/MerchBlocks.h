#pragma once

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

// The blocks every merch pane is made of.

// The scrolling frame of a pane on the canvas: blocks 16 apart, 24 around, in a readable
// column of (760 × max(s, 1)) + (120 × s) points for the text size s.
class MerchPane : public QScrollArea {
    Q_OBJECT

public:
    explicit MerchPane(QWidget *parent = nullptr);
    void addBlock(QWidget *block);
    QVBoxLayout *blocks() const { return m_blocks; }
    static int columnWidth();

private:
    QVBoxLayout *m_blocks;
};

// The heading of a pane: the page header and an optional intro paragraph.
QWidget *merchHeader(const QString &title, std::optional<QString> subtitle, std::optional<QString> intro,
                     QWidget *accessory = nullptr);

// A note line: a symbol and a wrapping text in the secondary colour.
QWidget *merchNote(const QString &text, const QString &icon);
