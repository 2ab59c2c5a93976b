#pragma once

#include <QtWidgets/QScrollArea>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class RBPageHeader;
struct MoneyBudget;

// The frame of every money detail page: it scrolls vertically on the canvas and shows the
// page header (title and optional subtitle), the intro in the secondary style and then the
// content, in a readable column that is wider for wide pages. Texts are passed translated.
class MoneyPage : public QScrollArea {
    Q_OBJECT

public:
    MoneyPage(const QString &title, std::optional<QString> subtitle, std::optional<QString> intro, bool wide,
              QWidget *content, QWidget *accessory = nullptr, QWidget *parent = nullptr);

    // The readable column's width: 840 (wide 1000) at text size 1, 966 (wide 1150) while unset.
    static int columnWidth(bool wide);

    RBPageHeader *header() const { return m_header; }
    QLabel *introLabel() const { return m_intro; }
    QWidget *content() const { return m_content; }

private:
    RBPageHeader *m_header;
    QLabel *m_intro = nullptr;
    QWidget *m_content;
};

// The column head of the money grids: the title through the text lookup, caption font at
// semibold weight, secondary colour, aligned to the leading or trailing edge of its column.
QLabel *moneyColHead(const QString &title, bool trailing = false);

// The content column of a money page (16 apart, no margins) and its loading view, at least
// 160 points high at the text size, while a record is on its way.
QWidget *moneyPageContent(QVBoxLayout **layout);
QWidget *moneyPageLoading(const QString &text);

// A page made of the tour's budget: its loading view until the budget has come, then what
// `fill` lays out for it, in the page's content column.
MoneyPage *moneyBudgetPage(const QString &title, const QString &intro,
                           const std::function<void(QVBoxLayout *, const MoneyBudget &)> &fill);

// A page that follows the model's lists: built again, whole and scrolled where it was, whenever
// the overview, the budget or the invoice list changes, so state the page keeps itself (the
// error of its last write) outlives the reload that follows a write, and a refresh bringing
// the same lists builds nothing. A subclass builds its page in build() and calls rebuild() at
// the end of its constructor.
class MoneyListPage : public QWidget {
    Q_OBJECT

public:
    explicit MoneyListPage(QWidget *parent = nullptr);

    MoneyPage *page() const { return m_page; }

protected:
    virtual MoneyPage *build() = 0;
    // Brings the page shown in line with the model where it can do so in place (a changed
    // record rebuilding only its row); false when the page has to be built again.
    virtual bool followInPlace() { return false; }
    // The model's revision of what the page is built from: the whole list revision, or a
    // part of it for a page of one record (the budget's pages).
    virtual int followedRevision() const;
    void rebuild();

private:
    int m_revision = -1;
    MoneyPage *m_page = nullptr;
};
