#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class RBSymbolView;

// The header of a page: an optional symbol, the title in the large title font and an
// optional subtitle, with trailing controls (the accessory). The accessory stands beside the
// title when both fit the width at their natural sizes, else below the title block, so the
// title is never truncated for it.
class RBPageHeader : public QWidget
{
    Q_OBJECT
public:
    RBPageHeader(const QString &title, std::optional<QString> subtitle = std::nullopt,
                 const QString &icon = {}, QWidget *accessory = nullptr, QWidget *parent = nullptr);

    // Whether the accessory stands beside the title at a width.
    bool fitsBeside(int width) const;

    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    QWidget *accessory() const { return m_accessory; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyLook();
    void place();
    int blockIdealWidth() const;
    int blockHeight(int width) const;
    QRect accessoryRect(int width, bool beside) const;

    QWidget *m_block;
    RBSymbolView *m_icon = nullptr;
    QLabel *m_title;
    QLabel *m_subtitle = nullptr;
    QWidget *m_accessory;
};
