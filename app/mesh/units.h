#pragma once
// The units of a model file's numbers, its extents in them and the unit an
// import takes them to be in.

#include "mesh/mesh.h"

#include <array>

namespace orvu::mesh {

// The length units a model file's numbers may be in.
enum class Unit { mm, cm, m, inch };
inline constexpr std::array<Unit, 4> UNITS{Unit::mm, Unit::cm, Unit::m, Unit::inch};
// Millimetres in one of the unit.
double unit_mm(Unit u);
// "毫米", "厘米", "米" or "英寸".
const char* unit_name(Unit u);

// A model file's extents in its own numbers (z up: w across, d deep, h tall)
// and the unit they are taken to be in: glTF states metres; an OBJ states
// none, so it is guessed from the longest extent (below 10 metres, below 350
// centimetres, else millimetres). Fails as load_mesh does.
struct Extents {
  Size3 raw;
  Unit unit = Unit::mm;
};
Extents extents(const std::string& path);
// The extents in millimetres for `unit`.
Size3 in_mm(const Size3& raw, Unit unit);

}  // namespace orvu::mesh
