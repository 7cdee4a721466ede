// orvu-bake-conversions --seal-key KEYFILE [FOLDER]: converts every model file
// of the built-in library (default: the folder a development run reads) for
// the GPU 3D view, into the folder's read-only layer of baked conversions, so
// that no user waits for the built-in models on the first 3D opening; then
// seals the library again with the private key in KEYFILE.

#include "appinfo/appinfo.h"
#include "bake/bake_args.h"
#include "base/files.h"
#include "data/model_library.h"
#include "gpu3d/convert.h"
#include "gpu3d/prep.h"
#include "guard/guard.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  try {
    QTemporaryDir user_data;
    if (!user_data.isValid()) throw std::runtime_error("无法建立临时文件夹");
    qputenv("LOCALAPPDATA", user_data.path().toUtf8());
    orvu::appinfo::init_paths();
    QCoreApplication app(argc, argv);
    const std::optional<orvu::bake::ToolArgs> args = orvu::bake::tool_args(QCoreApplication::arguments().mid(1));
    if (!args) {
      std::cerr << "用法：orvu-bake-conversions --seal-key 私钥文件 [模型库文件夹]\n";
      return 2;
    }
    const orvu::guard::SealKey key = orvu::guard::SealKey::read(args->seal_key);
    const std::string dir = args->dir.empty() ? orvu::data::BUILTIN_MODEL_DIR() : args->dir;
    const fs::path layer = fs::path(dir) / orvu::gpu3d::BAKED_LAYER;
    if (!fs::exists(orvu::gpu3d::balsam_program())) {
      // The view converts on first use then; the build still succeeds.
      std::cout << "未找到 3D 模型转换工具，跳过预转换\n";
      fs::create_directories(layer);
      orvu::files::write_file(QString::fromStdString((layer / ".stamp").string()), "skipped");
      orvu::guard::sign_library(dir, key);
      return 0;
    }
    std::vector<std::string> models;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::string ext = e.path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      if (e.is_regular_file() && (ext == ".glb" || ext == ".gltf" || ext == ".obj")) models.push_back(e.path().string());
    }
    std::sort(models.begin(), models.end());
    const auto r = orvu::gpu3d::bake_conversions(dir, models);
    std::cout << "已预转换 " << r.converted << " 个模型，沿用 " << r.kept << " 个";
    if (r.removed) std::cout << "，删除 " << r.removed << " 个旧转换";
    std::cout << "\n";
    // A model that fails here is converted (or reported) when a user first shows it.
    for (const auto& f : r.failed) std::cerr << "预转换失败：" << f << "\n";
    if (!orvu::gpu3d::bake_light_probe(layer.string()))
      std::cerr << "光照贴图未能预处理：3D 视图首次打开时处理\n";
    orvu::files::write_file(QString::fromStdString((layer / ".stamp").string()), "ok");
    // The conversion layer ships with the library: sealed with it.
    orvu::guard::sign_library(dir, key);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
