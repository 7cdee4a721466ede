// The built-in library's seals: index.json and the manifest models.sig. The
// input is a selector byte, the index text, SEPARATOR, the manifest text; bit
// 0 of the selector has the harness seal the index, bit 1 the manifest (so
// that inputs reach what lies behind valid seals). Neither check throws; the
// quick check passes only on two valid seals; the file check reads no file
// outside the library (a listed path leaving it counts as missing even when
// it names a real file with its true digest) and reports only listed paths
// as changed or missing and only unlisted library files as extra.

#include "app_folders.h"
#include "base/json_text.h"
#include "guard/guard.h"
#include "support/seal_keys.h"

#include <QFileInfo>

#include <set>

namespace Gd = orvu::guard;
namespace json = orvu::json;

namespace {

// The library: the two small models (one in a subfolder) and, beside the
// folder, a file it must never read.
const std::string& library() {
  static const std::string dir = [] {
    const QString root = fuzz::in_scratch(QStringLiteral("seal/models"));
    fuzz::put(root + QStringLiteral("/box.obj"), fuzz::BOX_OBJ);
    fuzz::put(root + QStringLiteral("/sub/box.gltf"), fuzz::BOX_GLTF);
    fuzz::put(fuzz::in_scratch(QStringLiteral("seal/outside.obj")), fuzz::BOX_OBJ);
    return root.toStdString();
  }();
  return dir;
}

// The text as it is, or its object sealed by `seal`.
std::string sealed(std::string_view text, bool on, const std::function<orvu::Value(orvu::Value)>& seal) {
  if (!on) return std::string(text);
  try {
    orvu::Value v = json::parse(text);
    if (v.is_object()) return json::dump(seal(std::move(v)));
  } catch (const orvu::ValueError&) {
  }
  return std::string(text);
}

std::optional<orvu::Value> parsed(const std::string& text) {
  try {
    return json::parse(text);
  } catch (const orvu::ValueError&) {
    return std::nullopt;
  }
}

// The harness's own key, trusted by the checks for the whole run.
const orvu::guard::SealKey& harness_key() {
  static const seal_keys::Trusted* trusted = new seal_keys::Trusted;
  return trusted->key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::app_folders();
  static const bool quiet = (std::freopen("/dev/null", "w", stdout) != nullptr);  // the checks' log lines
  (void)quiet;
  const std::string& dir = library();
  const std::string_view in = fuzz::bytes_of(data, size);
  const unsigned selector = in.empty() ? 0u : static_cast<unsigned char>(in[0]);
  const auto [idx_in, man_in] = fuzz::split(in.empty() ? in : in.substr(1));

  const Gd::SealKey& key = harness_key();
  const std::string idx_text = sealed(idx_in, selector & 1u, [&](orvu::Value v) {
    v.erase(Gd::SEAL_FIELD);
    v[Gd::SEAL_FIELD] = Gd::index_seal(v, key);
    return v;
  });
  const std::string man_text = sealed(man_in, selector & 2u, [&](orvu::Value v) { return Gd::sign_manifest(v, key); });
  const QString qdir = QString::fromStdString(dir);
  fuzz::put(qdir + QStringLiteral("/index.json"), idx_text);
  fuzz::put(qdir + u'/' + QLatin1String(Gd::SIG_NAME), man_text);
  QFile::remove(QString::fromStdString(orvu::appinfo::USER_DATA_DIR()) + u'/' + QLatin1String(Gd::LOG_NAME));

  std::pair<bool, std::string> quick;
  bool hook = false;
  fuzz::must("the quick check:", [&] {
    quick = Gd::quick_check(dir);
    hook = Gd::check_library(dir, idx_text);
  });
  if (quick.first != hook) fuzz::finding("the loader's check and the quick check disagree");
  if (quick.first) {
    const auto idx = idx_text.starts_with("\xEF\xBB\xBF") ? std::nullopt : parsed(idx_text);
    const auto man = man_text.starts_with("\xEF\xBB\xBF") ? std::nullopt : parsed(man_text);
    if (!idx || !Gd::verify_index(*idx) || !man || !Gd::verify_manifest(*man))
      fuzz::finding("the quick check passed without two valid seals");
  }

  std::optional<orvu::Value> man;
  Gd::FileCheck r;
  int last = 0, calls = 0, total = -1;
  fuzz::must("the file check:", [&] {
    man = Gd::read_manifest(dir);
    r = Gd::verify_files(dir, man, [&](int checked, int all) {
      if (checked <= last || checked > all || (total >= 0 && all != total)) fuzz::finding("progress out of order");
      last = checked;
      total = all;
      ++calls;
    });
  });
  orvu::Value listing = orvu::Value::object();
  if (man) {
    auto it = man->find("files");
    if (it != man->end() && it->is_object()) listing = *it;
  }
  if (!listing.empty() && last != int(listing.size())) fuzz::finding("progress did not reach the last file");
  std::set<std::string> on_disk;
  Gd::iter_files(dir, [&](const std::string& rel) { on_disk.insert(rel); });
  std::set<std::string> readable = on_disk;  // the manifest itself is no listed file but may be named
  readable.insert(Gd::SIG_NAME);
  for (const QString& p : r.bad + r.gone)
    if (!listing.contains(p.toStdString())) fuzz::finding("an unlisted path reported changed or missing");
  for (const QString& p : r.bad)
    if (!readable.count(p.toStdString())) fuzz::finding("a path outside the walk reported changed:", qPrintable(p));
  for (const QString& p : r.extra)
    if (listing.contains(p.toStdString()) || !on_disk.count(p.toStdString())) fuzz::finding("a wrong extra file");
  // Compared as bytes: Qt's plain decoding would drop a leading byte-order mark.
  std::set<std::string> gone;
  for (const QString& p : r.gone) gone.insert(p.toStdString());
  for (auto it = listing.begin(); it != listing.end(); ++it)
    if (!readable.count(it.key()) && !gone.count(it.key())) fuzz::finding("a listed path off the library not missing");
  return 0;
}
