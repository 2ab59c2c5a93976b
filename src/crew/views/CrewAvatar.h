#pragma once

#include <QtWidgets/QWidget>

#include <optional>

// A circle with a person's, group's or tag's initials, an optional coloured ring.
class CrewAvatar : public QWidget {
    Q_OBJECT
public:
    CrewAvatar(const QString &initials, const std::optional<QString> &color, int size, bool ring, QWidget *parent = nullptr);
    // size × text size, rounded.
    int side() const;
    QString initials() const { return m_initials; }
    QSize sizeHint() const override { return {side(), side()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initials;
    std::optional<QString> m_color;
    int m_size;
    bool m_ring;
};
