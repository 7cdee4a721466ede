#pragma once
// Ready icons from icon kinds: each holds the kind painted at its nominal size
// and at twice it, painted anew on every call.

#include <QIcon>
#include <QString>

namespace orvu::mainwin {

// The plain icon in the light or the dark palette.
QIcon _tool_icon(const QString& kind, int size = 28, bool dark = false);

// The plain light icon with a small ink triangle in its bottom-right corner,
// for buttons that open a menu.
QIcon _menu_icon(const QString& key, int size = 20);

// The plain light icon drawn at reduced opacity: a switch that is off.
QIcon _fade_icon(const QString& kind, int size = 30, double alpha = 0.4);

}  // namespace orvu::mainwin
