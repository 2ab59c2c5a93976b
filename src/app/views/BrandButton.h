#pragma once

#include "app/views/HoverButton.h"

class AppStore;
class BrandMark;
class QLabel;

// The product's mark and name at the leading end of the toolbar; it leads back to the open
// tour's day page (today's when the tour runs today), or to the tours home.
class BrandButton : public HoverButton {
    Q_OBJECT

public:
    explicit BrandButton(AppStore &store, QWidget *parent = nullptr);

protected:
    void paintBackground(QPainter &painter) override;

private:
    void applyLook();

    AppStore &m_store;
    BrandMark *m_mark;
    QLabel *m_name;
};
