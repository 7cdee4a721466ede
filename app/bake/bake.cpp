/*
 * Makes a library folder of models in two phases, so that no existing file is replaced before
 * every requested row has been made. In the first phase each key is built, checked, written as
 * GLB, read back for its thumbnail and turned into an index entry, all inside a staging folder.
 * The second phase renames the staged files into place and deletes baked files whose key was not
 * requested. One set of keys serves both ends: it refuses duplicates while baking and tells kept
 * files from stale ones afterwards.
 */
#include "bake/bake.h"

#include "base/files.h"
#include "base/json_text.h"
#include "base/num.h"
#include "mesh/glb_writer.h"
#include "mesh/mesh.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtDebug>

#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

namespace orvu::bake {

namespace M = orvu::mesh;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

std::string path_in(const QString& dir, const std::string& rel) {
  return QDir(dir).filePath(q(rel)).toStdString();
}

[[noreturn]] void fail_row(const std::string& key, const std::string& why) {
  throw BakeError("烘焙失败：" + key + "：" + why);
}

// Compares addresses, not contents: a copy of a preset with equal values does not count, and
// neither does null.
bool in_mat(const M::MatPreset* p) {
  for (const auto& item : F::MAT().items())
    if (&item.second == p) return true;
  return false;
}

// Renames `from` over `to`; the old file at `to`, if any, is replaced at once.
void move_over(const std::string& from, const std::string& to) {
  // The error code form keeps a failed rename from throwing a filesystem exception, so callers see
  // a ValueError that names the target.
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) throw ValueError("无法替换模型库文件：" + to + "（" + ec.message() + "）");
}

// Baked files in `dir` named like `gen_<...><suffix>` whose row is not in `keep`.
std::vector<std::string> stale_files(const QString& dir, const QString& suffix,
                                     const std::set<std::string>& keep) {
  std::vector<std::string> out;
  for (const QString& name : QDir(dir).entryList({QStringLiteral("gen_*") + suffix}, QDir::Files)) {
    // Cutting the suffix gives back the key: "gen_bed.glb" becomes "gen_bed". The key test then
    // spares files the pattern lets through but no bake could have named, such as "gen_Bed.glb".
    const std::string key = name.chopped(suffix.size()).toStdString();
    if (bakeable_key(key) && !keep.count(key)) out.push_back(QDir(dir).filePath(name).toStdString());
  }
  return out;
}

struct Staged {
  std::string key;
  Value entry;
};

// Makes one row's files in the staging folder.
Staged bake_row(const std::string& key, const RowBuilder& build, const QTemporaryDir& stage) {
  if (!bakeable_key(key)) fail_row(key, "键名只能由 gen_ 与小写字母、数字、下划线组成");
  // Optional, because the result is made inside the try block but `row` refers into it until the
  // end.
  std::optional<F::BuildResult> made;
  try {
    made.emplace(build(key));
  } catch (const std::exception& e) {
    fail_row(key, std::string("生成失败（") + e.what() + "）");
  }
  const F::GenModelSpec& row = made->spec;
  // The files are named after `key` but the index entry after `row.key`; if they differed, the
  // entry would name a file that was never written.
  if (row.key != key) fail_row(key, "生成结果属于另一行（" + row.key + "）");
  for (const Value* v : {&row.w, &row.d, &row.h}) {
    // The finite test is needed beside the sign test, since NaN <= 0.0 is false and would slip
    // through.
    const std::optional<double> x = num::to_float(*v);
    if (!x || !std::isfinite(*x) || *x <= 0.0) fail_row(key, "默认尺寸不是正的有限数");
  }
  if (const auto fault = contract_fault(made->groups)) fail_row(key, *fault);

  const std::string glb = path_in(stage.path(), key + ".glb");
  bool wrote = false;
  try {
    wrote = M::write_glb(glb, made->groups);
  } catch (const std::exception& e) {
    fail_row(key, std::string("写入模型文件失败（") + e.what() + "）");
  }
  if (!wrote) fail_row(key, "模型没有三角面");

  // The thumbnail shows what the file holds, exactly as reading the file back gives it.
  QImage thumb;
  try {
    const M::Mesh held = M::_read_gltf(glb);
    thumb = M::render_thumb(&held, THUMB_PX);
  } catch (const std::exception& e) {
    fail_row(key, std::string("读回模型文件失败（") + e.what() + "）");
  }
  if (thumb.isNull()) fail_row(key, "缩略图为空");
  // Relies on bake_library having made the "thumbs" folder in the staging folder; the save fails
  // without it.
  if (!thumb.save(q(path_in(stage.path(), "thumbs/" + key + ".png")), "PNG")) fail_row(key, "无法保存缩略图");
  return {key, index_entry(row)};
}

}  // namespace

bool bakeable_key(std::string_view key) {
  // A bare "gen_" is refused, so at least one character must follow. As dots and slashes are
  // refused too, a key can serve as a file name without leaving its folder.
  if (key.size() <= 4 || key.substr(0, 4) != "gen_") return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::optional<std::string> contract_fault(const F::Groups& groups) {
  // Reports only the first fault, counting groups from 0. An empty list passes here; bake_row
  // refuses a model without triangles after write_glb.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const M::MaterialGroup& grp = groups[g];
    const std::string which = "第 " + std::to_string(g) + " 组";
    // Written as a negated range so that NaN fails as well. 255.0 passes, 127.5 fails because its
    // floor is 127.
    for (const double c : {grp.col.r, grp.col.g, grp.col.b})
      if (!(c >= 0.0 && c <= 255.0) || c != std::floor(c)) return which + "的颜色分量不是 0-255 的整数";
    if (grp.col.a != 255.0) return which + "的颜色不是不透明的";
    if (!in_mat(grp.preset)) return which + "的材质不是 MAT 中的预设";
    for (const auto& face : grp.faces)
      for (const M::Vec3& p : face)
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
          return which + "有非有限的坐标";
  }
  return std::nullopt;
}

Value index_entry(const F::GenModelSpec& row) {
  Value e = Value::object();
  e["file"] = row.key + ".glb";
  e["name"] = row.name;
  e["cat"] = row.cat;
  e["w"] = row.w;
  e["d"] = row.d;
  e["h"] = row.h;
  // An empty `fit` or `plan` is left out just like a missing one.
  if (row.fit && !row.fit->empty()) e["fit"] = *row.fit;
  if (row.plan && !row.plan->empty()) e["plan"] = *row.plan;
  return e;
}

Value library_member() {
  Value lib = Value::object();
  lib["title"] = "内置模型库";
  lib["note"] =
      "每个不以下划线开头的成员描述一个模型：file 为本文件夹内的模型文件，name、cat、w、d、h、plan、yaw、fit "
      "可选；缩略图放在 thumbs 文件夹，以模型文件名（不含扩展名）加 .png 命名。";
  return lib;
}

BakeReport bake_library(const BakeOptions& options) {
  if (options.dir.empty()) throw ValueError("没有给出模型库文件夹");
  const QString dir = QFileInfo(q(options.dir)).absoluteFilePath();
  if (!QDir().mkpath(dir)) throw ValueError("无法创建模型库文件夹：" + options.dir);
  const RowBuilder build =
      options.build ? options.build : RowBuilder([](std::string_view k) { return F::build(k); });
  // The list is the whole new library, not an addition: baking only "gen_a" leaves an index with
  // that one row and removes the other baked files.
  std::vector<std::string> keys = options.keys;
  if (keys.empty())
    for (const F::GenModelSpec& row : F::FURNITURE()) keys.push_back(row.key);

  // Staging beside the target, so every file moves into place by a rename.
  QTemporaryDir stage(QDir(dir).filePath(QStringLiteral(".bake-XXXXXX")));
  // The staging folder deletes itself with whatever is left in it when `stage` goes out of scope,
  // also when a row throws.
  if (!stage.isValid() || !QDir(stage.path()).mkpath(QStringLiteral("thumbs")))
    throw ValueError("无法在模型库文件夹中建立暂存文件夹：" + options.dir);

  Value index = Value::object();
  // Cannot collide with a row, because every row key has to start with "gen_".
  index["_library"] = library_member();
  std::set<std::string> seen;
  BakeReport report;
  for (const std::string& key : keys) {
    // Checked before baking, as a second run of the same key would overwrite its staged files and
    // index entry.
    if (!seen.insert(key).second) fail_row(key, "重复的键");
    Staged s = bake_row(key, build, stage);
    index[s.key] = std::move(s.entry);
    report.keys.push_back(s.key);
  }
  files::write_file(q(path_in(stage.path(), "index.json")), json::dump(index));

  // Every row succeeded: models and thumbnails first, then the index that
  // names them, then the files of rows no longer baked.
  const QString thumbs = QDir(dir).filePath(QStringLiteral("thumbs"));
  if (!QDir().mkpath(thumbs)) throw ValueError("无法创建缩略图文件夹：" + thumbs.toStdString());
  // A folder in a file's place would stop the replacement half-way: refuse first.
  std::vector<std::string> targets{path_in(dir, "index.json")};
  for (const std::string& key : report.keys) {
    targets.push_back(path_in(dir, key + ".glb"));
    targets.push_back(path_in(thumbs, key + ".png"));
  }
  // A target that does not exist yet passes; only something other than a file in its place is
  // refused.
  for (const std::string& t : targets) {
    const QFileInfo fi(q(t));
    if (fi.exists() && !fi.isFile()) throw ValueError("模型库中同名的不是文件，无法替换：" + t);
  }
  for (const std::string& key : report.keys) {
    move_over(path_in(stage.path(), key + ".glb"), path_in(dir, key + ".glb"));
    move_over(path_in(stage.path(), "thumbs/" + key + ".png"), path_in(thumbs, key + ".png"));
  }
  // Until this rename the old index stays in force, and the files it names still exist because
  // stale ones are deleted only afterwards.
  move_over(path_in(stage.path(), "index.json"), path_in(dir, "index.json"));
  for (const auto& [folder, suffix] :
       {std::pair{dir, QStringLiteral(".glb")}, std::pair{thumbs, QStringLiteral(".png")}})
    for (const std::string& old : stale_files(folder, suffix, seen)) {
      // A file that cannot be deleted only causes a warning and is not reported as removed: the
      // new index no longer names it, so the bake still counts as done.
      if (QFile::remove(q(old)))
        report.removed.push_back(old);
      else
        qWarning().noquote() << "无法删除已不再烘焙的文件：" << q(old);
    }
  return report;
}

}  // namespace orvu::bake
