#pragma once

// Keeps item views from repainting when their window becomes active or inactive. A list or
// table repaints its whole viewport at every activation change of its window, whatever the
// palette, though a palette that colours an active and an inactive window alike paints the same
// pixels again: each sheet opened over an area repainted the area's list behind it, in the turn
// the sheet first paints, and again when the sheet closed. A view whose palette tells the two
// apart still repaints, and the widgets inside every view are told of the change as before.
namespace RBSteadyActivation {

// For the whole program, from now on. Installing it again does nothing more.
void install();

} // namespace RBSteadyActivation
