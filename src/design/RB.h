#pragma once

#include "design/RBDynamicColor.h"

// The fixed palette of the application: named colour tokens with a light and a dark value,
// and the two brand colours that stay the same in both appearances. Every screen takes its
// colours from here (or from an RBTone), never from literals, so the whole interface follows
// the colour mode.
//
// Each token is built once, on its first read, and kept for the life of the process.
namespace RB {

// A dynamic colour named "rb." + name. Used by the tokens below and by areas that need a
// named colour of their own (the brand highlight, the planning outlines).
RBDynamicColor dynamic(const QString &name, const QColor &light, const QColor &dark);

const RBDynamicColor &accent();      // accent tone; dashes of the loading figure's ground
const RBDynamicColor &tint();        // window tint; base of the primary button
const RBDynamicColor &accentSoft();  // soft accent background; selected filter chips
const RBDynamicColor &warning();
const RBDynamicColor &warningSoft();
const RBDynamicColor &danger();      // also destructive buttons
const RBDynamicColor &dangerSoft();
const RBDynamicColor &info();
const RBDynamicColor &infoSoft();
const RBDynamicColor &special();
const RBDynamicColor &specialSoft();
const RBDynamicColor &neutralSoft();
const RBDynamicColor &canvas();      // page and window background
const RBDynamicColor &surface();     // cards and tiles
const RBDynamicColor &stroke();      // hairline borders of cards and tiles
const RBDynamicColor &canvasList();  // list column and sub-tab bar
const RBDynamicColor &fill();        // quiet fills of unselected chips and tabs

// Fixed brand colours, the same in both appearances.
QColor brandMint(); // #13D47F: solid accent background, count badges
QColor brandInk();  // #12201A: text on brandMint and on the solid warning background

// The desktop's own text and chrome colours, in our two appearances. They stand in for the
// system label colours that the components ask for ("primary", "secondary", "tertiary").
const RBDynamicColor &label();
const RBDynamicColor &secondaryLabel();
const RBDynamicColor &tertiaryLabel();
const RBDynamicColor &separator();
const RBDynamicColor &textBackground();

} // namespace RB
