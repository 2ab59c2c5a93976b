#pragma once

#include "app/views/HoverButton.h"

#include <QtCore/QPointer>

class AppStore;
#include "design/Popover.h"
class QLabel;
class RBSymbolView;
class RunningDot;

// The open tour in the toolbar: its artist and name, with a dot while it runs today. A click
// opens the tour switcher under it (and closes it again).
class TourCrumb : public HoverButton {
    Q_OBJECT

public:
    explicit TourCrumb(AppStore &store, QWidget *parent = nullptr);

    // The texts the face shows (artist, name or the placeholder), and the running dot.
    QString faceText() const;
    bool showsDot() const;
    Popover *popover() const { return m_popover; }

protected:
    void paintBackground(QPainter &painter) override;

private:
    void refresh();
    void applyLook();
    void syncPopover();

    AppStore &m_store;
    RunningDot *m_dot;
    QLabel *m_artist;
    QLabel *m_name;
    RBSymbolView *m_chevron;
    QPointer<Popover> m_popover;
    QString m_fullArtist;
    QString m_fullName;
};
