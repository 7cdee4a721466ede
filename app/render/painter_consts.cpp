/*
 * Turns colour values from the data tables into QColor and builds the silhouette folder's path.
 */
#include "render/painter_consts.h"

#include "appinfo/appinfo.h"
#include "base/num.h"

#include <filesystem>

namespace orvu::render {

QColor _c(const Value& colour) {
  if (colour.is_string()) return QColor(QString::fromStdString(colour.get<std::string>()));
  if (colour.is_array() && colour.size() >= 3) {
    auto at = [&](std::size_t i) { return int(num::int_or(colour[i], 0)); };
    return QColor(at(0), at(1), at(2), colour.size() >= 4 ? at(3) : 255);
  }
  // Anything else, such as a list under three numbers, gives an invalid QColor.
  return QColor();
}

std::string _SIL_DIR() { return (std::filesystem::path(appinfo::CACHE_DIR()) / "modelsil").string(); }

}  // namespace orvu::render
