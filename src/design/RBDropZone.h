#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class RBSymbolView;

// The dashed area that takes dropped files: a symbol, a text and an optional action under it.
// Without a symbol it is the compact zone inside a form's row. While files hover over it, it
// lights up in the accent colour. Dropped files (folders left out, sorted by name) arrive
// through `dropped`; while not accepting, drops are refused.
class RBDropZone : public QWidget {
    Q_OBJECT

public:
    RBDropZone(const QString &icon, const QString &text, QWidget *action = nullptr, QWidget *parent = nullptr);
    void setAccepting(bool accepting) { m_accepting = accepting; }
    // Only one file counts, the first of the drag as the file manager gave them, not the
    // first by name: what the user grabbed (a receipt's photo) is what arrives.
    void setFirstOnly(bool firstOnly) { m_firstOnly = firstOnly; }
    bool dropping() const { return m_dropping; }

signals:
    void dropped(const QStringList &files);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setDropping(bool dropping);

    RBSymbolView *m_icon = nullptr;
    bool m_accepting = true;
    bool m_firstOnly = false;
    bool m_dropping = false;
};
