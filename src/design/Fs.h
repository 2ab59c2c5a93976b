#pragma once

#include <QtGui/QFont>

// The application's fonts, sized by the user's text size ("textScale"). Every member reads
// the setting afresh, so a font asked for after a change of text size has the new size;
// components ask again whenever AppLook announces a change.
//
// One point of the design equals one logical pixel, so sizes are pixel sizes.
namespace Fs {

// The stored text size: the setting "textScale" as a number, 0 when it is unset or not a
// number.
double textScale();

// Rounds to the nearest whole number, halves away from zero.
int round(double value);

// base × textScale rounded, or base × 1.15 rounded while the text size is unset, zero or
// negative: the size of every font below.
int scaled(double base);
// base × textScale rounded, or `fallback` while the text size is unset, zero or negative.
int scaled(double base, int fallback);

// Reads the system's font configuration (its files and the font cache), which the first text on
// screen would otherwise wait for; Qt's font database then finds it read. Safe on any thread and
// before the application object exists.
void prepare();
// Before the first font the main thread makes: the font configuration read, here when `prepare`
// has not begun, or by `prepare` under way on another thread, waited for a while rather than
// read a second time beside it.
void awaitPrepared();

// The system font at a pixel size and weight.
QFont system(int pixelSize, QFont::Weight weight = QFont::Normal);
// The system's fixed-pitch font at a pixel size: a family whose letters, digits and signs all
// have one advance (see monospacedFamily).
QFont monospaced(int pixelSize);
// Whether the font's letters, digits, signs and blank all advance by the same width.
bool hasOneAdvance(QFont font);
// `preferred`'s family when its glyphs have one advance; else a family of the font database whose
// glyphs have (families that call themselves fixed pitch first); `preferred`'s when none has.
QString monospacedFamily(const QFont &preferred);

QFont caption();     // 10, regular
QFont caption2();    // 10, medium
QFont subheadline(); // 11, regular
QFont callout();     // 12, regular
QFont body();        // 13, regular
QFont headline();    // 13, semibold
QFont time();        // 13, semibold, even-width digits
QFont title3();      // 15, semibold
QFont title2();      // 17, semibold
QFont title();       // 22, bold
QFont largeTitle();  // 26, bold

// A copy of a font with another weight (see faceWeight).
QFont weighted(QFont font, QFont::Weight weight);

// The weight to ask for `weight` by, given the weights of the faces of the family that draws it
// (upright ones): `weight` itself, unless the family lacks it and Qt would draw it with a lighter
// face that is nearer to it than any other, below bold; then that face's weight. Qt makes a font
// engine for every weight asked for, also for two weights it draws with one face (Medium with
// Book); each engine costs as much font configuration work as a face of its own. Weights from
// bold up stay as they are: Qt may embolden a face asked for by them.
int faceWeight(const QList<int> &faces, int weight);
// The same for a font's own family, as the font database has it (read once per family).
QFont::Weight faceWeight(const QFont &font, QFont::Weight weight);

} // namespace Fs
