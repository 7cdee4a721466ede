#pragma once
// Application-wide manners of the windows on a small screen: value widgets
// leave the wheel to the page they sit on unless the user is working in them,
// every top-level window keeps its frame inside the screen, and tips draw
// their emphasis.

#include <QMargins>

class QWidget;

namespace orvu::mainwin {

// The frame the window manager adds around a top-level window: the window's
// own once it is known, else at least a usual title bar and border.
QMargins frame_reserve(const QWidget& w);

// Shrinks, then moves, the top-level `w` so that its frame lies inside its
// screen's available area; a maximised or full-screen window stays as it is.
void fit_to_screen(QWidget& w);

// Installs the application's filter (once; later calls do nothing): spin
// boxes, sliders and combo boxes take the wheel only with the focus, the
// wheel otherwise scrolling what holds them; every top-level window is fitted
// to its screen as it is shown; a tip's **...** emphasis shows bold.
void install_window_guards();

}  // namespace orvu::mainwin
