#pragma once
// The built-in model library's seals and checks. The bake seals the library:
// an Ed25519 signature inside index.json and the manifest models.sig, which
// lists a SHA-256 digest per file and carries a signature of its own. Only
// the bake holds the private key (a file the build names, never installed or
// built in); the program holds the public key, so no seal it could make
// itself passes its checks. The catalogue's
// loader runs the quick check (both seals, no file digests) on the GUI
// thread; the deep check hashes every listed file once per process on the
// "model-guard" thread. Both report into one state record under one lock.

#include "base/value.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct evp_pkey_st;

namespace orvu::guard {

inline constexpr char APP_TAG[] = "ORVU";
inline constexpr int SEAL_VER = 1;
inline constexpr char SIG_NAME[] = "models.sig";
inline constexpr char SEAL_FIELD[] = "_seal";
inline constexpr char LOG_NAME[] = "model_guard.log";
inline constexpr std::int64_t _CHUNK = 1048576;

// ---------------------------------------------------------------- seals

// Canonical bytes of a value: no blanks, keys sorted by code point at every
// level, numbers keeping their integer/double kind.
std::string _canon(const Value& v);
// A private seal key (Ed25519): the bake's, or a test's.
class SealKey {
 public:
  // PEM text of a PKCS#8 private key; ValueError unless it is an Ed25519 key.
  static SealKey from_pem(std::string_view pem);
  // The key file; ValueError when it cannot be read or holds no Ed25519 private key.
  static SealKey read(const std::string& path);
  // The Ed25519 signature of `payload`: 128 lower-case hex digits.
  std::string sign(std::string_view payload) const;
  // The raw public key: 64 lower-case hex digits.
  std::string public_hex() const;

 private:
  std::shared_ptr<evp_pkey_st> _key;
};

// Whether `seal` (128 lower-case hex digits) is the trusted public key's
// signature of `payload`.
bool _seal_holds(std::string_view payload, std::string_view seal);
// Seal of an index object (its own top-level "_seal" left out).
std::string index_seal(const Value& idx, const SealKey& key);
// True when `idx` is an object whose "_seal" is its valid seal.
bool verify_index(const Value& idx);
// Seal of a manifest object (its own top-level "seal" left out).
std::string manifest_seal(const Value& man, const SealKey& key);
// A copy of `man` with "seal" set to its seal.
Value sign_manifest(const Value& man, const SealKey& key);
// True when `man` is this system's manifest (app, ver) with a valid seal.
bool verify_manifest(const Value& man);
// Replaces the trusted public key (64 hex digits; tests); empty restores the build's.
void _trust_public_key(const std::string& hex);

// ---------------------------------------------------------------- files

// Lower-case hex SHA-256 of a regular file, read in _CHUNK pieces. Throws
// FileError when it is missing, not a regular file or unreadable.
std::string file_sha256(const std::string& path);
// Calls `each` with the relative path ("/"-joined) of every library file, top
// down, a folder's files before its subfolders; "_qt" folders, links to
// folders, models.sig, user_index.json and desktop junk are passed over, and
// so is a folder that cannot be listed.
void iter_files(const std::string& models_dir, const std::function<void(const std::string&)>& each);
// `models_dir` joined with a relative path of the walk.
std::string _abs(const std::string& models_dir, const std::string& rel);
// {app, ver, appver, count, files} of the folder, without a seal. Throws on an unreadable file.
Value build_manifest(const std::string& models_dir);
// The parsed models.sig object, or none (missing, unreadable, BOM, not JSON, not an object).
std::optional<Value> read_manifest(const std::string& models_dir);
// Seals index.json and writes models.sig (both atomically, sorted readable
// layout, so a second run writes the same bytes); the signed manifest.
// Throws ValueError/FileError and stops at the first failure.
Value sign_library(const std::string& models_dir, const SealKey& key);

// ---------------------------------------------------------------- checks

// A copy of the check's state.
struct Status {
  bool lib_present = false;  // the library folder and its index.json were found
  bool quick_ok = false;
  std::string quick_why = "未校验";
  bool silent = false;         // every quick check clears it; set, the window does not warn
  std::string state = "idle";  // "idle", "running", "ok", "bad"
  int checked = 0, total = 0;
  QStringList bad, extra;
  bool started = false;
};

// The state, copied under the check's lock.
Status status();
// Both seals of the library (no file digests); stores and returns (ok, why).
std::pair<bool, std::string> quick_check(const std::string& models_dir);
// The loader's hook: the quick check on the index text the loader parses; a
// failure on a present library is logged. True lets the library register.
bool check_library(const std::string& models_dir, const std::string& index_text);

struct FileCheck {
  QStringList bad;    // digest differs
  QStringList gone;   // listed but missing, unreadable, or a path leaving the folder
  QStringList extra;  // on disk but not listed
};
// Compares the listed files' digests; `progress(checked, total)` every 16
// files and at the last one.
FileCheck verify_files(const std::string& models_dir, const std::optional<Value>& man,
                       const std::function<void(int, int)>& progress = {});
// Starts the deep check of `models_dir` after `delay` seconds, at most once per
// process: true when started, false on a later call.
bool start_deep_check(const std::string& models_dir, double delay = 3.0);
// The deep check's body (the "model-guard" thread); reports through the state and the log.
void _deep_worker(const std::string& models_dir, double delay);
// Appends "[%Y-%m-%d %H:%M:%S] " + msg to model_guard.log in the user-data
// folder (errors ignored) and prints "[guard] " + msg to standard output.
void log(const std::string& msg);
// Replaces the state (tests).
void _set_status(const Status& st);

}  // namespace orvu::guard
