#pragma once

#include "design/RBSurface.h"

#include <optional>

class QVBoxLayout;
class RBSectionHeader;

// The card that groups a block of content on a page: an optional section header (title,
// symbol and accessory; without a title neither symbol nor accessory shows) above the
// content, 12 apart, padded on all sides, on a surface of corner radius 12 that takes the
// full width.
//
//     auto *card = new RBCard(L10n::t("Deal"), "signature", 16, dealContent);
class RBCard : public RBSurface
{
    Q_OBJECT
public:
    RBCard(std::optional<QString> title, const QString &icon, int padding, QWidget *content,
           QWidget *accessory = nullptr, QWidget *parent = nullptr);

    RBSectionHeader *header() const { return m_header; }
    QWidget *content() const { return m_content; }

private:
    RBSectionHeader *m_header = nullptr;
    QWidget *m_content;
};
