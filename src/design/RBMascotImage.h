#pragma once

#include <QtWidgets/QWidget>

#include <optional>

// The mascot in a pose at a height (its width follows the drawing's proportions). When the
// application has no drawing of the pose, the fallback symbol stands in, at 30 % of the
// height in the tertiary colour.
class RBMascotImage : public QWidget
{
    Q_OBJECT
public:
    RBMascotImage(const QString &name, int height, const QString &fallbackIcon, QWidget *parent = nullptr);
    ~RBMascotImage() override;

    void setPose(const QString &name);
    void setMascotHeight(int height);
    QString pose() const { return m_name; }
    int mascotHeight() const { return m_height; }

    // Whether the pose has a drawing (else the fallback symbol shows).
    bool hasArt() const;
    // Edge length of the fallback symbol: 30 % of the height.
    int fallbackSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load();

    QString m_name;
    int m_height;
    QString m_fallback;
    std::optional<QSizeF> m_view; // the drawing's proportions; nothing without a drawing
};
