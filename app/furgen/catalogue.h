#pragma once
// The generator module's constants and its catalogue: the render presets of
// MAT, the C_ colours, BOOK_COLS, the procedural model catalogue FURNITURE and
// `build`, which makes one catalogue model at its default size.

#include "base/value.h"
#include "furgen/kernel.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvu::furgen {

// The render presets, in table order. The table is built on first use and
// never changes, so a group may keep a pointer to its preset.
class MatTable {
 public:
  MatTable();
  // The preset under `key`; throws std::out_of_range naming the key.
  const mesh::MatPreset& operator[](std::string_view key) const;
  const std::vector<std::pair<std::string, mesh::MatPreset>>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<std::pair<std::string, mesh::MatPreset>> items_;
};
const MatTable& MAT();

// Shared furniture palette.
inline constexpr Rgb C_WALNUT{107, 79, 58};
inline constexpr Rgb C_OAK{198, 166, 120};
inline constexpr Rgb C_BEIGE{206, 198, 186};
inline constexpr Rgb C_MATT{238, 234, 226};
inline constexpr Rgb C_WHITE{246, 244, 239};
inline constexpr Rgb C_BLUE_GRAY{176, 183, 188};
inline constexpr Rgb C_LINEN{203, 209, 212};
inline constexpr Rgb C_RUNNER{146, 151, 156};
inline constexpr Rgb C_BRASS{176, 142, 86};
inline constexpr Rgb C_DARK{72, 66, 60};
inline constexpr Rgb C_CERAMIC{243, 242, 238};
inline constexpr Rgb C_SEAT{230, 229, 224};
inline constexpr Rgb C_CHROME{196, 200, 204};
inline constexpr Rgb C_PANEL{78, 82, 86};
inline constexpr Rgb C_LED{110, 200, 220};
inline constexpr Rgb C_CURTAIN{196, 190, 180};
inline constexpr Rgb C_SHEER{237, 238, 237};
inline constexpr Rgb C_BLIND{207, 201, 191};
inline constexpr Rgb C_RAIL{178, 174, 168};
inline constexpr Rgb C_GLASS{206, 216, 220};
inline constexpr Rgb C_FRAME{58, 60, 62};
inline constexpr Rgb C_STONE{224, 222, 217};
inline constexpr Rgb C_MIRROR{222, 232, 238};
inline constexpr Rgb C_SCREEN{26, 27, 30};
inline constexpr Rgb C_AC{240, 240, 238};
inline constexpr Rgb C_AC_DARK{150, 152, 154};
inline constexpr Rgb C_BOTTLE{54, 82, 60};
inline constexpr Rgb C_BOTTLE_RED{104, 44, 50};
// Dark timber of the timber fence, the bamboo wall and the deck road.
inline constexpr Rgb C_FENCE_WOOD_D{108, 76, 46};
// Light timber worktop of the kitchen runs and the cream console.
inline constexpr Rgb C_KIT_TOP_WOOD{231, 223, 206};

// Rugs.
inline constexpr Rgb C_RUG_WOOL{203, 194, 178};
inline constexpr Rgb C_RUG_WOOL_B{170, 160, 144};
inline constexpr Rgb C_RUG_SHAG{236, 230, 219};
inline constexpr Rgb C_RUG_TASSEL{228, 219, 202};
inline constexpr Rgb C_RUG_RED{146, 62, 54};
inline constexpr Rgb C_RUG_CREAM{226, 214, 190};
inline constexpr Rgb C_RUG_NAVY{46, 62, 92};
inline constexpr Rgb C_RUG_GOLD{198, 160, 96};
inline constexpr Rgb C_RUG_GRAY{118, 124, 130};

// Book colours; a book picks one by index, so the order is data.
inline constexpr std::array<Rgb, 7> BOOK_COLS{{{150, 58, 54},
                                              {64, 92, 118},
                                              {156, 126, 70},
                                              {92, 108, 80},
                                              {118, 88, 112},
                                              {58, 72, 92},
                                              {176, 168, 150}}};

// A generator called with w, l (the row's depth) and h in millimetres; a row
// that binds style arguments holds a closure over them.
using Generator = std::function<Groups(double w, double l, double h)>;

// One catalogue row. Sizes keep their kind: whole millimetres as integers,
// the odd real-valued depth as a double.
struct GenModelSpec {
  int no = 0;  // place in the catalogue, 1-based
  std::string key;
  std::string name;
  std::string cat;
  Value w, d, h;
  std::optional<std::string> fit;
  Generator build;
  std::optional<std::string> plan;
};

// The catalogue in catalogue order, whatever order its rows were added in.
class Catalogue {
 public:
  explicit Catalogue(std::vector<GenModelSpec> rows);
  // The row under `key` (exact match); throws std::out_of_range naming the key.
  const GenModelSpec& at(std::string_view key) const;
  bool contains(std::string_view key) const { return index_.count(std::string(key)) != 0; }
  const std::vector<GenModelSpec>& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  std::vector<GenModelSpec> rows_;
  std::unordered_map<std::string, std::size_t> index_;
};
const Catalogue& FURNITURE();

struct BuildResult {
  Groups groups;
  const GenModelSpec& spec;  // the catalogue's own row
};

// Makes the model of row `key` at the row's default size. An unknown key
// throws std::out_of_range naming the key; nothing is generated.
BuildResult build(std::string_view key);

}  // namespace orvu::furgen
