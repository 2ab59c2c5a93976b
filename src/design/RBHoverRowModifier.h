#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

class QMenu;
class QWidget;

// Makes a widget a hover row: it tracks the pointer over the whole row (gaps between its
// parts included) and tells the row's copy buttons and reveal-on-hover views whether the
// row is hovered; with a non-empty value the row's context menu offers "Copy". It draws no
// highlight of its own. Applied with rbCopyable().
//
//     auto *row = new QWidget; ... value label, new RBCopyButton(value) ...
//     rbCopyable(row, value);
class RBHoverRowModifier : public QObject
{
    Q_OBJECT
public:
    RBHoverRowModifier(QWidget *row, const QString &copyValue);

    QWidget *row() const;
    QString copyValue() const { return m_copyValue; }
    bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered);

    // Whether the row offers the "Copy" context menu.
    bool hasContextMenu() const { return !m_copyValue.isEmpty(); }
    // The context menu the row shows (owned by the caller), or none.
    QMenu *createContextMenu(QWidget *parent) const;

    // The hover row a widget stands in, if any.
    static RBHoverRowModifier *of(const QWidget *widget);

    // Puts a text on the clipboard, replacing everything on it.
    static void copyToClipboard(const QString &text);

signals:
    void hoverChanged(bool hovered);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_copyValue;
    bool m_hovered = false;
};

// Makes `row` a hover row whose context menu copies `value` (none when it is empty).
void rbCopyable(QWidget *row, const QString &value);

// Shows `view` only while its hover row is hovered; outside any hover row it always shows.
void rbRevealOnHover(QWidget *view);

// Whether the widget's hover row is hovered; none when it is in no hover row.
std::optional<bool> rbRowHover(const QWidget *widget);
