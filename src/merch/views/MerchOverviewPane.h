#pragma once

#include "design/FinStatGrid.h"
#include "merch/MerchOverview.h"

#include <QtGui/QFont>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class AppStore;

// The first merch pane: the tour's figure tiles, a table per artist and a table of every show
// with its counts and settlement, each figure only when the user's rights show it. A tour
// without items shows an empty state inviting the first item.
class MerchOverviewPane : public QWidget {
    Q_OBJECT

public:
    MerchOverviewPane(AppStore &store, const MerchOverview &ov, QWidget *parent = nullptr);

    // The tiles and the grid's column count (3 for exactly six tiles).
    static std::pair<QList<FinStat>, std::optional<int>> tiles(const MerchOverview &ov, const MerchRights &r);
    // "120 sold · 240.00 EUR · Profit 90.00 EUR" by the rights.
    static QString totalLine(const MerchTotals &totals, const MerchRights &r, const std::optional<QString> &currency);
    // Two decimals without a currency, "–" when absent.
    static QString two(std::optional<double> value);

private:
    QWidget *emptyPane(const MerchRights &r);
    QWidget *artistCard(const MerchOverview &ov, const MerchRights &r);
    QWidget *showsCard(const MerchOverview &ov, const MerchRights &r);

    AppStore &m_store;
};

// What every line of one shows table shares: the columns' widths (the day, each figure, the
// count badge last), the space between them, the fonts and the heights of a line's parts, as
// the table measured them once.
struct MerchShowLineLook {
    QList<int> widths;
    int spacing = 16;
    QFont day;
    QFont city;
    QFont plain;
    QFont bold;
    QFont pill;
    int dayHeight = 0;
    int cityHeight = 0;   // the city's line under the day
    int noCityHeight = 0; // what stands there for a show without a city
    int figureHeight = 0;
};

// The day of a show's line: a flat button that opens the count sheet, the day above the city,
// both drawn by the button, and the focus ring when keys reach it. It is as large as its two
// lines.
class MerchShowDay : public QPushButton {
    Q_OBJECT

public:
    MerchShowDay(std::shared_ptr<const MerchShowLineLook> look, const QString &day, const QString &city, bool cancelled,
                 int width, QWidget *parent = nullptr);

    QString day() const { return m_day; }
    QString city() const { return m_city; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<const MerchShowLineLook> m_look;
    QString m_day;
    QString m_city;
    QFont m_dayFont;
    bool m_cancelled;
    QSize m_size;
};

// A show's line in the shows table: its day (MerchShowDay) and, drawn by the line, its figures
// and its count badge, each in its column of the table as a grid of the table's widths lays
// them out. A cancelled show's line is dimmed. Readers hear the day and the city, then the
// figures and the badge.
class MerchShowLine : public QWidget {
    Q_OBJECT

public:
    struct Cell {
        QString text;
        bool bold = false;
    };

    // `dayWidth`: the width of the day's and the city's texts, as the table measured them.
    MerchShowLine(std::shared_ptr<const MerchShowLineLook> look, const MerchShowRow &show, QList<Cell> cells,
                  const QString &today, int dayWidth, QWidget *parent = nullptr);

    MerchShowDay *dayButton() const { return m_dayButton; }
    // The figures' texts, column by column after the day.
    QStringList figures() const;
    // The count badge's text; empty for a day to come that nobody counted.
    QString badgeText() const;
    // The columns: the day, each figure, the badge.
    int columnCount() const { return int(m_look->widths.size()); }
    // Where a column stands on the line at its current width (the last takes the rest).
    QRect cellRect(int column) const;
    // The font a column's text is drawn in.
    QFont cellFont(int column) const;
    // Where the badge stands (empty without one).
    QRect badgeRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeDay();

    std::shared_ptr<const MerchShowLineLook> m_look;
    QList<Cell> m_cells;
    QString m_badge;
    RBTone m_tone;
    QString m_badgeIcon;
    QSize m_badgeSize;
    bool m_cancelled;
    MerchShowDay *m_dayButton;
};

// A line of the "By artist" table: the artist's name, a link that shows only that artist, and,
// drawn by the line, the artist's figures, each right-aligned in its column: the columns after
// the name are as wide as the table measured them (`widths`), the name's column takes the rest,
// as the table's head lays its titles out. Readers hear the name, then the figures.
class MerchArtistLine : public QWidget {
    Q_OBJECT

public:
    struct Look {
        QList<int> widths; // of the figures' columns
        int spacing = 16;
        QFont plain;
        QFont bold;
        int figureHeight = 0;
    };
    using Cell = MerchShowLine::Cell;

    MerchArtistLine(std::shared_ptr<const Look> look, const QString &name, QList<Cell> cells, QWidget *parent = nullptr);

    QPushButton *nameButton() const { return m_name; }
    // The figures' texts, column by column after the name.
    QStringList figures() const;
    // Where a figure's column stands on the line at its current width.
    QRect cellRect(int figure) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int figuresWidth() const;
    void placeName();

    std::shared_ptr<const Look> m_look;
    QList<Cell> m_cells;
    QPushButton *m_name;
};
