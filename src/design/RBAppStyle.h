#pragma once

#include <QtWidgets/QProxyStyle>

// The application's style: Fusion, with check boxes and radio buttons that stay clearly
// visible on a dark ground (Fusion outlines them in a shade darker than the window, which on a
// dark window is nearly black), and flat scroll bars: a plain track and a rounded thumb, in
// place of Fusion's shaded ones, whose gradients cost a fair part of every repaint of a long
// page. Every label it polishes that still guesses its format (AutoText) shows plain text, the
// tooltips' label included: service and user text never turns into markup (see RBText). A tool bar's overflow button shows a symbol of the application's own: Fusion's image
// for it made every tool bar load and probe all of Qt's image format plugins. A menu button
// made by RBMenuButton draws no menu arrow. A scroll area is no stop of the Tab order (a click
// still gives it the keyboard), and Alt alone moves into the menu bar.
class RBAppStyle : public QProxyStyle {
    Q_OBJECT

public:
    RBAppStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    // Plain one-line texts (labels that QLabel paints itself, buttons', boxes' and tabs' titles)
    // are drawn from the line shaped once for the run, as Fusion draws them.
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // Alt pressed and let go alone moves into the menu bar, as on the other desktops.
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // The window colour an indicator is drawn against on a dark ground: Fusion darkens it for
    // the outline, which then stands out like a secondary text.
    static QColor darkIndicatorGround();

private:
    // Fields' panels and check and radio indicators are drawn from pictures kept for the run.
    void drawKept(PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
};
