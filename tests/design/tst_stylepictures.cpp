// Fields' panels, buttons' bevels and backgrounds and check and radio indicators come from
// pictures kept for the run: they must look as drawn in place (by Fusion, by the button styles),
// in every state, the first time and again from the kept picture.
#include "DesignTest.h"

#include "design/RBAppStyle.h"
#include "design/RBFilterChip.h"
#include "design/RBKeptPictures.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBTextEditor.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QColor ground(236, 231, 222);

QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(246, 246, 248));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
    palette.setColor(QPalette::Text, QColor(20, 20, 24));
    palette.setColor(QPalette::WindowText, QColor(20, 20, 24));
    palette.setColor(QPalette::Button, QColor(240, 240, 242));
    return palette;
}

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(36, 36, 40));
    palette.setColor(QPalette::Base, QColor(28, 28, 30));
    palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
    palette.setColor(QPalette::Text, QColor(235, 235, 240));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 240));
    palette.setColor(QPalette::Button, QColor(50, 50, 54));
    return palette;
}

// The largest difference of a colour channel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(left[x]) - qRed(right[x])),
                                std::abs(qGreen(left[x]) - qGreen(right[x])), std::abs(qBlue(left[x]) - qBlue(right[x]))});
        }
    }
    return largest;
}

// The primitive drawn by `style` on the ground, at an offset inside a larger picture.
QImage drawn(const QStyle &style, QStyle::PrimitiveElement element, const QStyleOption &option)
{
    QImage image(option.rect.size() + QSize(12, 10), QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.translate(4, 3);
    style.drawPrimitive(element, &option, &painter);
    return image;
}

// How many pixels differ from the ground: a picture drawn empty would pass any comparison.
int inkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != ground.rgb() ? 1 : 0;
    }
    return inked;
}

// An option of the kind the element is drawn with: a field's frame, a tool button's or a
// button's (check and radio boxes are buttons too).
struct Option {
    QStyleOptionFrame frame;
    QStyleOptionButton button;
    QStyleOptionToolButton tool;
    QStyle::PrimitiveElement element;

    Option(QStyle::PrimitiveElement pe, const QSize &size, int state, const QPalette &palette, int extra) : element(pe)
    {
        frame.lineWidth = extra;
        button.features = QStyleOptionButton::ButtonFeatures(extra);
        tool.features = QStyleOptionToolButton::ToolButtonFeatures(extra);
        for (QStyleOption *each : {static_cast<QStyleOption *>(&frame), static_cast<QStyleOption *>(&button),
                                   static_cast<QStyleOption *>(&tool)}) {
            each->rect = QRect(QPoint(0, 0), size);
            each->state = QStyle::State(state);
            each->palette = palette;
            each->palette.setCurrentColorGroup((state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled);
        }
    }
    QStyleOption &get()
    {
        if (element == QStyle::PE_PanelLineEdit)
            return frame;
        if (element == QStyle::PE_PanelButtonTool)
            return tool;
        return button;
    }
};

// Shows `window` and compares `area` of it drawn from the kept pictures (the first time, and
// again from what was kept) with the same drawn in place: within two units of colour, for
// shapes whose soft edges lie over each other.
void looksAsDrawnInPlace(QWidget &window, const QRect &area)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto grabbed = [&] { return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32); };
    QImage inPlace;
    {
        const RBKeptPictures::InPlace drawnInPlace;
        inPlace = grabbed();
    }
    QVERIFY(inkedPixels(inPlace) > 0);
    QVERIFY2(largestDifference(grabbed(), inPlace) <= 2, "first");
    QVERIFY2(largestDifference(grabbed(), inPlace) <= 2, "kept");
}

} // namespace

class StylePicturesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(DesignTest::useSettingsIn(m_dir));
        AppLook::install(false);
    }
    void cleanup() { DesignTest::setAppearance(u"light"_s); }

    void asFusionDrawsThem_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("extra"); // a field's line width, a button's features
        using S = QStyle;
        const int on = S::State_Enabled | S::State_On;
        const int off = S::State_Enabled | S::State_Off;
        QTest::newRow("search field") << int(S::PE_PanelLineEdit) << QSize(220, 28) << int(S::State_Enabled) << false << 1;
        QTest::newRow("search field, focused") << int(S::PE_PanelLineEdit) << QSize(220, 28)
                                               << int(S::State_Enabled | S::State_HasFocus) << false << 1;
        QTest::newRow("field, disabled") << int(S::PE_PanelLineEdit) << QSize(220, 28) << int(S::State_None) << false << 1;
        QTest::newRow("field, read only") << int(S::PE_PanelLineEdit) << QSize(160, 24)
                                          << int(S::State_Enabled | S::State_ReadOnly) << false << 1;
        QTest::newRow("field without a frame") << int(S::PE_PanelLineEdit) << QSize(160, 24) << int(S::State_Enabled) << false << 0;
        QTest::newRow("field, dark") << int(S::PE_PanelLineEdit) << QSize(300, 30) << int(S::State_Enabled) << true << 1;
        QTest::newRow("field, dark, focused") << int(S::PE_PanelLineEdit) << QSize(300, 30)
                                              << int(S::State_Enabled | S::State_HasFocus) << true << 1;
        QTest::newRow("check box, on") << int(S::PE_IndicatorCheckBox) << QSize(14, 14) << on << false << 0;
        QTest::newRow("check box, off") << int(S::PE_IndicatorCheckBox) << QSize(14, 14) << off << false << 0;
        QTest::newRow("check box, partly") << int(S::PE_IndicatorCheckBox) << QSize(14, 14)
                                           << int(S::State_Enabled | S::State_NoChange) << false << 0;
        QTest::newRow("check box, pressed") << int(S::PE_IndicatorCheckBox) << QSize(14, 14) << int(on | S::State_Sunken)
                                            << false << 0;
        QTest::newRow("check box, disabled") << int(S::PE_IndicatorCheckBox) << QSize(14, 14) << int(S::State_On) << false << 0;
        QTest::newRow("check box, dark, on") << int(S::PE_IndicatorCheckBox) << QSize(14, 14) << on << true << 0;
        QTest::newRow("radio, on") << int(S::PE_IndicatorRadioButton) << QSize(14, 14) << on << false << 0;
        QTest::newRow("radio, off, hovered") << int(S::PE_IndicatorRadioButton) << QSize(14, 14)
                                             << int(off | S::State_MouseOver) << false << 0;
        QTest::newRow("radio, dark, off") << int(S::PE_IndicatorRadioButton) << QSize(14, 14) << off << true << 0;
        const int raised = S::State_Enabled | S::State_Raised;
        QTest::newRow("button") << int(S::PE_PanelButtonCommand) << QSize(133, 26) << raised << false << 0;
        QTest::newRow("button, default") << int(S::PE_PanelButtonCommand) << QSize(133, 26) << raised << false
                                         << int(QStyleOptionButton::DefaultButton);
        QTest::newRow("button, pressed") << int(S::PE_PanelButtonCommand) << QSize(133, 26) << int(S::State_Enabled | S::State_Sunken)
                                         << false << 0;
        QTest::newRow("button, hovered") << int(S::PE_PanelButtonCommand) << QSize(133, 26) << int(raised | S::State_MouseOver)
                                         << false << 0;
        QTest::newRow("button, focused") << int(S::PE_PanelButtonCommand) << QSize(90, 24) << int(raised | S::State_HasFocus)
                                         << false << 0;
        QTest::newRow("button, disabled") << int(S::PE_PanelButtonCommand) << QSize(90, 24) << int(S::State_Raised) << false << 0;
        QTest::newRow("button, dark") << int(S::PE_PanelButtonCommand) << QSize(133, 26) << raised << true << 0;
        QTest::newRow("tool button, raised") << int(S::PE_PanelButtonTool) << QSize(24, 23) << raised << false << 0;
        QTest::newRow("tool button, on") << int(S::PE_PanelButtonTool) << QSize(24, 23) << int(S::State_Enabled | S::State_On)
                                         << false << 0;
        QTest::newRow("tool button, pressed, dark") << int(S::PE_PanelButtonTool) << QSize(148, 25)
                                                    << int(S::State_Enabled | S::State_Sunken) << true << 0;
    }
    void asFusionDrawsThem()
    {
        QFETCH(int, element);
        QFETCH(QSize, size);
        QFETCH(int, state);
        QFETCH(bool, dark);
        QFETCH(int, extra);
        RBAppStyle ours;
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
        const auto pe = QStyle::PrimitiveElement(element);
        const QPalette palette = dark ? darkPalette() : lightPalette();
        Option option(pe, size, state, palette, extra);

        // What Fusion draws, with the style's own colour for indicators on a dark ground.
        Option expected(pe, size, state, palette, extra);
        if (dark && (pe == QStyle::PE_IndicatorCheckBox || pe == QStyle::PE_IndicatorRadioButton))
            expected.get().palette.setColor(QPalette::Window, RBAppStyle::darkIndicatorGround());
        const QImage fusions = drawn(*fusion, pe, expected.get());
        QVERIFY(inkedPixels(fusions) > 0);

        // The first time, then from the kept picture, then after the other states of the same
        // size were drawn (a picture kept for another state must not be shown for this one).
        QVERIFY2(largestDifference(drawn(ours, pe, option.get()), fusions) <= 1, "first");
        QVERIFY2(largestDifference(drawn(ours, pe, option.get()), fusions) <= 1, "kept");
        using S = QStyle;
        for (const int other : {int(S::State_Enabled), int(S::State_Enabled | S::State_HasFocus),
                                int(S::State_Enabled | S::State_On), int(S::State_Enabled | S::State_Off),
                                int(S::State_Enabled | S::State_Raised), int(S::State_Enabled | S::State_Sunken),
                                int(S::State_None)}) {
            for (const int otherExtra : {0, 1, int(QStyleOptionButton::DefaultButton)}) {
                Option another(pe, size, other, palette, otherExtra);
                drawn(ours, pe, another.get());
            }
        }
        Option otherColours(pe, size, state, dark ? lightPalette() : darkPalette(), extra);
        drawn(ours, pe, otherColours.get());
        QVERIFY2(largestDifference(drawn(ours, pe, option.get()), fusions) <= 1, "after other states");
    }

    // A search field on screen, drawn by the application's style twice over, looks as a field
    // drawn by Fusion.
    void aFieldOnScreen()
    {
        RBAppStyle ours;
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
        const auto grabbed = [](QStyle *style, const QString &text) {
            QLineEdit field;
            field.setStyle(style);
            field.setPalette(lightPalette());
            field.setPlaceholderText(u"Search"_s);
            field.setText(text);
            field.resize(240, 28);
            return field.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage fusions = grabbed(fusion.get(), QString());
        QVERIFY(grabbed(fusion.get(), u"Köln"_s) != fusions); // the text shows
        QVERIFY(largestDifference(grabbed(&ours, QString()), fusions) <= 1);
        QVERIFY(largestDifference(grabbed(&ours, QString()), fusions) <= 1);
        QVERIFY(largestDifference(grabbed(&ours, u"Köln"_s), grabbed(fusion.get(), u"Köln"_s)) <= 1);
    }

    // The primary and secondary buttons' backgrounds look as drawn in place, whatever button of
    // the same size was drawn before (rows of one text follow each other on purpose).
    void buttonsAsDrawnInPlace_data()
    {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<bool>("destructive");
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<QString>("text");
        for (const QString &appearance : {u"light"_s, u"dark"_s}) {
            for (const QString &text : {u"Save"_s, u"Add a person to the crew"_s}) {
                for (const bool primary : {true, false}) {
                    for (const bool destructive : {false, true}) {
                        QTest::addRow("%s %s%s, %s", primary ? "primary" : "secondary", destructive ? "destructive " : "",
                                      qPrintable(text), qPrintable(appearance))
                            << primary << destructive << appearance << text;
                    }
                }
            }
        }
    }
    void buttonsAsDrawnInPlace()
    {
        QFETCH(bool, primary);
        QFETCH(bool, destructive);
        QFETCH(QString, appearance);
        QFETCH(QString, text);
        DesignTest::setAppearance(appearance);
        QWidget window;
        window.resize(360, 80);
        auto *button = new QPushButton(text, &window);
        if (primary)
            RBPrimaryButtonStyle::shared()->apply(button);
        else
            RBSecondaryButtonStyle::shared()->apply(button);
        if (destructive)
            RBButtonStyle::setRole(button, RBButtonStyle::Role::Destructive);
        button->move(20, 20);
        button->resize(button->sizeHint());
        // The primary's fill, sheen and border lie over each other at its corners: each rounds
        // a unit at the soft pixels there.
        looksAsDrawnInPlace(window, button->geometry());
    }

    // Rounded panels of every size share one picture of their corners and edges: each looks as
    // drawn in place, with an opaque or a see-through inside, in any order.
    void roundedPanelsAsDrawnInPlace()
    {
        const auto drawnOn = [](const QSize &size, const std::function<void(QPainter &)> &paint) {
            QImage image(size + QSize(8, 8), QImage::Format_RGB32);
            image.fill(ground);
            QPainter painter(&image);
            paint(painter);
            return image;
        };
        for (const QColor &fill : {QColor(255, 255, 255), QColor(10, 132, 255, 90)}) {
            for (const qreal radius : {6.0, 12.0}) {
                // Beside the common sizes, those at and just past where each radius's panel
                // starts to be sliced one way or both.
                for (const QSize &size : {QSize(40, 40), QSize(380, 150), QSize(60, 300), QSize(25, 25), QSize(300, 26),
                                          QSize(17, 18), QSize(18, 17), QSize(29, 30), QSize(30, 29)}) {
                    const QRect rect(QPoint(4, 4), size);
                    const auto panel = [&](QPainter &p) { RBKeptPictures::roundedPanel(p, rect, radius, fill, QColor(0, 0, 0, 40)); };
                    QImage inPlace;
                    {
                        const RBKeptPictures::InPlace drawnInPlace;
                        inPlace = drawnOn(size, panel);
                    }
                    const QByteArray what = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + " r"
                        + QByteArray::number(radius) + " alpha " + QByteArray::number(fill.alpha());
                    QVERIFY2(inkedPixels(inPlace) > 0, what);
                    QVERIFY2(largestDifference(drawnOn(size, panel), inPlace) <= 2, what);
                    QVERIFY2(largestDifference(drawnOn(size, panel), inPlace) <= 2, what);
                }
            }
        }
    }

    // Filter chips, pills and text editors' frames look as drawn in place, selected or not, in both
    // appearances, the first time and from the kept picture.
    void panelsAsDrawnInPlace_data()
    {
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<bool>("selected");
        for (const QString &appearance : {u"light"_s, u"dark"_s}) {
            for (const bool selected : {false, true})
                QTest::addRow("%s%s", qPrintable(appearance), selected ? ", selected" : "") << appearance << selected;
        }
    }
    void panelsAsDrawnInPlace()
    {
        QFETCH(QString, appearance);
        QFETCH(bool, selected);
        DesignTest::setAppearance(appearance);
        QWidget window;
        window.resize(420, 260);
        auto *chip = new RBFilterChip(u"Travelling"_s, 12, RBTone::Accent, selected, [] {}, &window);
        auto *wide = new RBFilterChip(u"Everyone on the tour"_s, std::nullopt, RBTone::Neutral, selected, [] {}, &window);
        auto *editor = new RBTextEditor(u"Notes"_s, u"Anything the crew should know"_s, std::nullopt, false, 90, 140, &window);
        chip->move(10, 10);
        chip->resize(chip->sizeHint());
        wide->move(10, 50);
        wide->resize(wide->sizeHint());
        editor->setGeometry(10, 90, 380, 150);
        int x = 200;
        for (const auto &[tone, style] : {std::pair{RBTone::Accent, RBPill::Style::Soft}, std::pair{RBTone::Warning, RBPill::Style::Soft},
                                          std::pair{RBTone::Danger, RBPill::Style::Solid}}) {
            auto *pill = new RBPill(u"Confirmed"_s, tone, QString(), style, &window);
            pill->move(x, 10);
            pill->resize(pill->sizeHint());
            x += pill->width() + 6;
        }
        // A selected chip's fill and hairline are both see-through: each rounds a unit.
        looksAsDrawnInPlace(window, window.rect());
    }
};

QTEST_MAIN(StylePicturesTest)
#include "tst_stylepictures.moc"
