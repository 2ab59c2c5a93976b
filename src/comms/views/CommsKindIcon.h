#pragma once

#include <QtWidgets/QWidget>

#include <optional>

// The round badge of a notification kind: the kind's symbol on the tone's soft colour, in the
// warning tone for a changed time.
class CommsKindIcon : public QWidget {
    Q_OBJECT

public:
    explicit CommsKindIcon(const QString &kind, std::optional<int> size = std::nullopt, QWidget *parent = nullptr);
    QString kind() const { return m_kind; }
    bool isWarning() const { return m_kind == u"schedule_change"; }
    int diameter() const;
    QSize sizeHint() const override { return QSize(diameter(), diameter()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_kind;
    std::optional<int> m_size;
};
