#pragma once
// The program's folders inside the scratch folder, for the targets that read
// the model library, the user index or projects that name model files:
//   <scratch>/assets/models  built-in library (index.json and its models)
//   <scratch>/local/ORVU     user data (user_index.json, thumbnails)
// The library holds small models ("box.obj", "box.gltf"), so that entries
// naming them reach the code behind the file checks. The user index and
// projects name models by absolute path: the same models also lie at a fixed
// place, FIXED_MODELS. The working folder stays as it is (libFuzzer reads
// corpus folders given by relative path while it runs).

#include "appinfo/appinfo.h"
#include "fuzz_util.h"

#include <QtGlobal>

namespace fuzz {

inline constexpr std::string_view BOX_OBJ = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 1\nf 1 2 3\nf 1 3 4\n";
inline constexpr std::string_view BOX_GLTF =
    R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],)"
    R"("bufferViews":[{"buffer":0,"byteLength":36}],"accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}],)"
    R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],"nodes":[{"mesh":0}],"scenes":[{"nodes":[0]}]})";

inline void put_models(const QString& dir) {
  put(dir + QStringLiteral("/box.obj"), BOX_OBJ);
  put(dir + QStringLiteral("/box.gltf"), BOX_GLTF);
}

inline QString FIXED_MODELS() { return QDir::tempPath() + QStringLiteral("/orvu-fuzz-models"); }

// The fixed place is shared by fuzz runs in parallel: each file is written
// once, whole, by rename.
inline void put_fixed_models() {
  const QString dir = FIXED_MODELS();
  QDir().mkpath(dir);
  for (const char* name : {"box.obj", "box.gltf"}) {
    const QString target = dir + u'/' + QLatin1String(name);
    if (QFile::exists(target)) continue;
    const QString tmp = in_scratch(QLatin1String(name));
    put(tmp, name[4] == 'o' ? BOX_OBJ : BOX_GLTF);
    QFile::rename(tmp, target);
  }
}

// Once per process: the folders above, and no Qt warnings on the error stream
// (the loaders warn about every bad entry).
inline void app_folders() {
  static const bool done = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QString root = scratch();
    put_models(root + QStringLiteral("/assets/models"));
    put_fixed_models();
    qputenv("LOCALAPPDATA", (root + QStringLiteral("/local")).toUtf8());
    qunsetenv("APPDATA");
    orvu::appinfo::Environment env;
    env.program_root = root.toStdString();
    orvu::appinfo::init_paths(env);
    return true;
  }();
  (void)done;
}

}  // namespace fuzz
