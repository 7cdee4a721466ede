// orvu-bake-library --seal-key KEYFILE [FOLDER]: bakes every catalogue row into
// the built-in model library (default: the library folder a development run
// reads) and seals it with the private key in KEYFILE.

#include "appinfo/appinfo.h"
#include "bake/bake.h"
#include "bake/bake_args.h"
#include "data/model_library.h"
#include "guard/guard.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <exception>
#include <stdexcept>
#include <iostream>

int main(int argc, char** argv) {
  try {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Caches (texture maps) go to a folder private to this run, so nothing a
    // user's earlier run left behind reaches the library.
    QTemporaryDir user_data;
    if (!user_data.isValid()) throw std::runtime_error("无法建立临时文件夹");
    qputenv("LOCALAPPDATA", user_data.path().toUtf8());
    orvu::appinfo::init_paths();
    QGuiApplication app(argc, argv);

    const std::optional<orvu::bake::ToolArgs> args = orvu::bake::tool_args(QCoreApplication::arguments().mid(1));
    if (!args) {
      std::cerr << "用法：orvu-bake-library --seal-key 私钥文件 [模型库文件夹]\n";
      return 2;
    }
    // Read first: a missing key fails before anything is baked.
    const orvu::guard::SealKey key = orvu::guard::SealKey::read(args->seal_key);
    orvu::bake::BakeOptions options;
    options.dir = args->dir.empty() ? orvu::data::BUILTIN_MODEL_DIR() : args->dir;
    const orvu::bake::BakeReport r = orvu::bake::bake_library(options);
    // Sealed last, so the manifest holds the digests of the files just written.
    orvu::guard::sign_library(options.dir, key);
    std::cout << "已烘焙 " << r.keys.size() << " 个模型到 " << options.dir;
    if (!r.removed.empty()) std::cout << "，删除 " << r.removed.size() << " 个旧文件";
    std::cout << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
