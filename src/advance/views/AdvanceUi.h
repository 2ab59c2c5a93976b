#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QBoxLayout;

// Small helpers the advance screens share.
namespace AdvanceUi {

// A text for a button, check box or menu item shown as it is: "&" is a character there, not
// the mark of a shortcut letter ("Rider & stage plot sent").
inline QString plain(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Shows `widget` in `layout` in place of `current`, which goes; `current` becomes `widget`.
void replace(QBoxLayout *layout, QPointer<QWidget> &current, QWidget *widget);

// A panel on the quiet fill colour with rounded corners (the link row, the venue's sections).
class FillPanel : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace AdvanceUi
