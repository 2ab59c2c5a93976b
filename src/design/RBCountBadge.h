#pragma once

#include <QtWidgets/QWidget>

// A count in a mint capsule (unread messages, open requests): bold digits in ink, kept at
// its natural size. Readers hear what it counts ("3 unread") once its place says that.
class RBCountBadge : public QWidget
{
    Q_OBJECT
public:
    explicit RBCountBadge(int count, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }

    // What the count counts, as an English text with "{n}" for the count ("{n} unread"),
    // looked up like every text; readers hear it instead of the bare number.
    void setMeaning(const QString &english);
    // What readers hear: the meaning with the count, else the count alone.
    QString spokenText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();
    int m_count;
    QString m_meaning;
};
