#pragma once
// Bakes the procedural catalogue into the built-in model library: per row a
// GLB file, a thumbnail and an index entry. The baked files of the folder are
// replaced together once every row has succeeded; any failure leaves the
// folder as it was.

#include "base/errors.h"
#include "base/value.h"
#include "furgen/catalogue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::bake {

namespace F = orvu::furgen;

// Edge of the baked thumbnails, as the import thumbnails have it.
inline constexpr int THUMB_PX = 160;

// Makes the groups of one row; furgen's `build` unless a caller swaps it.
using RowBuilder = std::function<F::BuildResult(std::string_view key)>;

struct BakeOptions {
  std::string dir;                // the library folder; created when missing
  std::vector<std::string> keys;  // rows to bake, in this order; empty: every catalogue row
  RowBuilder build;               // empty: furgen::build
};

struct BakeReport {
  std::vector<std::string> keys;     // rows baked, in index order
  std::vector<std::string> removed;  // baked files of rows gone, deleted from the folder
};

// A row that could not be baked; the text names the row.
class BakeError : public ValueError {
 public:
  using ValueError::ValueError;
};

// Runs every row, then replaces the folder's index, `gen_*.glb` and
// `thumbs/gen_*.png` in one step (other files untouched). Throws BakeError
// naming the failing row, or ValueError when the folder cannot be written;
// no staging file stays behind.
BakeReport bake_library(const BakeOptions& options);

// True for keys that may name baked files: "gen_" and lower-case letters, digits, "_".
bool bakeable_key(std::string_view key);

// What in `groups` breaks the generator contract (colour channels whole 0-255
// and opaque, finite points, a preset of MAT), or nothing.
std::optional<std::string> contract_fault(const F::Groups& groups);

// The index entry of one row: file, name, cat, w, d, h as the row holds them,
// then fit and plan where the row has them.
Value index_entry(const F::GenModelSpec& row);

// The library-wide member that leads the index.
Value library_member();

}  // namespace orvu::bake
