/*
 * Checks that a model library on disk still matches what was signed, and keeps the outcome in one
 * locked status. The quick stage verifies the Ed25519 seals of index.json and of the manifest
 * without hashing the listed files. The deep stage, on a detached thread, hashes each listed file
 * and collects unlisted ones. The signing side writes the same structures, sealing the index
 * before the manifest records its hash. Signing and verifying both build their text through
 * payload and _canon, so a change to either voids existing seals.
 */
#include "guard/guard.h"

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/json_text.h"
#include "build_config.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace orvu::guard {

namespace {

// Exact decoding: Qt's plain UTF-8 decoding drops a leading byte-order mark,
// which would make a reported path name another file.
QString q(const std::string& s) {
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return utf8(QByteArrayView(s.data(), qsizetype(s.size())));
}

constexpr std::size_t SIG_BYTES = 64, KEY_BYTES = 32;

using Key = std::shared_ptr<EVP_PKEY>;

// shared_ptr calls its deleter even for a null pointer, which EVP_PKEY_free accepts, so a failed
// OpenSSL call can be passed straight in and the result tests false.
Key own(EVP_PKEY* k) { return Key(k, EVP_PKEY_free); }

// Exactly 2 * n lower-case hex digits, as bytes; none otherwise.
std::optional<QByteArray> lower_hex(std::string_view s, std::size_t n) {
  // The check comes before decoding because fromHex skips characters that are not hex digits and
  // takes upper case too. With n = 32 the text must be exactly 64 characters.
  if (s.size() != 2 * n) return std::nullopt;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  return QByteArray::fromHex(QByteArray(s.data(), qsizetype(s.size())));
}

Key public_key(std::string_view hex) {
  const std::optional<QByteArray> raw = lower_hex(hex, KEY_BYTES);
  // A null key is a valid outcome: _seal_holds refuses every seal while it is set.
  if (!raw) return nullptr;
  return own(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                         reinterpret_cast<const unsigned char*>(raw->constData()), KEY_BYTES));
}

struct Trust {
  std::mutex m;
  Key key = public_key(ORVU_SEAL_PUBLIC_KEY_HEX);
};

Trust& trust() {
  static auto* t = new Trust;  // read by the deep check, which may outlive main
  return *t;
}

// Hands out a shared copy, so a key replaced during a verification lives until that verification
// ends.
Key trusted_key() {
  std::lock_guard g(trust().m);
  return trust().key;
}

struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

bool has_bom(const std::string& text) { return text.starts_with("\xEF\xBB\xBF"); }

// Parses UTF-8 JSON text without a byte-order mark; throws ValueError.
Value parse_text(const std::string& text) {
  if (has_bom(text)) throw ValueError("文件以字节顺序标记开头");
  return json::parse(text);
}

// The member `field` when it is a string.
std::optional<std::string> seal_member(const Value& v, const char* field) {
  auto it = v.find(field);
  if (it == v.end() || !it->is_string()) return std::nullopt;
  return it->get_ref<const std::string&>();
}

// The signed text is the tag, the version and the canonical JSON, joined by "|". The tag keeps a
// seal made for an index from holding for a manifest of equal content. The member `without` is
// left out because a seal cannot cover itself, so signing and verifying see the same text.
std::string payload(const char* tag, const Value& obj, const char* without) {
  Value copy = obj;
  if (copy.is_object()) copy.erase(without);
  return std::string(tag) + "|" + std::to_string(SEAL_VER) + "|" + _canon(copy);
}

// The written layout of index.json and models.sig: sorted keys at every level.
std::string written(const Value& v) {
  json::DumpOptions o;
  o.indent = 1;
  o.sort_keys = true;
  return json::dump(v, o);
}

bool junk_name(const QString& name) {
  const QString low = name.toLower();
  return low == u"thumbs.db" || low == u"desktop.ini" || low == u".ds_store";
}

// Passes paths relative to the root with "/" between steps, the form used as manifest keys. A
// folder's own files come before those of its subfolders, in no fixed order. "_qt" folders are
// skipped at every depth.
void walk(const QString& root, const QString& rel, const std::function<void(const std::string&)>& each) {
  QDir dir(rel.isEmpty() ? root : root + u'/' + rel);
  if (!dir.exists()) return;
  // The System filter also brings up broken links, pipes and the like. They reach `each`, so
  // build_manifest fails on one, while verify_files counts an unlisted one as extra.
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
  QStringList subdirs;
  for (const QFileInfo& fi : entries) {
    const QString name = fi.fileName();
    if (fi.isDir()) {
      // Links to folders are never followed, and never listed.
      if (!fi.isSymLink() && name != u"_qt") subdirs << name;
      continue;
    }
    // The manifest cannot hold its own hash, so it is left out, along with the other names here,
    // at every depth. Changes to these files never show up in the deep check.
    if (name == QLatin1String(SIG_NAME) || name == u"user_index.json" || junk_name(name)) continue;
    each((rel.isEmpty() ? name : rel + u'/' + name).toStdString());
  }
  for (const QString& sub : subdirs) walk(root, rel.isEmpty() ? sub : rel + u'/' + sub, each);
}

// A manifest key that names a file inside the library: relative, no empty,
// "." or ".." step, no backslash.
bool inside_key(const std::string& rel) {
  if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  // The <= matters for a trailing slash: with "a/" start becomes 2, equal to the size, and one
  // more pass finds the empty last step. With "a/b" start ends at 4, past the size of 3, and the
  // loop stops.
  while (start <= rel.size()) {
    std::size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    const std::string_view part(rel.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// ---------------------------------------------------------------- state

std::mutex& lock() {
  static auto* m = new std::mutex;  // never destroyed: the worker may outlive main
  return *m;
}

Status& state() {
  static auto* st = new Status;
  return *st;
}

template <class F>
void update(F&& change) {
  // `change` runs while the lock is held and the mutex is not recursive, so it must not call
  // status() or update itself.
  std::lock_guard g(lock());
  change(state());
}

// Leaves lib_present as it is, which lets check_library tell a library that failed from one that
// is absent.
std::pair<bool, std::string> quick_fail(const std::string& why) {
  update([&](Status& s) {
    s.quick_ok = false;
    s.quick_why = why;
  });
  return {false, why};
}

// The quick check's steps; `index_text` is the index as the caller read it,
// or none to read it here.
std::pair<bool, std::string> run_quick(const std::string& models_dir, const std::optional<std::string>& index_text) {
  const QFileInfo folder(q(models_dir));
  // An absent library is no seal failure: with lib_present false, check_library writes no log
  // line.
  const auto absent = [&](const char* why) {
    update([&](Status& s) {
      s.lib_present = false;
      s.quick_ok = false;
      s.silent = false;
      s.quick_why = why;
    });
    return std::pair<bool, std::string>{false, why};
  };
  if (models_dir.empty() || !folder.isDir()) return absent("未找到内置模型库目录");
  const QString index_path = QDir(q(models_dir)).filePath("index.json");
  // A broken link does not exist for QFileInfo but is still a link. It passes here and fails at
  // reading, so the library counts as present and the failure is logged.
  if (!QFileInfo::exists(index_path) && !QFileInfo(index_path).isSymLink()) return absent("内置模型库缺少 index.json");
  update([](Status& s) {
    s.lib_present = true;
    s.silent = false;
  });

  Value idx;
  try {
    // The caller's own text is checked when given, since a second reading of the file could differ
    // from what the caller goes on to use.
    idx = parse_text(index_text ? *index_text : files::read_file(index_path));
  } catch (const std::exception& e) {
    return quick_fail(std::string("index.json 读取失败：") + e.what());
  }
  if (!idx.is_object() || !idx.contains(SEAL_FIELD))
    return quick_fail(std::string("index.json 未签发（缺 ") + SEAL_FIELD + " 封印）");
  if (!verify_index(idx)) return quick_fail("index.json 内容与封印不符（被改动过）");
  // A manifest that is absent, malformed or not an object arrives here as none, and all three give
  // the same message.
  const std::optional<Value> man = read_manifest(models_dir);
  if (!man) return quick_fail(std::string("缺少素材清册 ") + SIG_NAME);
  if (!verify_manifest(*man)) return quick_fail(std::string("素材清册 ") + SIG_NAME + " 封印不符（被改动过）");
  update([](Status& s) {
    s.quick_ok = true;
    s.quick_why.clear();
  });
  return {true, {}};
}

QStringList qlist(const std::vector<std::string>& v) {
  QStringList out;
  for (const std::string& s : v) out << q(s);
  return out;
}

}  // namespace

// ---------------------------------------------------------------- seals

std::string _canon(const Value& v) {
  // Sorted keys and compact output make the signed text independent of layout: an index.json that
  // is only re-indented or has its members reordered keeps its seal, though its file hash in the
  // manifest no longer matches.
  json::DumpOptions o;
  o.sort_keys = true;
  o.compact = true;
  return json::dump(v, o);
}

SealKey SealKey::from_pem(std::string_view pem) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())), BIO_free);
  Key k = bio ? own(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)) : nullptr;
  // The PEM reader takes other key types too, so an RSA key, for example, is turned away here,
  // before sign relies on 64-byte signatures.
  if (!k || EVP_PKEY_get_id(k.get()) != EVP_PKEY_ED25519) throw ValueError("封印私钥不是 Ed25519 私钥");
  SealKey out;
  out._key = std::move(k);
  return out;
}

SealKey SealKey::read(const std::string& path) { return from_pem(files::read_file(q(path))); }

std::string SealKey::sign(std::string_view payload_bytes) const {
  // A default-made SealKey holds no key; it gets no context and ends in the exception below.
  MdCtx ctx(_key ? EVP_MD_CTX_new() : nullptr);
  unsigned char sig[SIG_BYTES];
  std::size_t len = sizeof sig;
  // The digest argument stays null because Ed25519 does its own hashing. For the same reason the
  // message goes in as a whole with one EVP_DigestSign call, not in pieces.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, _key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), sig, &len, reinterpret_cast<const unsigned char*>(payload_bytes.data()),
                     payload_bytes.size()) != 1 ||
      len != SIG_BYTES)
    throw ValueError("封印签名失败");
  return QByteArray(reinterpret_cast<const char*>(sig), qsizetype(len)).toHex().toStdString();
}

std::string SealKey::public_hex() const {
  unsigned char raw[KEY_BYTES];
  std::size_t len = sizeof raw;
  if (!_key || EVP_PKEY_get_raw_public_key(_key.get(), raw, &len) != 1 || len != KEY_BYTES) throw ValueError("封印公钥读取失败");
  return QByteArray(reinterpret_cast<const char*>(raw), qsizetype(len)).toHex().toStdString();
}

// Every failure, from a malformed seal to a missing key or an OpenSSL error, gives false; callers
// need not tell them apart.
bool _seal_holds(std::string_view payload_bytes, std::string_view seal) {
  const std::optional<QByteArray> sig = lower_hex(seal, SIG_BYTES);
  const Key key = trusted_key();
  if (!sig || !key) return false;
  MdCtx ctx(EVP_MD_CTX_new());
  return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig->constData()), SIG_BYTES,
                          reinterpret_cast<const unsigned char*>(payload_bytes.data()), payload_bytes.size()) == 1;
}

void _trust_public_key(const std::string& hex) {
  // Empty text brings back the built-in key. Malformed text installs a null key, after which no
  // seal holds until another key is set.
  Key k = public_key(hex.empty() ? std::string_view(ORVU_SEAL_PUBLIC_KEY_HEX) : std::string_view(hex));
  std::lock_guard g(trust().m);
  trust().key = std::move(k);
}

// `idx` may already carry a seal, since payload leaves that member out.
std::string index_seal(const Value& idx, const SealKey& key) { return key.sign(payload("idx", idx, SEAL_FIELD)); }

bool verify_index(const Value& idx) {
  if (!idx.is_object()) return false;
  const std::optional<std::string> seal = seal_member(idx, SEAL_FIELD);
  return seal && _seal_holds(payload("idx", idx, SEAL_FIELD), *seal);
}

std::string manifest_seal(const Value& man, const SealKey& key) { return key.sign(payload("man", man, "seal")); }

Value sign_manifest(const Value& man, const SealKey& key) {
  Value out = man;
  out.erase("seal");
  out["seal"] = manifest_seal(out, key);
  return out;
}

bool verify_manifest(const Value& man) {
  if (!man.is_object()) return false;
  const std::optional<std::string> seal = seal_member(man, "seal");
  if (!seal) return false;
  // A manifest with a good seal is still refused when its app tag or version differs. The integer
  // test comes first, as get would convert a fractional version to a whole number.
  const auto app = man.find("app");
  const auto ver = man.find("ver");
  if (app == man.end() || *app != Value(APP_TAG)) return false;
  if (ver == man.end() || !ver->is_number_integer() || ver->get<std::int64_t>() != SEAL_VER) return false;
  return _seal_holds(payload("man", man, "seal"), *seal);
}

// ---------------------------------------------------------------- files

std::string file_sha256(const std::string& path) {
  const QFileInfo fi(q(path));
  // A pipe or device would block or never end; only regular files are hashed.
  if (!fi.exists()) throw FileError("文件不存在：" + path);
  if (!fi.isFile()) throw FileError("不是普通文件：" + path);
  QFile f(q(path));
  if (!f.open(QIODevice::ReadOnly)) throw FileError("无法读取文件：" + path + "（" + f.errorString().toStdString() + "）");
  QCryptographicHash h(QCryptographicHash::Sha256);
  // One buffer is reused for the whole file, so memory use does not grow with file size.
  QByteArray chunk(qsizetype(_CHUNK), Qt::Uninitialized);
  for (;;) {
    const qint64 n = f.read(chunk.data(), _CHUNK);
    // A failure halfway must throw: treating it as the end would return the digest of a shortened
    // file.
    if (n < 0) throw FileError("读取文件失败：" + path + "（" + f.errorString().toStdString() + "）");
    if (n == 0) break;
    h.addData(QByteArrayView(chunk.constData(), qsizetype(n)));
  }
  return h.result().toHex().toStdString();
}

void iter_files(const std::string& models_dir, const std::function<void(const std::string&)>& each) {
  // QDir takes an empty path as the current folder, which would then be listed as if it were the
  // library.
  if (models_dir.empty()) return;
  walk(q(models_dir), QString(), each);
}

std::string _abs(const std::string& models_dir, const std::string& rel) { return models_dir + "/" + rel; }

Value build_manifest(const std::string& models_dir) {
  Value files = Value::object();
  // An unreadable file throws out of the walk, so a manifest is complete or not made at all.
  iter_files(models_dir, [&](const std::string& rel) { files[rel] = file_sha256(_abs(models_dir, rel)); });
  Value man = Value::object();
  man["app"] = APP_TAG;
  man["ver"] = SEAL_VER;
  man["appver"] = appinfo::APP_VERSION;
  // Counted before the move below, which leaves `files` without its entries.
  man["count"] = std::int64_t(files.size());
  man["files"] = std::move(files);
  return man;
}

// Gives none for any reading or parsing failure. The seal is not looked at; that is
// verify_manifest's part.
std::optional<Value> read_manifest(const std::string& models_dir) {
  try {
    Value v = parse_text(files::read_file(q(_abs(models_dir, SIG_NAME))));
    if (!v.is_object()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Value sign_library(const std::string& models_dir, const SealKey& key) {
  const QString index_path = q(_abs(models_dir, "index.json"));
  const Value idx = parse_text(files::read_file(index_path));
  if (!idx.is_object()) throw ValueError("index.json 的顶层不是对象：" + index_path.toStdString());
  Value sealed = idx;
  sealed.erase(SEAL_FIELD);
  sealed[SEAL_FIELD] = index_seal(idx, key);
  // The sealed index must be on disk before build_manifest runs, because index.json is itself a
  // listed file. In the reverse order its recorded hash would be that of the unsealed text.
  files::write_file(index_path, written(sealed));
  const Value man = sign_manifest(build_manifest(models_dir), key);
  files::write_file(q(_abs(models_dir, SIG_NAME)), written(man));
  return man;
}

// ---------------------------------------------------------------- checks

Status status() {
  // The caller gets a copy, so it can read all fields together without holding the lock.
  std::lock_guard g(lock());
  return state();
}

std::pair<bool, std::string> quick_check(const std::string& models_dir) { return run_quick(models_dir, std::nullopt); }

bool check_library(const std::string& models_dir, const std::string& index_text) {
  const auto [ok, why] = run_quick(models_dir, index_text);
  if (!ok && status().lib_present) log("内置模型库封印校验未通过：" + why + " —— 本次不注册内置库。");
  return ok;
}

// Takes the listing as given, without checking its seal. With no manifest, or no "files" object in
// it, the listing is empty and each file found counts as extra.
FileCheck verify_files(const std::string& models_dir, const std::optional<Value>& man,
                       const std::function<void(int, int)>& progress) {
  Value listing = Value::object();
  if (man && man->is_object()) {
    auto it = man->find("files");
    if (it != man->end() && it->is_object()) listing = *it;
  }
  const int total = int(listing.size());
  std::vector<std::string> bad, gone, extra;
  int counter = 0;
  for (auto it = listing.begin(); it != listing.end(); ++it) {
    const std::string& rel = it.key();
    ++counter;
    // For 40 files the calls come at 16, 32 and 40; the second test makes sure the last count is
    // reported.
    if (progress && (counter % 16 == 0 || counter == total)) progress(counter, total);
    // A key that leaves the folder names no library file: it counts as missing, unread.
    if (!inside_key(rel)) {
      gone.push_back(rel);
      continue;
    }
    const std::string path = _abs(models_dir, rel);
    if (!QFileInfo::exists(q(path))) {
      gone.push_back(rel);
      continue;
    }
    std::string digest;
    try {
      digest = file_sha256(path);
    } catch (const FileError&) {
      // A file that exists but cannot be read, or a folder in its place, is counted as missing,
      // and the check goes on.
      gone.push_back(rel);
      continue;
    }
    // The digests are compared as text, so a listed one in upper case counts as a mismatch, as
    // does an entry that is not a string.
    if (!it.value().is_string() || digest != it.value().get_ref<const std::string&>()) bad.push_back(rel);
  }
  // Both sides use the same relative form, so a plain lookup finds the files nobody listed.
  iter_files(models_dir, [&](const std::string& rel) {
    if (!listing.contains(rel)) extra.push_back(rel);
  });
  return {qlist(bad), qlist(gone), qlist(extra)};
}

bool start_deep_check(const std::string& models_dir, double delay) {
  {
    std::lock_guard g(lock());
    // Testing and setting `started` under one lock lets just one of two simultaneous callers start
    // the check. The flag stays set when the check ends, so later calls return false as well.
    if (state().started) return false;
    state().started = true;
  }
  // The folder name is captured by value, as the detached thread may outlive the caller's string.
  std::thread worker([models_dir, delay] {
    pthread_setname_np(pthread_self(), "model-guard");
    _deep_worker(models_dir, delay);
  });
  worker.detach();  // the process may end while the check runs
  return true;
}

void _deep_worker(const std::string& models_dir, double delay) {
  // An exception leaving a thread's function would end the process, so the whole check runs inside
  // this try.
  try {
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    const std::optional<Value> man = read_manifest(models_dir);
    int listed = 0;
    if (man) {
      auto it = man->find("files");
      if (it != man->end() && it->is_object()) listed = int(it->size());
    }
    // The total is published before hashing starts, so a reader has it before the first progress
    // call.
    update([&](Status& s) {
      s.state = "running";
      s.total = listed;
      s.checked = 0;
    });
    // The lock is taken for each progress update only, so status() stays quick while files are
    // hashed.
    const FileCheck r = verify_files(models_dir, man, [](int checked, int total) {
      update([&](Status& s) {
        s.checked = checked;
        s.total = total;
      });
    });
    // The log lines come before the outcome is published: whoever waits for
    // the outcome finds the check's work done.
    const int total = status().total;
    if (!r.bad.isEmpty() || !r.gone.isEmpty() || !r.extra.isEmpty()) {
      char head[160];
      std::snprintf(head, sizeof head, "内置模型库深度校验异常：摘要不符 %d / 缺失 %d / 多余 %d", int(r.bad.size()),
                    int(r.gone.size()), int(r.extra.size()));
      log(head);
      // Mismatches come first, then missing files, cut at 20 lines; extras have their own 20.
      for (const QString& p : (r.bad + r.gone).mid(0, 20)) log("  异常素材：" + p.toStdString());
      for (const QString& p : r.extra.mid(0, 20)) log("  清册外素材：" + p.toStdString());
    } else {
      log("内置模型库深度校验通过（" + std::to_string(total) + " 个素材）");
    }
    // One update carries the lists and the state together, so no reader sees the final state with
    // old lists. Extra files alone do not make the state "bad".
    update([&](Status& s) {
      s.checked = s.total;
      s.bad = r.bad + r.gone;
      s.extra = r.extra;
      s.state = r.bad.isEmpty() && r.gone.isEmpty() ? "ok" : "bad";
    });
  } catch (const std::exception& e) {
    log(std::string("内置模型库深度校验中断：") + e.what());
    update([](Status& s) {
      s.state = "bad";
      // The entry is a marker, not a file name: it keeps the list from being empty when the check
      // broke off.
      s.bad = QStringList{QStringLiteral("<校验中断>")};
    });
  }
}

void log(const std::string& msg) {
  const QString dir = q(appinfo::USER_DATA_DIR());
  const QByteArray line = QDateTime::currentDateTime().toString("[yyyy-MM-dd HH:mm:ss] ").toUtf8() +
                          QByteArray::fromStdString(msg) + '\n';
  // Without a usable data folder the line still goes to standard output.
  if (!dir.isEmpty() && QDir().mkpath(dir)) {
    QFile f(QDir(dir).filePath(LOG_NAME));
    // One write per line: lines of the two threads never mix.
    if (f.open(QIODevice::Append | QIODevice::Unbuffered)) f.write(line);
  }
  std::printf("[guard] %s\n", msg.c_str());
  std::fflush(stdout);
}

void _set_status(const Status& st) {
  std::lock_guard g(lock());
  // Replaces every field, `started` included, so a status with that flag unset allows
  // start_deep_check to run again.
  state() = st;
}

}  // namespace orvu::guard
