/*
 * Moves imported models between the shared model registry and a JSON index on disk. register_model
 * checks and measures a file, stores its record and, unless told not to, has the index written;
 * load_user_models later rebuilds the records from that index. The `user` flag in a record marks
 * what belongs to the index. A save rewrites the whole index from the registry, so it holds just
 * the user models registered at that moment.
 */
#include "data/user_index.h"

#include "base/files.h"

#include "appinfo/appinfo.h"
#include "base/json_text.h"
#include "base/num.h"
#include "data/mesh_hooks.h"
#include "data/model_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <cmath>

namespace orvu::data {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

std::string join(const std::string& dir, const std::string& name) {
  return QDir::cleanPath(q(dir) + QLatin1Char('/') + q(name)).toStdString();
}

// Makes different spellings of one path equal before a key is made from it: "a/../b.obj" and
// "b.obj" give the same text. Symbolic links are not resolved, so a link and its target stay two
// paths.
std::string absolute(const std::string& path) {
  return QDir::cleanPath(QFileInfo(q(path)).absoluteFilePath()).toStdString();
}

std::string stem(const std::string& path) { return QFileInfo(q(path)).completeBaseName().toStdString(); }

void warn(const std::string& text) { qWarning().noquote() << QString::fromStdString(text); }

// The one place where a fresh user record is laid out, shared by import and loading. An empty lamp
// is stored as null, so readers can test it with truthy.
Value user_record(const Value& name, const Value& cat, double w, double d, double h, const std::string& path,
                  double yaw, const Value& lamp) {
  Value r = Value::object();
  r["name"] = name;
  r["cat"] = cat;
  r["w"] = w;
  r["d"] = d;
  r["h"] = h;
  r["color"] = "#C9C3B8";
  r["accent"] = "#7C7468";
  r["kind"] = "model";
  r["path"] = path;
  r["user"] = true;
  r["yaw"] = yaw;
  r["lamp"] = truthy(lamp) ? lamp : Value();
  return r;
}

}  // namespace

double _default_yaw(const std::string& path) {
  const QString ext = QFileInfo(q(path)).suffix().toLower();
  return ext == QLatin1String("glb") || ext == QLatin1String("gltf") ? 180.0 : 0.0;
}

namespace {

// A missing, non-numeric or zero size is written as 600; others are rounded, for example 812.34 to
// 812.3.
double written_size(const Value& v) {
  const double x = num::float_or(v, 0.0);
  return num::round_to(x == 0.0 ? 600.0 : x, 1);
}

void drop_cached_lamp(const std::string& key) {
  auto& s = registry::state();
  std::lock_guard lock(s.mutex);
  s.model_lamp.erase(key);
  ++s.changes;
}

}  // namespace

std::string USER_MODEL_INDEX() { return join(appinfo::USER_DATA_DIR(), "user_index.json"); }

std::string _LEGACY_USER_INDEX() { return join(join(appinfo::ASSETS_DIR(), "models"), "user_index.json"); }

bool _usable_model_file(const std::string& path, std::string* why) {
  auto refuse = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  const QString p = q(path);
  // The spelling of the path is tested first, before isFile below touches the disk.
  if (p.startsWith(QLatin1String("//")) || p.startsWith(QLatin1String("\\\\")) ||
      p.contains(QLatin1String("://")))
    return refuse("不能使用网络路径上的模型文件：" + path);
  const QString suffix = QFileInfo(p).suffix().toLower();
  if (suffix != QLatin1String("obj") && suffix != QLatin1String("gltf") && suffix != QLatin1String("glb"))
    return refuse("不支持的模型格式（只支持 .obj、.gltf、.glb）：" + path);
  // isFile follows links: a link to a device or a pipe is refused as well.
  if (!QFileInfo(p).isFile()) return refuse("找不到模型文件，或它不是普通文件：" + path);
  return true;
}

std::string register_model(const std::string& path, const std::string& cat, const Value& lamp,
                           const ModelOverrides& more) {
  const std::string p = absolute(path);
  const std::string key = model_key(p);
  const Value lamp_copy = truthy(lamp) ? lamp : Value();

  if (RecordPtr known = model_record(key)) {
    // A new size counts only when all three values are given and none is zero; otherwise the
    // stored size stays. A name or yaw in `more` is not applied to a model already known.
    const bool sized = more.w && more.d && more.h && *more.w != 0.0 && *more.d != 0.0 && *more.h != 0.0;
    // The default category without a lamp means "leave both alone". Any other combination replaces
    // both, so a new category given without a lamp also clears the stored lamp.
    const bool recat = !(cat == MODEL_CAT && !truthy(lamp));
    if (!recat && !sized) return key;
    Value rec = *known;
    if (recat) {
      rec["cat"] = cat;
      rec["lamp"] = lamp_copy;
    }
    if (sized) {
      rec["w"] = *more.w;
      rec["d"] = *more.d;
      rec["h"] = *more.h;
    }
    _store_model(key, std::move(rec));  // also drops the cached lamp record
    if (more.persist) _save_user_models();
    return key;
  }

  // Checking and measuring come before _store_model, so an exception from either leaves the
  // registry as it was.
  std::string why;
  if (!_usable_model_file(p, &why)) throw ValueError(why);

  std::optional<double> w = more.w, d = more.d, h = more.h;
  if (!w || !d || !h) {
    const std::optional<MeshSize> m = measure(p);
    // Without a mesh reader the size is unknown: the library's default size stands in.
    const MeshSize size = m ? *m : MeshSize{600.0, 600.0, 600.0};
    // Fills only sizes that are missing or zero; a given size is kept even below the minimum. A
    // measured 149.6 rounds to 150, which becomes 200 for width or depth but stays 150 for height.
    auto fill = [](std::optional<double>& v, double measured, double least) {
      if (!v || *v == 0.0) v = num::py_max(least, static_cast<double>(num::round_int(measured)));
    };
    fill(w, size.w, 200.0);
    fill(d, size.d, 200.0);
    fill(h, size.h, 100.0);
  }
  const Value name = (more.name && !more.name->empty()) ? Value(*more.name) : Value(stem(p));
  _store_model(key, user_record(name, cat, *w, *d, *h, p, more.yaw.value_or(_default_yaw(p)), lamp_copy));
  drop_cached_lamp(key);
  if (more.persist) _save_user_models();
  return key;
}

void _save_user_models() {
  Value index = Value::object();
  for (const auto& [key, rec] : models()) {
    if (!truthy(get(*rec, "user"))) continue;
    Value e = Value::object();
    e["name"] = get(*rec, "name", Value(""));
    e["file"] = get(*rec, "path", Value(""));
    e["cat"] = get(*rec, "cat", Value(MODEL_CAT));
    e["w"] = written_size(get(*rec, "w"));
    e["d"] = written_size(get(*rec, "d"));
    e["h"] = written_size(get(*rec, "h"));
    const double yaw = num::float_or(get(*rec, "yaw"), 0.0);
    if (yaw != 0.0) e["yaw"] = yaw;
    // The test also ensures that the key exists before it is read with [].
    if (truthy(get(*rec, "lamp"))) e["lamp"] = (*rec)["lamp"];
    index[key] = std::move(e);
  }

  const QString target = q(USER_MODEL_INDEX());
  // Turns both kinds of failure, no folder and a failed write, into IndexWriteError, so callers
  // have one type to catch.
  auto fail = [&](const QString& reason) {
    throw IndexWriteError("无法保存用户模型索引：" + target.toStdString() + "（" + reason.toStdString() +
                          "）");
  };
  if (!QDir().mkpath(QFileInfo(target).absolutePath())) fail(QStringLiteral("无法创建文件夹"));
  try {
    files::write_file(target, json::dump(index));
  } catch (const ValueError& e) {
    fail(QString::fromUtf8(e.what()));
  }
}

void load_user_models() {
  std::lock_guard load(registry::load_mutex());
  {
    // The state mutex is held just for the flag and released before the file is read and models
    // are stored. The load mutex stays held to the end, so a second caller waits until the models
    // are in. The flag is set before reading, so a failed load is not tried again.
    auto& s = registry::state();
    std::lock_guard lock(s.mutex);
    if (s.user_loaded) return;
    s.user_loaded = true;
  }
  std::string path = USER_MODEL_INDEX();
  // The older place counts only when the user file does not exist; a damaged user file does not
  // fall back to it.
  if (!QFileInfo::exists(q(path))) path = _LEGACY_USER_INDEX();
  if (!QFileInfo::exists(q(path))) return;

  std::string text;
  try {
    text = files::read_file(q(path));
  } catch (const ValueError& e) {
    warn("无法读取用户模型索引：" + path + "（" + e.what() + "）");
    return;
  }
  Value index;
  try {
    // Thrown inside the try so that a byte order mark ends in the same warning as a syntax error.
    if (text.starts_with("\xEF\xBB\xBF")) throw ValueError("文件以字节顺序标记开头");
    index = json::parse(text);
  } catch (const std::exception& e) {
    warn("用户模型索引不是有效的 JSON，未载入用户模型：" + path + "（" + e.what() + "）");
    return;
  }
  if (!index.is_object()) {
    warn("用户模型索引的顶层不是对象，未载入用户模型：" + path);
    return;
  }
  for (auto it = index.begin(); it != index.end(); ++it) {
    const std::string& key = it.key();
    const Value& e = it.value();
    // A bad entry is skipped alone; the loop goes on with the others.
    if (key.empty() || !e.is_object()) continue;
    const Value& file_v = get(e, "file");
    if (!file_v.is_string() || file_v.get<std::string>().empty()) continue;
    const std::string model_path = absolute(file_v.get<std::string>());
    if (!_usable_model_file(model_path)) continue;  // deleted, moved or not a model file
    const auto size = registry::entry_size(e);
    if (!size) {
      warn("用户模型索引条目的尺寸或转角不是数值，已跳过：" + key);
      continue;
    }
    const Value& name = get(e, "name");
    // The key is taken from the index as written, not made again from the path, so it stays the
    // same across restarts.
    _store_model(
        key, user_record(truthy(name) ? name : Value(stem(model_path)), get(e, "cat", Value(MODEL_CAT)),
                         size->w, size->d, size->h, model_path, size->yaw, get(e, "lamp")));
  }
}

std::string user_thumb_path(const std::string& model_path) {
  return join(USER_THUMB_DIR(), model_key(model_path) + ".png");
}

std::string record_thumb_path(const Value& fi) {
  const Value& path = get(fi, "path");
  if (!path.is_string() || path.get_ref<const std::string&>().empty()) return {};
  const std::string& p = path.get_ref<const std::string&>();
  if (truthy(get(fi, "user"))) {
    const std::string own = user_thumb_path(p);
    if (QFileInfo::exists(q(own))) return own;
  }
  // This fallback depends on the file name alone: "a/chair.obj" and "b/chair.obj" share one
  // picture until each has its own.
  return thumb_path(QFileInfo(q(p)).completeBaseName().toStdString());
}

bool is_user_model(std::string_view key) {
  RecordPtr rec = model_record(key);
  // An unknown key gives a null pointer, which has to be tested before the record is read.
  return rec && truthy(get(*rec, "user"));
}

Listing user_models() {
  Listing out;
  // Entries are moved out of the listing, so this relies on models() handing back a listing of its
  // own on each call.
  for (auto& entry : models())
    if (truthy(get(*entry.second, "user"))) out.push_back(std::move(entry));
  return out;
}

}  // namespace orvu::data
