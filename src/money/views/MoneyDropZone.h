#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QMimeData;
class RBSymbolView;

// Where a file from the file manager is dropped: a dashed rounded outline with a symbol and a
// text, in the accent while a drag with a file hovers over it. Only the first dropped file
// counts; anything that is no local file is refused.
class MoneyDropZone : public QWidget {
    Q_OBJECT

public:
    // `compact` leaves out the symbol (the zone inside a sheet's file row).
    explicit MoneyDropZone(bool compact = false, QWidget *parent = nullptr);

    bool dropping() const { return m_dropping; }
    // The local file of the first item of a drag, or nothing.
    static std::optional<QString> firstFile(const QMimeData *data);

signals:
    void dropped(const QString &path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setDropping(bool dropping);

    bool m_dropping = false;
    RBSymbolView *m_symbol = nullptr;
    QLabel *m_text;
};
