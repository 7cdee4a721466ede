#pragma once
// Pictures of the asset tiles and the style chips, and what a click on a model
// tile does. The painting functions have the shape of a _mk_pix callback once
// their record is bound.

#include "base/value.h"
#include "render/model_plan.h"

#include <string>

class QPainter;

namespace orvu::mainwin {

class ToolHost;

// The tile picture of catalogue entry `fi` in a w x h tile: the thumbnail of
// its model file fitted into the tile with a faint frame, else its plan symbol
// at its size (800 x 600 mm when it has none). Never throws.
void _draw_model_legend(QPainter& pnt, const Value& fi, int w, int h);

// Prepares the entry's plan silhouette, then arms the window's plan editor to
// place it: built-in library entries by key alone, imported ones with their model path.
void _place_model(ToolHost& win, const std::string& key, const Value& fi);

// The colour chip of style record `st`: its preview colours as equal vertical
// bands across the full width, inset by `pad` at top and bottom (at least 1 px tall).
void _style_chip(QPainter& pnt, const Value& st, int w, int h, int pad = 6);

// Builds the plan silhouette of a model entry's file into the silhouette
// cache; nothing for other entries. Swallows every failure.
using render::warm_model_sil;

}  // namespace orvu::mainwin
