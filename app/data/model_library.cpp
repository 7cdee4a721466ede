/*
 * Keeps the model records in registration order, with an index from key to position, both guarded
 * by the state mutex. Loading runs once: user models come first, then the built-in index, whose
 * text is read, checked and parsed before its entries are filtered and registered one by one. A
 * problem with the whole index leaves the built-in part empty, while a bad entry is skipped alone.
 * Registry changes raise a counter, so code that derives data from the records can tell when it is
 * out of date. The remaining functions derive model keys, thumbnail paths and the scheme folder.
 */
#include "data/model_library.h"

#include "appinfo/appinfo.h"
#include "base/files.h"
#include "base/json_text.h"
#include "base/num.h"
#include "data/model_registry.h"
#include "data/user_index.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtDebug>

#include <cmath>

namespace orvu::data {

namespace registry {

State& state() {
  static State s;
  return s;
}

// Where both locks are needed, this one is taken before the state mutex; the opposite order could
// deadlock against a running load.
std::recursive_mutex& load_mutex() {
  static std::recursive_mutex m;
  return m;
}

// A missing size counts as 600, but one that is present and not a finite number voids the whole
// entry. So {"w": 1200} gives 1200 x 600 x 600 with yaw 0, and {"w": "abc"} gives nothing.
std::optional<EntrySize> entry_size(const Value& entry) {
  auto size = [&](const char* name) -> std::optional<double> {
    if (!entry.contains(name)) return 600.0;
    return num::to_float(entry[name]);
  };
  const auto w = size("w"), d = size("d"), h = size("h");
  std::optional<double> yaw = 0.0;
  // A falsy yaw, such as null or "", keeps the 0.0 set above instead of voiding the entry.
  if (truthy(get(entry, "yaw"))) yaw = num::to_float(entry["yaw"]);
  for (const auto& v : {w, d, h, yaw})
    if (!v || !std::isfinite(*v)) return std::nullopt;
  return EntrySize{*w, *d, *h, *yaw};
}

}  // namespace registry

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

std::string join(const std::string& dir, const std::string& name) {
  return QDir::cleanPath(q(dir) + QLatin1Char('/') + q(name)).toStdString();
}

void warn(const std::string& text) { qWarning().noquote() << QString::fromStdString(text); }

std::mutex& check_mutex() {
  static std::mutex m;
  return m;
}

LibraryCheck& library_check() {
  static LibraryCheck check;
  return check;
}

bool run_library_check(const std::string& dir, const std::string& text) {
  LibraryCheck check;
  {
    std::lock_guard lock(check_mutex());
    // Copied out so that the check runs without the lock and may itself call set_library_check.
    check = library_check();
  }
  // With no check installed, the index is accepted.
  return !check || check(dir, text);
}

// True when an index entry's `file` stays inside the library folder: not
// absolute, not drive-qualified, no ".." step.
bool stays_inside(const std::string& file) {
  // front() needs a non-empty text; the caller skips entries with an empty file first.
  if (file.front() == '/' || file.front() == '\\') return false;
  if (file.size() >= 2 && file[1] == ':') return false;
  // Steps are compared whole, on both kinds of slash: "a/../b" is refused, while "a..b/c" passes.
  for (const QString& step : q(file).split(QRegularExpression(QStringLiteral("[/\\\\]"))))
    if (step == QLatin1String("..")) return false;
  return true;
}

// True when the real file (links followed) lies under the real library folder.
bool really_inside(const QFileInfo& fi, const std::string& dir) {
  const QString root = QFileInfo(q(dir)).canonicalFilePath();
  // An unresolvable root gives an empty path, and without the first test the prefix would shrink
  // to "/", which matches absolute Unix paths. The added slash keeps a sibling such as "models2"
  // from passing as "models".
  return !root.isEmpty() && fi.canonicalFilePath().startsWith(root + QLatin1Char('/'));
}

void load_library_index() {
  const std::string dir = BUILTIN_MODEL_DIR();
  const std::string index_path = join(dir, "index.json");
  if (!QFileInfo::exists(q(index_path))) {
    warn("内置模型库索引不存在，内置模型库为空：" + index_path);
    return;
  }
  std::string text;
  try {
    text = files::read_file(q(index_path));
  } catch (const ValueError& e) {
    warn("无法读取内置模型库索引，内置模型库为空：" + index_path + "（" + e.what() + "）");
    return;
  }
  // The check sees the raw text before it is parsed, so a refused index gets no further.
  if (!run_library_check(dir, text)) {
    warn("内置模型库校验未通过，已跳过内置模型：" + dir);
    return;
  }
  Value index;
  try {
    // A byte-order mark makes the index invalid, as any other non-JSON text does.
    if (text.starts_with("\xEF\xBB\xBF")) throw ValueError("文件以字节顺序标记开头");
    index = json::parse(text);
  } catch (const std::exception& e) {
    warn("内置模型库索引不是有效的 JSON，内置模型库为空：" + index_path + "（" + e.what() + "）");
    return;
  }
  if (!index.is_object()) {
    warn("内置模型库索引的顶层不是对象，内置模型库为空：" + index_path);
    return;
  }
  for (auto it = index.begin(); it != index.end(); ++it) {
    const std::string& member = it.key();
    const Value& e = it.value();
    // Members whose name starts with an underscore are not models and are passed over silently.
    if (member.rfind('_', 0) == 0 || !e.is_object()) continue;
    const Value& file_v = get(e, "file");
    const std::string rel = file_v.is_string() ? file_v.get<std::string>() : std::string();
    if (rel.empty()) continue;
    if (!stays_inside(rel)) {
      warn("内置模型库条目的文件不在模型库文件夹内，已跳过：" + member);
      continue;
    }
    const std::string path = join(dir, rel);
    const QFileInfo fi(q(path));
    if (!fi.isFile()) continue;  // the model file is missing: skip the entry
    // The earlier test looks only at the written path; this one catches a link inside the folder
    // that leads out of it, and needs an existing file to resolve.
    if (!really_inside(fi, dir)) {
      warn("内置模型库条目的文件不在模型库文件夹内，已跳过：" + member);
      continue;
    }
    const auto size = registry::entry_size(e);
    if (!size) {
      warn("内置模型库条目的尺寸或转角不是数值，已跳过：" + member);
      continue;
    }
    Value rec = Value::object();
    rec["name"] = get(e, "name", Value(member));
    rec["cat"] = get(e, "cat", Value("其他"));
    rec["w"] = size->w;
    rec["d"] = size->d;
    rec["h"] = size->h;
    rec["color"] = "#C9C3B8";
    rec["accent"] = "#7C7468";
    rec["kind"] = "model";
    rec["path"] = path;
    rec["builtin"] = true;
    rec["plan"] = get(e, "plan", Value(""));
    rec["yaw"] = size->yaw;
    rec["fit"] = get(e, "fit", Value(""));
    // Keys are lower-cased, so "Sofa_A" becomes "lib_sofa_a". Two members that differ only in case
    // share one key, and the later one replaces the earlier record.
    _store_model("lib_" + QString::fromStdString(member).toLower().toStdString(), std::move(rec));
  }
}

}  // namespace

std::string BUILTIN_MODEL_DIR() { return join(appinfo::ASSETS_DIR(), "models"); }

std::string USER_THUMB_DIR() { return join(appinfo::USER_DATA_DIR(), "thumbs"); }

std::string model_key(const std::string& path) {
  // Made absolute and cleaned first, so "a/../b.obj" and "b.obj" give the same key. Links are not
  // resolved, and a relative path depends on the current directory.
  const QString abs = QDir::cleanPath(QFileInfo(q(path)).absoluteFilePath());
  const QByteArray digest = QCryptographicHash::hash(abs.toUtf8(), QCryptographicHash::Md5).toHex();
  return "model_" + digest.left(10).toStdString();
}

void load_builtin_models() {
  // Held for the whole load, so a second thread waits here until the registry is filled rather
  // than returning with half of it.
  std::lock_guard load(registry::load_mutex());
  {
    auto& s = registry::state();
    std::lock_guard lock(s.mutex);
    if (s.builtin_loaded) return;
    // Set before loading, so a nested call from the same thread returns at once. It also means
    // that a failed load is not retried until reset_model_registry clears the flag. The state lock
    // ends with this block because _store_model takes it for each record.
    s.builtin_loaded = true;
  }
  load_user_models();
  load_library_index();
}

// Returns a snapshot: later registrations do not alter the list, though the records themselves are
// shared.
Listing models() {
  auto& s = registry::state();
  std::lock_guard lock(s.mutex);
  return Listing(s.order.begin(), s.order.end());
}

bool is_model(std::string_view key) { return model_record(key) != nullptr; }

RecordPtr model_record(std::string_view key) {
  auto& s = registry::state();
  std::lock_guard lock(s.mutex);
  auto it = s.index.find(std::string(key));
  // The shared pointer keeps the record alive for the caller even if the key is registered again
  // or withdrawn.
  return it == s.index.end() ? nullptr : s.order[it->second].second;
}

void _store_model(const std::string& key, Value record) {
  auto rec = std::make_shared<const Value>(std::move(record));
  auto& s = registry::state();
  std::lock_guard lock(s.mutex);
  auto it = s.index.find(key);
  if (it == s.index.end()) {
    s.index.emplace(key, s.order.size());
    s.order.emplace_back(key, std::move(rec));
  } else {
    // A known key keeps its place in the order; only its record is swapped.
    s.order[it->second].second = std::move(rec);
  }
  // The cached lamp record was made from the old model record, so it must go with it.
  s.model_lamp.erase(key);
  ++s.changes;
}

std::uint64_t model_registry_changes() {
  auto& s = registry::state();
  std::lock_guard lock(s.mutex);
  return s.changes;
}

void reset_model_registry() {
  std::lock_guard load(registry::load_mutex());
  auto& s = registry::state();
  std::lock_guard lock(s.mutex);
  s.order.clear();
  s.index.clear();
  s.model_lamp.clear();
  s.builtin_loaded = false;
  s.user_loaded = false;
  // The counter goes on rising instead of restarting, so a number remembered from before the reset
  // cannot match again.
  ++s.changes;
}

// Removes the built-in records, keeps the others in order and returns how many went. The loaded
// flag stays set, so load_builtin_models does not bring them back before a reset.
int withdraw_builtin_models() {
  auto& s = registry::state();
  std::lock_guard lock(s.mutex);
  std::vector<std::pair<std::string, RecordPtr>> kept;
  int removed = 0;
  for (auto& entry : s.order) {
    if (entry.second && truthy(get(*entry.second, "builtin"))) {
      s.model_lamp.erase(entry.first);
      ++removed;
    } else {
      kept.push_back(std::move(entry));
    }
  }
  s.order = std::move(kept);
  // Positions shift when records go: in [A, lib_x, B], B moves from 2 to 1, so the index is
  // rebuilt from scratch.
  s.index.clear();
  for (std::size_t i = 0; i < s.order.size(); ++i) s.index.emplace(s.order[i].first, i);
  if (removed) ++s.changes;
  return removed;
}

void set_library_check(LibraryCheck check) {
  std::lock_guard lock(check_mutex());
  library_check() = std::move(check);
}

std::string thumb_path(const std::string& base) {
  if (base.empty()) return {};
  // A base name never holds a folder step; one that does would look outside the thumbnail folders.
  if (base.find_first_of("/\\") != std::string::npos || base == "." || base == "..") return {};
  const std::string name = base + ".png";
  const std::string user = join(USER_THUMB_DIR(), name);
  if (QFileInfo::exists(q(user))) return user;
  const std::string builtin = join(join(BUILTIN_MODEL_DIR(), "thumbs"), name);
  if (QFileInfo::exists(q(builtin))) return builtin;
  // Neither file exists, so the caller gets the user path and must not assume that there is a file
  // behind it.
  return user;
}

std::string _scheme_dir_from(const Texts& candidates, const std::string& home) {
  for (const std::string& base : candidates) {
    if (base.empty()) continue;
    const QString dir = QDir::cleanPath(q(base) + QLatin1Char('/') + QLatin1String(appinfo::APP_TITLE));
    // mkpath also succeeds for a folder that already exists. A base where the folder cannot be
    // made is passed over for the next one, and if all fail the plain home folder is returned,
    // without the title subfolder.
    if (QDir().mkpath(dir) && QFileInfo(dir).isDir()) return dir.toStdString();
  }
  return home;
}

std::string scheme_dir() {
  const std::string home = QDir::homePath().toStdString();
  const Texts candidates = {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(),
                            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString(),
                            home};
  return _scheme_dir_from(candidates, home);
}

}  // namespace orvu::data
