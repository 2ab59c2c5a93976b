#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class RBPushLoader;

// The full-area loading view: the loading figure above a line of text ("Loading…" unless the
// caller gives its own, translated, text).
class RBLoading : public QWidget
{
    Q_OBJECT
public:
    explicit RBLoading(std::optional<QString> text = std::nullopt, QWidget *parent = nullptr);

    // The figure's height: 78 × the text size kept within 1 to 1.3 (90 while unset).
    static int loaderHeight();

    RBPushLoader *loader() const { return m_loader; }
    QLabel *textLabel() const { return m_text; }

private:
    void applyLook();
    RBPushLoader *m_loader;
    QLabel *m_text;
};
