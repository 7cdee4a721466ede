/*
 * Gives the tests scratch folders, byte-exact text files, checks on whether the converter or a
 * display is there, and a flat square face to build scenes from.
 */
#pragma once
// Helpers of the GPU view tests.

#include "appinfo/appinfo.h"
#include "gpu3d/convert.h"
#include "view3d/face.h"

#include <QGuiApplication>
#include <QLibraryInfo>

#include <filesystem>
#include <fstream>
#include <string>

namespace orvu::gpu3d::test {

namespace fs = std::filesystem;

// A fresh folder under the test's cache folder.
inline std::string fresh_dir(const std::string& name) {
  const fs::path d = fs::path(appinfo::CACHE_DIR()).parent_path() / "t" / name;
  // Clears what an earlier call with the same name left, so two users of one name would wipe each
  // other's files.
  fs::remove_all(d);
  fs::create_directories(d);
  return d.string();
}

inline void write_text(const std::string& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The tool and its glTF importer are installed.
inline bool converter_ready() {
  const std::string plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/assetimporters";
  // is_empty throws on a missing folder, so exists has to come first.
  return fs::exists(balsam_program()) && fs::exists(plugins) && !fs::is_empty(plugins);
}

inline bool renders() { return QGuiApplication::platformName() != QStringLiteral("offscreen"); }

inline view3d::Face quad(double x, double y, double s, double z, QColor col) {
  view3d::Face f;
  f.pts = {{x, y, z}, {x + s, y, z}, {x + s, y + s, z}, {x, y + s, z}};
  f.col = col;
  return f;
}

}  // namespace orvu::gpu3d::test
