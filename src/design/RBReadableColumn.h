#pragma once

#include <QtWidgets/QWidget>

#include <optional>

// Holds a page's content in a column of readable width, centred in the space available. The
// width follows the text size (760 × the text size, never below 760; 874 while the text size
// is unset) unless a width is given.
class RBReadableColumn : public QWidget
{
    Q_OBJECT
public:
    explicit RBReadableColumn(QWidget *content, std::optional<int> maxWidth = std::nullopt,
                              QWidget *parent = nullptr);

    // The column's width limit for an optional given width.
    static int limit(std::optional<int> maxWidth);

    QWidget *content() const { return m_content; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void place();
    int columnWidth(int available) const;

    QWidget *m_content;
    std::optional<int> m_maxWidth;
};
