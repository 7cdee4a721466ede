#pragma once
// Structural parts drawn in an item's own frame: pillars, slab boards, the
// joists and deck boards of timber floors; and the two finishing steps of the
// furniture step: an item's pattern image and a beam's axis line. Pure: they
// append to (or, for the pattern, change) a face list and read no project.
//
// Sources: builders_parts.cpp.

#include "base/value.h"
#include "view3d/builders.h"

#include <cstddef>
#include <vector>

namespace orvu::view3d {

// Pillars: a shaft in `main` between a base and a capital in `acc`.
void _mk_pillar(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                const MatColor& main, const MatColor& acc);
void _mk_pillar_round(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d,
                      double h, const MatColor& main, const MatColor& acc);
void _mk_pillar_oct(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                    const MatColor& main, const MatColor& acc);
void _mk_pillar_deco(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                     const MatColor& main, const MatColor& acc);

// Slab boards: the board in `main` and thin strips in `acc` along its longer side.
void _mk_slab_pc(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                 const MatColor& main, const MatColor& acc);
void _mk_slab_wood(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                   const MatColor& main, const MatColor& acc);

// Timber floors: joists run along local x (w long, d x h in section) with 4 mm
// end caps in `acc`; a deck board is a wood slab board.
void _mk_woodfloor_sq(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d,
                      double h, const MatColor& main, const MatColor& acc);
void _mk_woodfloor_log(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d,
                       double h, const MatColor& main, const MatColor& acc);
void _mk_woodfloor_deck(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d,
                        double h, const MatColor& main, const MatColor& acc);

// Lays the item's pattern image (attrs `tex`, tiled every `tex_tile` mm when
// above 0) over faces[n0..] and tints each towards the image's average colour,
// keeping its lightness against `ref`. No usable image: nothing changes.
// GUI thread only (the average colour is measured with Qt's image classes).
void _furn_surface(std::vector<Face>& faces, std::size_t n0, const Value& at, const QColor& ref);

// A beam's axis line: a 24 mm bar through its middle and a strip on its top,
// each running 120 mm past both ends; ten faces in `acc`, z from the beam's base.
void _beam_axis(std::vector<Face>& faces, double cx, double cy, double ang, double w, double h,
                const MatColor& acc);

}  // namespace orvu::view3d
