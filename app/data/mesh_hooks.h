#pragma once
// The one service of the mesh module that the model library needs: measuring a
// model file. The mesh reader installs its measure here; until it does, the
// default answers "size unknown" and the library falls back to its default size.

#include <functional>
#include <optional>
#include <string>

namespace orvu::data {

struct MeshSize {
  double w = 0.0, d = 0.0, h = 0.0;  // extents along x, y and z (z up), millimetres
  // Millimetres in one unit of the file's own numbers, as the measure took
  // them (a file may state none: the import lets the user set another).
  double unit_mm = 1.0;
};

// Returns the model's natural size, nothing when it cannot tell (no reader yet);
// a reader throws for a missing, unreadable or unsupported file.
using MeasureFn = std::function<std::optional<MeshSize>(const std::string& path)>;

// Installs the measure (an empty function restores the default).
void set_measure_hook(MeasureFn fn);

std::optional<MeshSize> measure(const std::string& path);

}  // namespace orvu::data
