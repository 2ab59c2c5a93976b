#pragma once

// What the tests of the design's labels share: the set-ups a label is measured and painted in
// beside a plain QLabel set up the same way, the fonts, and the label drawn into a picture.

#include "design/Fs.h"

#include <QtGui/QImage>
#include <QtWidgets/QLabel>

namespace LabelTest {

struct Setup {
    int margin = 0;
    int indent = -1;
    QMargins contents;
    int maximumWidth = QWIDGETSIZE_MAX;
    QSize minimum;
};

inline QList<std::pair<const char *, QFont>> fonts()
{
    return {{"body", Fs::body()}, {"headline", Fs::headline()}, {"caption", Fs::caption()}, {"title2", Fs::title2()}};
}

inline void setUp(QLabel &label, const QString &text, const QFont &font, const Setup &setup, Qt::Alignment alignment)
{
    label.setFont(font);
    label.setText(text);
    label.setMargin(setup.margin);
    label.setIndent(setup.indent);
    label.setContentsMargins(setup.contents);
    label.setMaximumWidth(setup.maximumWidth);
    if (setup.minimum.isValid())
        label.setMinimumSize(setup.minimum);
    label.setAlignment(alignment);
}

inline QImage rendered(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace LabelTest

Q_DECLARE_METATYPE(LabelTest::Setup)
