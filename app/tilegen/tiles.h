#pragma once
// Roof tiles: the geometry of one tile of each of the eight tile kinds, made
// in the tile's own frame, and the tile catalogue the roof's tile courses read.
//
// Tile frame: x runs along the tile's length from the eave end (x = 0) to the
// upper end (x = L); y runs across it, centred, from -W/2 to +W/2 (the seam
// ribs of `jsb` fall outward past the edges); z is height above the bearing
// plane z = 0. Eave parts lie within a few millimetres of x = 0. Callers give
// every face the normal hint (0, 0, 1), so the winding carries no meaning.

#include "base/value.h"
#include "mesh/mesh.h"

#include <string_view>
#include <utility>
#include <vector>

namespace orvu::tilegen {

// Shades of a tile face. Consumers colour SH_MAIN with the course colour,
// SH_LIT lighter(112), any other code darker(114).
inline constexpr int SH_MAIN = 0;
inline constexpr int SH_LIT = 1;
inline constexpr int SH_DARK = 2;

// One planar face of one tile: (points in the tile frame, shade).
using TileFace = std::pair<std::vector<mesh::Vec3>, int>;
// A cross-section: (y, z) pairs running from y = -W/2 to y = +W/2.
using Section = std::vector<std::pair<double, double>>;

// ---- frame, face record and rise rule

// Arch-rise ratio per tile kind as a share of the width (no `liuli` row: it
// asks with `tongwa`).
const Value& RISE();
// The highest rise `_rise` gives, mm.
inline constexpr double RISE_MAX = 110.0;

// Rise of kind `key`'s arched section at width W: min(max(H, W * ratio),
// RISE_MAX); an unlisted key has ratio 0.
double _rise(std::string_view key, double W, double H = 0.0);

// A list holding the one face (pts, shade).
std::vector<TileFace> _f(std::vector<mesh::Vec3> pts, int shade = SH_MAIN);

// ---- section primitives

// The arc through (+-w/2, z0) and (0, z0 + rise) as n + 1 points of rising y,
// crown up, or with `up` false mirrored about z0 + rise/2 (a trough). A rise
// of at most 1e-06 or n < 1 gives the flat pair [(-w/2, z0), (w/2, z0)].
Section _arc_pts(double w, double rise, int n = 4, bool up = true, double z0 = 0.0);

// The section carried from x0 to x0 + L: one SH_MAIN face per pair of
// consecutive points.
std::vector<TileFace> _strip_x(const Section& sec, double L, double x0 = 0.0);

// The face closing the section in the plane x (reversed when `rev`); none for
// a section of fewer than 3 points.
std::vector<TileFace> _cap_x(const Section& sec, double x, bool rev = false, int shade = SH_DARK);

// ---- the tile kinds (L, W, H in mm; H may be 0)

// Half-round barrel tile; `dang` adds the eave disc.
std::vector<TileFace> tongwa(double L, double W, double H, bool dang = false);
// Glazed barrel tile; `dang` adds the eave disc, its navel and the drip below.
std::vector<TileFace> liuli(double L, double W, double H, bool dang = false);
// Small grey tile: a shallow trough.
std::vector<TileFace> banwa(double L, double W, double H);
// S-shaped clay tile: a trough at -y, a crest at +y.
std::vector<TileFace> taowa(double L, double W, double H);
// Corrugated resin sheet: three waves across, no end faces.
std::vector<TileFace> resin(double L, double W, double H);
// Flat tile with a water rib on the +y edge and a dark band over its lower end.
std::vector<TileFace> pingwa(double L, double W, double H);
// Three-tab asphalt shingle: a flat head strip and three raised tabs.
std::vector<TileFace> lqwa(double L, double W, double H);
// Standing-seam metal sheet with a seam rib on each long edge.
std::vector<TileFace> jsb(double L, double W, double H);

// ---- catalogue and build entry

// Makes one tile of a kind; `dang` is passed on only by the barrel kinds.
using Builder = std::vector<TileFace> (*)(double L, double W, double H, bool dang);

// Tile kind key -> TileKind {name, fn, dang, lap, tris, real, note}: `fn` the
// builder's name (see `builder`), `dang` the kind has eave parts, `lap` the
// share of a tile's length the next course up covers, `tris` the triangles
// one tile counts against a budget, `real` (length along the slope, width
// along the eave) in mm. Eight rows, read-only.
const Value& TILES();

// Roof material key -> tile kind key.
const Value& MAT_TILE();

// The builder named by a TileKind's `fn`; nullptr for an unknown name.
Builder builder(std::string_view fn);

// The TileKind of the roof material `mat_key`; null when it has no tile kind.
const Value& tile_of(std::string_view mat_key);

// One tile of kind `key`; none for a kind TILES does not list.
std::vector<TileFace> build(std::string_view key, double L, double W, double H, bool dang = false);

// One tile of the material's kind and that kind key; ({}, "") when the
// material has no tile kind.
std::pair<std::vector<TileFace>, std::string> build_mat(std::string_view mat_key, double L, double W, double H,
                                                        bool dang = false);

}  // namespace orvu::tilegen
