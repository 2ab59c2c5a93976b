#pragma once

#include "design/RBTone.h"
#include "merch/MerchItem.h"
#include "merch/MerchOverview.h"
#include "merch/MerchRights.h"

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <optional>

class RBFitLabel;
class RBPill;

// The rows of the merch list column and the small views they share with the panes. Each is
// built from a record and the user's rights and keeps no state.
namespace MerchRows {

// "412 sold", with " · " and the gross when the user sees revenue; nothing without totals.
std::optional<QString> overviewDetail(const MerchOverview &ov, const MerchRights &r);
// The gross (with revenue right) or "n sold" of a counted show; nothing without a result.
std::optional<QString> showFigure(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency);
// "Shared — S · M · L" and the like.
QString itemSubtitle(const MerchItem &item, bool multi);
// The supplier of an order, or "Supplier".
QString orderSupplier(const MerchOrder &o);
// "Shared · 240 pieces · deliver by Fri, 7 Mar" and the like.
QString orderSubLine(const MerchOrder &o, bool multi);
// The pill tone of an order state.
RBTone orderTone(const QString &status);
// A show's day in the interface language, or the text as it came.
QString dayText(const QString &date);

// The count state pill of a show as a row draws it: its text, tone and symbol; nothing for a
// not counted show still to come.
struct StateBadge {
    QString text;
    RBTone tone;
    QString icon;
};
std::optional<StateBadge> stateBadgeOf(const QString &state, const std::optional<QString> &date, const QString &today);

// A text's advance and its font's line height, as QFontMetrics gives them, and a count pill's
// size (RBPill::capsuleSize): each shaped once per font and text for the run (RBTextLine). Merch builds its
// list and its overview anew each time it opens, and the rows of a long tour measured the same
// days, places, figures and pills again at every opening (most of what making a show's row cost).
QSize textSize(const QFont &font, const QString &text);
QSize pillSize(const QString &text, const QFont &font, bool withIcon);

// The count state pill of a show; nullptr for a not counted show still to come. A list of
// shows reads today once and passes it to each row.
RBPill *stateBadge(const QString &state, const std::optional<QString> &date);
RBPill *stateBadge(const QString &state, const std::optional<QString> &date, const QString &today);

QWidget *overviewRow(const MerchOverview &ov, const MerchRights &r);
QWidget *showRow(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency);
QWidget *showRow(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency, const QString &today);
QWidget *itemRow(const MerchItem &item, const QString &currency, bool multi);
QWidget *orderRow(const MerchOrder &o, bool multi);

// What each row above is made from, as one text (its figures as numbers, with the currency and
// the language): two records with the same text give the same row, so a list keeps a row whose
// text stayed and builds again only those whose text changed.
QString overviewRowContent(const MerchOverview &ov, const MerchRights &r);
QString showRowContent(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency);
QString showRowContent(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency, const QString &today);
QString itemRowContent(const MerchItem &item, const QString &currency, bool multi);
QString orderRowContent(const MerchOrder &o, bool multi);

} // namespace MerchRows

// The item kind's symbol on a rounded tile of (13 × s) × factor points.
class MerchKindIcon : public QWidget {
    Q_OBJECT

public:
    MerchKindIcon(const std::optional<QString> &kind, double factor, QWidget *parent = nullptr);
    static int side(double factor);
    const QString &symbol() const { return m_symbol; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    double m_factor;
};

// A show in the merch list: its day above its city or place on the left, the count state's
// pill above the figure (gross or pieces sold) on the right. A long tour has a row per show, so
// the row draws its place, pill and figure itself; the day stays a text of its own (its only
// child), bold and in the accent colour today, struck through when the show is cancelled, when
// the whole row is dimmed. Readers hear the day, then the place, the pill and the figure.
class MerchShowListRow : public QWidget {
    Q_OBJECT

public:
    MerchShowListRow(const QString &day, bool today, bool cancelled, const QString &place, const QString &pill, RBTone tone,
                     const QString &pillIcon, const QString &figure, QWidget *parent = nullptr);

    RBFitLabel *dayLabel() const { return m_day; }
    QString place() const { return m_place; }
    // The count state's pill ("Counted"); empty for a day to come nobody counted.
    QString pillText() const { return m_pill; }
    // The gross or "n sold"; empty before a count.
    QString figure() const { return m_figure; }
    // Where each part stands at the row's current size (empty when it has none).
    QRect placeRect() const { return layOut().place; }
    QRect pillRect() const { return layOut().pill; }
    QRect figureRect() const { return layOut().figure; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Geometry {
        QRect day;
        QRect place;
        QRect pill;
        QRect figure;
    };
    Geometry layOut() const;
    int linesHeight() const;
    int trailingHeight() const;
    int trailingWidth() const;

    RBFitLabel *m_day;
    QString m_place;
    QString m_pill;
    RBTone m_tone;
    QString m_pillIcon;
    QString m_figure;
    bool m_cancelled = false;
    QFont m_placeFont;
    QFont m_pillFont;
    QFont m_figureFont;
    QSize m_daySize;
    QSize m_placeSize;
    QSize m_pillSize;
    QSize m_figureSize;
};
