#pragma once

#include <QtCore/QJsonObject>
#include <QtGui/QColor>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>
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

struct MerchRights;
class QLabel;

// The note of figures hidden from the user; nothing (nullptr) when nothing is hidden.
QWidget *merchRightsNote(const MerchRights &rights);

// A figure cell: one line at full width, monospaced digits, at least 44 × s wide and aligned
// to the trailing edge, so that figures of a column line up.
QLabel *merchNum(const QString &text, bool bold = false, std::optional<QColor> color = std::nullopt);

// The head of a merch grid column: the translated title, caption size, semibold, secondary,
// wrapping onto at most two lines.
QLabel *merchColHead(const QString &title, bool trailing);
// The heads of a grid's columns, each as merchColHead makes it, made in `row` (the host of the
// grid): the row takes the heads' colour once for all of them (each label of a colour of its own
// was coloured and made again for its place one by one). `titles`: each title, and whether it
// stands at its column's trailing edge.
QList<QLabel *> merchColHeads(QWidget *row, const QList<std::pair<const char *, bool>> &titles);

// A grid on a card as every merch table uses it: 16 between columns, 8 between rows.
class QGridLayout;
QGridLayout *merchGrid(QWidget *host);
// A hairline across all columns of a grid's row.
void merchGridDivider(QGridLayout *grid, int row, int columns);
// A merch table in `host`, heard as a table: the heads of its columns in the first row (each
// title, and whether it stands at its column's trailing edge), a hairline below them; its
// rows start at the third.
QGridLayout *merchTable(QWidget *host, const QList<std::pair<const char *, bool>> &heads);
// A hairline in the separator colour, one point high.
QWidget *merchHairline();
// A box on the quiet fill colour, corner radius 8 (the prepared mail).
QWidget *merchFillBox();

// After an item's DELETE: the toast for an item the service archived (it has counts) or
// deleted, and back to the overview for a deleted one. Any answer but {"result": "archived"}
// counts as deleted.
void merchItemDeleted(const QByteArray &answer, const QString &name);
