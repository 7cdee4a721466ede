/*
 * Works out where the program lives and where it may write, and keeps the answers in one
 * process-wide Paths record. Control runs from process_environment(), which reads the running
 * process, into init_paths(), which fills the record in a fixed order because each folder is
 * derived from an earlier one. The accessors go through ready_paths(), so a read before
 * init_paths() triggers the computation itself. Folder choices work by candidate lists: the first
 * candidate that passes a check on the real file system wins.
 */
#include "appinfo/appinfo.h"

#include "build_config.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orvu::appinfo {

const char* const APP_SITE = ORVU_APP_SITE;
const char* const APP_COPYRIGHT = ORVU_APP_COPYRIGHT;

namespace {

struct Paths {
  bool ready = false;
  std::string exe_dir, assets_dir, user_data_dir, cache_dir, app_icon;
};

// A function-local static is built on first use, so code running during static initialisation can
// already read it.
Paths& paths() {
  static Paths p;
  return p;
}

const Paths& ready_paths() {
  if (!paths().ready) init_paths();
  return paths();
}

// An empty folder yields b alone, a relative path. Otherwise exactly one slash is added when a
// lacks it: "/a" and "/a/" with "b" both give "/a/b".
std::string join(const std::string& a, std::string_view b) {
  if (a.empty()) return std::string(b);
  std::string out = a;
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

// Unset and empty variables look the same to callers.
std::string env_value(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string home_folder() {
  std::string home = env_value("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

// TEMP is taken as it stands, without checking that the folder exists; the library's own choice is
// used only when TEMP is unset or empty.
std::string system_temp() {
  std::string t = env_value("TEMP");
  if (!t.empty()) return t;
  std::error_code ec;
  fs::path p = fs::temp_directory_path(ec);
  return ec ? std::string("/tmp") : p.string();
}

// Creates `file` afresh (never through a symbolic link), writes "ok" and deletes
// it again. True when every step succeeded.
bool probe_file(const std::string& file) {
  // A leftover from an interrupted run must go first, because O_EXCL below refuses any existing
  // name. ENOENT is the normal case.
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) return false;
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, "ok", 2) == 2;
  // The call stands left of &&, here and in the next step, so the descriptor is closed and the
  // file removed even after a failed write.
  ok = (::close(fd) == 0) && ok;
  ok = (::unlink(file.c_str()) == 0) && ok;
  return ok;
}

// The shared temporary folder is open to every user: our folder there must be a
// real folder (not a link) that we own, or we create it private to us.
bool own_private_folder(const std::string& path) {
  struct stat st {};
  // lstat reports a link itself instead of its target, so a link to one of our own folders is
  // still refused.
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return false;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // EEXIST means someone else created the name since the first lstat; the second lstat then
    // judges what is really there.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (::lstat(path.c_str(), &st) != 0) return false;
  }
  return S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode) && st.st_uid == ::getuid();
}

// Arguments in cmdline are separated by NUL bytes, so reading up to the first NUL gives argv[0].
std::string read_launch_path() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string first;
  if (in) std::getline(in, first, '\0');
  return first;
}

}  // namespace

// ---- path texts -------------------------------------------------------------

bool _ends_exe(std::string_view path) {
  if (path.size() < 4) return false;
  std::string tail(path.substr(path.size() - 4));
  // Folds ASCII letters only, so the result does not depend on the locale: "A.EXE" passes.
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return tail == ".exe";
}

// Both slash kinds count as separators on every platform. "C:app.exe" has none, so start moves
// from 0 to 2 and "app.exe" remains; a path ending in a slash gives an empty name.
std::string _last_component(std::string_view path) {
  size_t cut = path.find_last_of("/\\");
  size_t start = cut == std::string_view::npos ? 0 : cut + 1;
  // A drive letter's colon also ends the folder part ("C:app.exe").
  if (start == 0 && path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
    start = 2;
  return std::string(path.substr(start));
}

// Works on the text alone: links are not resolved and nothing has to exist. With cwd "/work",
// "bin/../app.exe" becomes "/work/app.exe" and gives "/work".
std::string _folder_of(std::string_view path, const std::string& cwd) {
  fs::path p{std::string(path)};
  if (p.is_relative()) p = fs::path(cwd) / p;
  p = p.lexically_normal();
  return p.parent_path().string();
}

// ---- executable and folders -------------------------------------------------

// The running image names the program when it carries the .exe suffix, or in a
// packaged build on systems whose programs have no suffix at all.
bool _image_is_program(const Environment& env) {
  return _ends_exe(env.exe_path) || (env.packaged && !env.exe_path.empty());
}

bool _frozen_run(const Environment& env) {
  return env.packaged || _ends_exe(env.launch_path);
}

// The launch name wins over the image name when it ends in .exe. _exe_dir() searches for exactly
// this name, and running_exe() repeats the same preference.
std::string _exe_name(const Environment& env) {
  if (!_frozen_run(env)) return {};
  if (_ends_exe(env.launch_path)) return _last_component(env.launch_path);
  if (_image_is_program(env)) return _last_component(env.exe_path);
  return {};
}

std::string _exe_dir(const Environment& env) {
  if (!_frozen_run(env)) return {};
  const std::string name = _exe_name(env);
  if (name.empty()) return {};

  std::vector<std::string> candidates;
  // A bare launch name such as "app.exe" resolves against cwd, where the file may not be; the
  // existence check below then moves on to the next candidate.
  if (_ends_exe(env.launch_path)) candidates.push_back(_folder_of(env.launch_path, env.cwd));
  if (_image_is_program(env)) candidates.push_back(_folder_of(env.exe_path, env.cwd));
  if (!env.install_dir.empty()) {
    candidates.push_back(env.install_dir);
    std::vector<std::string> subs;
    std::error_code ec;
    fs::directory_iterator it(env.install_dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      // An entry that cannot be tested (a dangling link, a link loop) is no
      // folder; stopping there would make the list depend on directory order.
      std::error_code entry_ec;
      if (it->is_directory(entry_ec) && !entry_ec) subs.push_back(it->path().filename().string());
    }
    std::sort(subs.begin(), subs.end());  // byte order = character-code order for UTF-8
    for (const auto& s : subs) candidates.push_back(join(env.install_dir, s));
  }

  for (const auto& d : candidates) {
    if (d.empty()) continue;
    std::error_code ec;
    fs::path f = fs::path(d) / name;
    // A folder that happens to bear the program's name does not count.
    if (fs::exists(f, ec) && !fs::is_directory(f, ec)) return d;
  }
  return {};
}

std::string _assets_dir(const Environment& env, const std::string& exe_dir) {
  std::string exe_parent = exe_dir.empty() ? std::string() : fs::path(exe_dir).parent_path().string();
  for (const std::string& c : {env.program_root, exe_dir, exe_parent, env.cwd}) {
    if (c.empty()) continue;
    std::error_code ec;
    std::string a = join(c, "assets");
    if (fs::is_directory(a, ec)) return a;
  }
  // Nothing was found, yet the path is still filled in, so callers get a non-empty text whose
  // folder may not exist.
  return join(env.program_root, "assets");
}

bool _writable(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // The folder is created as a side effect and stays even when the probe then fails.
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path, ec)) return false;
  return probe_file(join(path, ".write_test"));
}

std::string _user_data_dir(const std::string& assets_dir) {
  struct Candidate {
    std::string path;
    bool shared_parent = false;  // lies in a folder every user can write to
  };
  std::vector<Candidate> cands;
  for (const char* var : {"LOCALAPPDATA", "APPDATA"}) {
    std::string v = env_value(var);
    if (!v.empty()) cands.push_back({join(v, "ORVU")});
  }
  const std::string home = home_folder();
  if (cands.empty()) {
    // Linux's own per-user data folder stands where the Windows one would.
    std::string xdg = env_value("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and the default below the home
    // folder is used.
    if (xdg.empty() || xdg.front() != '/') xdg = home.empty() ? std::string() : join(home, ".local/share");
    if (!xdg.empty()) cands.push_back({join(xdg, "ORVU")});
  }
  // Sits beside the assets folder: "/opt/x/assets" gives "/opt/x/userdata".
  cands.push_back({join(fs::path(assets_dir).parent_path().string(), "userdata")});
  if (!home.empty()) cands.push_back({join(home, ".orvu")});
  cands.push_back({join(system_temp(), "ORVU-" + std::to_string(::getuid())), true});

  for (const auto& c : cands) {
    if (c.path.empty()) continue;
    // Must run before _writable(), whose create_directories would accept a folder already made
    // there by another user.
    if (c.shared_parent && !own_private_folder(c.path)) continue;
    if (_writable(c.path)) return c.path;
  }
  // With no writable candidate the first one is still returned, so the value is never empty but
  // writes there may fail.
  return cands.front().path;
}

// ---- public -----------------------------------------------------------------

Environment process_environment() {
  Environment env;
  env.launch_path = read_launch_path();
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // On failure the field stays empty, which the later steps read as unknown. The next call resets
  // ec.
  if (!ec) env.exe_path = exe.string();
  fs::path cwd = fs::current_path(ec);
  if (!ec) env.cwd = cwd.string();
#ifdef ORVU_PACKAGED
  env.packaged = true;
  if (!env.exe_path.empty()) env.install_dir = fs::path(env.exe_path).parent_path().string();
  env.program_root = env.install_dir;
#else
  env.program_root = ORVU_SOURCE_ROOT;
#endif
  return env;
}

void init_paths() { init_paths(process_environment()); }

// Repeated calls overwrite the record in place, so references handed out earlier by the accessors
// then show the new texts.
void init_paths(const Environment& env) {
  Paths& p = paths();
  p.exe_dir = _exe_dir(env);
  p.assets_dir = _assets_dir(env, p.exe_dir);
  p.user_data_dir = _user_data_dir(p.assets_dir);
  p.cache_dir = join(p.user_data_dir, "cache");
  p.app_icon = join(join(p.assets_dir, "logo"), "logo.png");
  // Set last, so that if a step of the first computation throws, the next read starts over.
  p.ready = true;
}

void _forget_paths() { paths() = Paths{}; }

const std::string& EXE_DIR() { return ready_paths().exe_dir; }
const std::string& ASSETS_DIR() { return ready_paths().assets_dir; }
const std::string& USER_DATA_DIR() { return ready_paths().user_data_dir; }
const std::string& CACHE_DIR() { return ready_paths().cache_dir; }
const std::string& APP_ICON() { return ready_paths().app_icon; }

bool private_folder(const std::string& path) { return own_private_folder(path); }

std::string running_exe() { return running_exe(process_environment()); }

std::string running_exe(const Environment& env) {
  // The folder comes from the stored record but the name from env, so env should be the one the
  // record was computed from.
  const std::string& dir = EXE_DIR();
  if (dir.empty()) return {};
  std::string name = _last_component(env.launch_path);
  if (_ends_exe(name)) return join(dir, name);
  if (_image_is_program(env)) return join(dir, _last_component(env.exe_path));
  return {};
}

// A write over the limit then returns EFBIG to its caller.
void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

void ensure_writable_cwd() {
  if (probe_file(".orvu_write_test")) return;
  // Computed before chdir, because a relative launch path is resolved against the working folder
  // read at that moment.
  const std::string& dir = USER_DATA_DIR();
  if (!dir.empty()) (void)::chdir(dir.c_str());
}

}  // namespace orvu::appinfo
