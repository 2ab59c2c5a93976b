#pragma once

#include "app/views/HoverButton.h"

#include <QtWidgets/QScrollArea>

#include <functional>

class AppStore;
class QHBoxLayout;
class QLabel;
class RBSymbolView;

// One pill of the sub-tab bar: a title, and an arrow for a page that opens in the browser.
class SubTabPill : public HoverButton {
    Q_OBJECT

public:
    SubTabPill(const QString &title, bool selected, bool web, QWidget *parent = nullptr);

    QString title() const;
    bool isSelected() const { return m_selected; }
    bool isWeb() const { return m_web != nullptr; }

protected:
    void paintBackground(QPainter &painter) override;

private:
    void applyLook();

    bool m_selected;
    QLabel *m_title;
    RBSymbolView *m_web = nullptr;
};

// The pills of the current tab's visible items under the top tabs, with the current item
// highlighted; the travel tab adds a leading "All". It shows only while the current tab has
// two or more visible items (never for the tour settings).
class SubTabBar : public QScrollArea {
    Q_OBJECT

public:
    explicit SubTabBar(AppStore &store, QWidget *parent = nullptr);

    QList<SubTabPill *> pills() const { return m_pills; }
    SubTabPill *pill(const QString &title) const;
    // Shows the pills of where the store is now; nothing happens when they already show.
    void refresh();

signals:
    // The pills were made anew (or taken away).
    void rebuilt();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppStore &m_store;
    QWidget *m_strip;
    QHBoxLayout *m_row;
    QList<SubTabPill *> m_pills;
    QString m_shownKey = QStringLiteral("-"); // nothing shown yet
    // The pills of the last few places left, hidden, by their key: going back to a tab shows
    // them again instead of making them anew.
    QList<std::pair<QString, QList<SubTabPill *>>> m_kept;
    void dropKept();
};
