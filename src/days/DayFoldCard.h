#pragma once

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class RBSymbolView;

// The header of a foldable day card, one button: chevron, icon, title in capitals and, while
// folded, the summary. Clicks anywhere in it (its free space included) fold or unfold.
class DayFoldHeader : public QAbstractButton {
    Q_OBJECT

public:
    DayFoldHeader(const QString &title, const QString &icon, QWidget *parent = nullptr);
    void showState(bool open, const std::optional<QString> &summary, bool empty);
    QLabel *titleLabel() const { return m_title; }
    QLabel *summaryLabel() const { return m_summary; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();
    QString m_titleText;
    bool m_open = false;
    bool m_empty = false;
    bool m_stateShown = false;
    RBSymbolView *m_chevron;
    RBSymbolView *m_icon;
    QLabel *m_title;
    QLabel *m_summary;
};

// A card of the day sheet that folds to its header line. Its open state is the shared
// DayFold's entry for its key; folded it shows its summary, and a folded card with nothing
// to show is drawn dimmed (dashed outline, no fill).
class DayFoldCard : public QWidget {
    Q_OBJECT

public:
    DayFoldCard(const QString &key, const QString &title, const QString &icon, QWidget *parent = nullptr);

    // The body shown while open; the card takes ownership.
    void setContent(QWidget *content);
    // The body made the first time the card is open, and kept from then on: a card that stays
    // folded builds none of it. Replaces a body not made yet.
    void setContentMaker(std::function<QWidget *()> make);
    // A small control at the right end of the header (an add button); may be none.
    void setAccessory(QWidget *accessory);
    void setSummary(const std::optional<QString> &summary, bool empty);

    QString key() const { return m_key; }
    bool isOpen() const;
    bool isDimmed() const;
    DayFoldHeader *header() const { return m_header; }
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void place(QWidget *content);
    QString m_key;
    std::optional<QString> m_summary;
    bool m_empty = false;
    bool m_summarySet = false;
    DayFoldHeader *m_header;
    QWidget *m_accessory = nullptr;
    QWidget *m_content = nullptr;
    std::function<QWidget *()> m_makeContent;
    QVBoxLayout *m_layout;
    QHBoxLayout *m_headerRow;
};
