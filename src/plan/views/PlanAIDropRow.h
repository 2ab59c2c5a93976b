#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class RBSymbolView;

// The file line of the assisted import's source: a paper clip, the file (or where to drop
// one), a way to remove it, and "Choose file…", in a dashed box that lights up while files
// are dragged over it. Drops of any type are taken; the service decides what it can read.
class PlanAIDropRow : public QWidget {
    Q_OBJECT

public:
    explicit PlanAIDropRow(QWidget *parent = nullptr);

    void setFile(const std::optional<QString> &path);
    bool dropping() const { return m_dropping; }

    QLabel *fileLabel() const { return m_label; }
    const QString &fileName() const { return m_name; }
    QToolButton *removeButton() const { return m_remove; }
    QPushButton *chooseButton() const { return m_choose; }

signals:
    // The first file of a drop, or the file chosen.
    void picked(const QString &path);
    void removed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setDropping(bool dropping);
    void elide();

    QLabel *m_label;
    QToolButton *m_remove;
    QPushButton *m_choose;
    QString m_name;
    bool m_dropping = false;
};
