#pragma once
// Identity of the product and the folders it reads from and writes to.
//
// The identity texts are fixed constants. The folder values are computed once
// by init_paths() at the very top of main (before the application object
// exists) and never change afterwards; an accessor that is read before that
// call computes them on first use. Tests may call init_paths() again after
// changing environment variables (LOCALAPPDATA, APPDATA, TEMP, HOME, ...).

#include <array>
#include <string>
#include <string_view>

namespace orvu::appinfo {

// ---- identity --------------------------------------------------------------

inline constexpr char APP_TITLE[] = "Orvu";
inline constexpr char APP_NAME[] = "Orvu - 户型方案展示";
inline constexpr char APP_VERSION[] = "1.2.1";
inline constexpr int APP_BUILD = 8;
inline constexpr char APP_VENDOR[] = "Brellin";
extern const char* const APP_SITE;       // the maker's web-site host name (build setting)
extern const char* const APP_COPYRIGHT;  // one-line rights notice (build setting)

inline constexpr std::array<std::string_view, 18> APP_STANDARDS = {
    "GB/T 50001-2017 《房屋建筑制图统一标准》",
    "GB/T 50104-2010 《建筑制图标准》",
    "GB/T 14689 《技术制图 图纸幅面和格式》",
    "GB/T 10609.1 《技术制图 标题栏》",
    "GB 50003 《砌体结构设计规范》",
    "GB 50010 《混凝土结构设计标准》",
    "GB 50096-2011 《住宅设计规范》",
    "GB/T 14040 《预应力混凝土空心板》",
    "GB 50345-2012 《屋面工程技术规范》",
    "GB 55030-2022 《建筑与市政工程防水通用规范》",
    "GB 50693-2011 《坡屋面工程技术规范》",
    "GB 50009-2012 《建筑结构荷载规范》（雪荷载 / 风荷载）",
    "GB 50005-2017 《木结构设计标准》",
    "GB 55005-2021 《木结构通用规范》",
    "GB 50352-2019 《民用建筑设计统一标准》",
    "GB 50207-2012 《屋面工程质量验收规范》",
    "GB 50303-2015 《建筑电气工程施工质量验收规范》",
    "JGJ 242-2011 《住宅建筑电气设计规范》",
};

// ---- folders (computed once) -----------------------------------------------

// Folder of the running packaged executable; empty in a development run.
const std::string& EXE_DIR();
// The fixed-assets folder (last component "assets").
const std::string& ASSETS_DIR();
// The per-user data folder (exists after init when any candidate was writable).
const std::string& USER_DATA_DIR();
// USER_DATA_DIR/cache; not created here.
const std::string& CACHE_DIR();
// ASSETS_DIR/logo/logo.png: window icon and splash logo.
const std::string& APP_ICON();

// What the folder values are computed from. process_environment() reads the
// running process; tests build their own.
struct Environment {
  std::string launch_path;   // argv[0] as written; empty when absent
  std::string exe_path;      // the running image (/proc/self/exe); empty when unknown
  bool packaged = false;     // the build carries the packaged-build marker
  std::string install_dir;   // installation folder of a packaged build; empty otherwise
  std::string program_root;  // packaged: the executable's folder; development: the source tree
  std::string cwd;           // working folder at start-up
};

Environment process_environment();

// Computes EXE_DIR, ASSETS_DIR, USER_DATA_DIR (creating it), CACHE_DIR and
// APP_ICON, in that order.
void init_paths();
void init_paths(const Environment& env);

// True when `path` is a real folder (not a link) owned by this user, creating
// it private (0700) when missing: for our folders inside a shared temporary folder.
bool private_folder(const std::string& path);

// Full path of the running executable for a restart, or "" (development run).
std::string running_exe();
std::string running_exe(const Environment& env);

// A write past the process's file-size limit then fails with an error, which
// the writer reports like a full disk, instead of killing the program (and the
// unsaved work with it). Start-up calls it before anything else.
void ignore_file_size_signal();

// Makes the working folder writable: when a probe file cannot be created and
// deleted there, the working folder becomes USER_DATA_DIR. Never fails.
void ensure_writable_cwd();

// ---- the steps behind the folder values (exposed for tests) ----------------

bool _ends_exe(std::string_view path);
std::string _last_component(std::string_view path);
std::string _folder_of(std::string_view path, const std::string& cwd);
bool _image_is_program(const Environment& env);
bool _frozen_run(const Environment& env);
std::string _exe_name(const Environment& env);
std::string _exe_dir(const Environment& env);
std::string _assets_dir(const Environment& env, const std::string& exe_dir);
bool _writable(const std::string& path);
std::string _user_data_dir(const std::string& assets_dir);
// Drops the computed folder values so the next read computes them again.
void _forget_paths();

}  // namespace orvu::appinfo
