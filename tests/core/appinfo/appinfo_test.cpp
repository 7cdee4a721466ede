#include "appinfo/appinfo.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace orvu::appinfo;

namespace {

const char* const kVars[] = {"LOCALAPPDATA", "APPDATA", "TEMP", "HOME", "XDG_DATA_HOME"};

// Every test runs in its own temporary tree with the folder-steering variables
// pointed into it; the process's own values come back afterwards.
class AppInfoFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    root_ = fs::path(tmp_.path().toStdString());
    for (const char* v : kVars) {
      if (const char* old = std::getenv(v)) saved_[v] = old;
      ::unsetenv(v);
    }
    ::setenv("HOME", dir("home").c_str(), 1);
    ::setenv("TEMP", dir("tmp").c_str(), 1);
    cwd_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(cwd_);
    for (const char* v : kVars) {
      auto it = saved_.find(v);
      if (it == saved_.end()) ::unsetenv(v);
      else ::setenv(v, it->second.c_str(), 1);
    }
    _forget_paths();
  }
  std::string dir(const std::string& rel) {
    fs::create_directories(root_ / rel);
    return (root_ / rel).string();
  }
  std::string file(const std::string& rel) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << "x";
    return (root_ / rel).string();
  }
  // A path under a regular file: nothing can ever be created there.
  std::string blocked(const std::string& rel) { return file(rel + ".blocker") + "/inner"; }

  QTemporaryDir tmp_;
  fs::path root_, cwd_;
  std::map<std::string, std::string> saved_;
};

}  // namespace

TEST(AppInfoIdentity, ConstantsAndStandards) {
  EXPECT_STREQ(APP_TITLE, "Orvu");
  EXPECT_STREQ(APP_NAME, "Orvu - 户型方案展示");
  EXPECT_STREQ(APP_VERSION, "1.2.1");
  EXPECT_EQ(APP_BUILD, 8);
  EXPECT_STREQ(APP_VENDOR, "Brellin");
  EXPECT_NE(std::string(APP_SITE), "");
  EXPECT_NE(std::string(APP_COPYRIGHT).find(APP_SITE), std::string::npos);
  EXPECT_EQ(APP_STANDARDS.front(), "GB/T 50001-2017 《房屋建筑制图统一标准》");
  EXPECT_EQ(APP_STANDARDS[11], "GB 50009-2012 《建筑结构荷载规范》（雪荷载 / 风荷载）");
  EXPECT_EQ(APP_STANDARDS.back(), "JGJ 242-2011 《住宅建筑电气设计规范》");
}

TEST(AppInfoPathText, ExeSuffixAndLastComponent) {
  struct Case { const char* path; bool exe; const char* last; };
  const Case cases[] = {
      {"C:\\Program Files\\Orvu\\Orvu.exe", true, "Orvu.exe"},
      {"/opt/orvu/ORVU.EXE", true, "ORVU.EXE"},
      {"Orvu.ExE", true, "Orvu.ExE"},
      {"C:Orvu.exe", true, "Orvu.exe"},
      {"/usr/bin/orvu", false, "orvu"},
      {".exe", true, ".exe"},
      {"exe", false, "exe"},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(_ends_exe(c.path), c.exe) << c.path;
    EXPECT_EQ(_last_component(c.path), c.last) << c.path;
  }
  EXPECT_EQ(_folder_of("Orvu.exe", "/work/here"), "/work/here");
  EXPECT_EQ(_folder_of("../bin/./Orvu.exe", "/work/here"), "/work/bin");
}

TEST_F(AppInfoFolders, DevelopmentRunHasNoExeDirAndFindsAssetsUnderProgramRoot) {
  Environment env;
  env.launch_path = "./build/orvu";
  env.exe_path = dir("src/build") + "/orvu";
  env.program_root = dir("src");
  env.cwd = dir("elsewhere");
  dir("src/assets");
  dir("elsewhere/assets");
  ::setenv("LOCALAPPDATA", dir("local").c_str(), 1);
  init_paths(env);
  EXPECT_EQ(EXE_DIR(), "");
  EXPECT_EQ(running_exe(env), "");
  EXPECT_EQ(ASSETS_DIR(), (root_ / "src/assets").string());
  EXPECT_EQ(APP_ICON(), (root_ / "src/assets/logo/logo.png").string());
  EXPECT_EQ(USER_DATA_DIR(), (root_ / "local/ORVU").string());
  EXPECT_EQ(CACHE_DIR(), (root_ / "local/ORVU/cache").string());
  EXPECT_TRUE(fs::is_directory(USER_DATA_DIR()));
  EXPECT_FALSE(fs::exists(CACHE_DIR()));

  // Without assets under the program root, the working folder's are used.
  fs::remove(root_ / "src/assets");
  EXPECT_EQ(_assets_dir(env, ""), (root_ / "elsewhere/assets").string());
}

TEST_F(AppInfoFolders, ExeLaunchPathInCapitalsRelativeToWorkingFolder) {
  Environment env;
  env.launch_path = "ORVU.EXE";  // bare name: resolved against the start-up folder
  env.cwd = dir("inst");
  file("inst/ORVU.EXE");
  EXPECT_TRUE(_frozen_run(env));
  EXPECT_EQ(_exe_name(env), "ORVU.EXE");
  EXPECT_EQ(_exe_dir(env), (root_ / "inst").string());

  ::setenv("LOCALAPPDATA", dir("local").c_str(), 1);
  init_paths(env);
  EXPECT_EQ(running_exe(env), (root_ / "inst/ORVU.EXE").string());
}

TEST_F(AppInfoFolders, PackagedRunSearchesInstallationSubfoldersInNameOrder) {
  Environment env;
  env.packaged = true;
  env.launch_path = "Orvu.exe";      // its folder (the working folder) lacks the file
  env.exe_path = "";
  env.cwd = dir("cwd");
  env.install_dir = dir("inst");
  dir("inst/B");
  file("inst/b/Orvu.exe");
  file("inst/a/Orvu.exe");
  file("inst/Orvu.exe.d/x");
  EXPECT_EQ(_exe_dir(env), (root_ / "inst/a").string());

  // Not packaged and no .exe anywhere: no executable folder at all.
  Environment dev = env;
  dev.packaged = false;
  dev.launch_path = "orvu";
  EXPECT_EQ(_exe_dir(dev), "");
  // Packaged, but no .exe name to look for.
  Environment nameless = env;
  nameless.launch_path = "orvu";
  EXPECT_EQ(_exe_name(nameless), "");
  EXPECT_EQ(_exe_dir(nameless), "");
}

TEST_F(AppInfoFolders, InstallationScanPassesOverLinksThatLeadNowhere) {
  Environment env;
  env.packaged = true;
  env.launch_path = "Orvu.exe";
  env.cwd = dir("cwd");
  env.install_dir = dir("inst");
  file("inst/m/Orvu.exe");
  file("inst/z/Orvu.exe");
  // Made after the folders, so a listing in creation or reverse order meets them
  // before "m" as well as after it: the answer must not depend on that order.
  for (const char* name : {"0dangling", "n-dangling", "zz-dangling"})
    fs::create_symlink(root_ / "inst/missing", root_ / "inst" / name);
  fs::create_symlink(root_ / "inst/loop", root_ / "inst/loop");
  EXPECT_EQ(_exe_dir(env), (root_ / "inst/m").string());
}

TEST_F(AppInfoFolders, PackagedRunWithoutSuffixUsesTheRunningImage) {
  Environment env;
  env.packaged = true;
  env.launch_path = "orvu";  // found through PATH: no folder to go by
  env.exe_path = file("opt/orvu/bin/orvu");
  env.install_dir = dir("opt/orvu/bin");
  env.program_root = env.install_dir;
  env.cwd = dir("cwd");
  dir("opt/orvu/assets");
  ::setenv("LOCALAPPDATA", dir("local").c_str(), 1);
  init_paths(env);
  EXPECT_EQ(EXE_DIR(), (root_ / "opt/orvu/bin").string());
  EXPECT_EQ(ASSETS_DIR(), (root_ / "opt/orvu/assets").string());
  EXPECT_EQ(running_exe(env), (root_ / "opt/orvu/bin/orvu").string());

  // The same image in a development build is no packaged program.
  env.packaged = false;
  init_paths(env);
  EXPECT_EQ(EXE_DIR(), "");
  EXPECT_EQ(running_exe(env), "");
}

TEST_F(AppInfoFolders, AssetsInExeParentOrFallbackToProgramRoot) {
  Environment env;
  env.program_root = root_.string() + "/root";
  env.cwd = dir("cwd");
  std::string exe_dir = dir("inst/bin");
  dir("inst/assets");
  EXPECT_EQ(_assets_dir(env, exe_dir), (root_ / "inst/assets").string());
  fs::remove(root_ / "inst/assets");
  EXPECT_EQ(_assets_dir(env, exe_dir), (root_ / "root/assets").string());
}

TEST_F(AppInfoFolders, WritableProbe) {
  std::string nested = (root_ / "x/y/z").string();
  EXPECT_TRUE(_writable(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_FALSE(fs::exists(nested + "/.write_test"));
  // A stale probe is replaced.
  file("x/y/z/.write_test");
  EXPECT_TRUE(_writable(nested));
  EXPECT_FALSE(fs::exists(nested + "/.write_test"));

  EXPECT_FALSE(_writable(file("plain.txt")));
  EXPECT_FALSE(_writable(blocked("b")));
  EXPECT_FALSE(_writable(""));

  // A probe name that is a symbolic link is never written through.
  std::string target = file("victim.txt");
  std::string d = dir("linked");
  fs::create_symlink(target, d + "/.write_test");
  EXPECT_TRUE(_writable(d));
  std::ifstream in(target);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "x");
}

TEST_F(AppInfoFolders, UserDataCandidatesInOrder) {
  const std::string assets = dir("prog/assets");
  const std::string home = root_.string() + "/home";

  // LOCALAPPDATA empty is skipped; APPDATA wins.
  ::setenv("LOCALAPPDATA", "", 1);
  ::setenv("APPDATA", dir("roam").c_str(), 1);
  EXPECT_EQ(_user_data_dir(assets), (root_ / "roam/ORVU").string());

  // LOCALAPPDATA cannot be written: the APPDATA candidate.
  ::setenv("LOCALAPPDATA", blocked("local").c_str(), 1);
  EXPECT_EQ(_user_data_dir(assets), (root_ / "roam/ORVU").string());

  // Neither variable: the Linux per-user data folder comes first.
  ::unsetenv("LOCALAPPDATA");
  ::unsetenv("APPDATA");
  EXPECT_EQ(_user_data_dir(assets), home + "/.local/share/ORVU");
  ::setenv("XDG_DATA_HOME", dir("xdg").c_str(), 1);
  EXPECT_EQ(_user_data_dir(assets), (root_ / "xdg/ORVU").string());

  // Then the folder beside the assets, then the home folder.
  ::setenv("XDG_DATA_HOME", blocked("xdg2").c_str(), 1);
  EXPECT_EQ(_user_data_dir(assets), (root_ / "prog/userdata").string());
  const std::string blocked_assets = blocked("prog2") + "/assets";
  EXPECT_EQ(_user_data_dir(blocked_assets), home + "/.orvu");
}

TEST_F(AppInfoFolders, TemporaryFallbackIsPerUserAndOwnerChecked) {
  const std::string local = blocked("local");
  ::setenv("LOCALAPPDATA", local.c_str(), 1);
  ::setenv("HOME", blocked("home2").c_str(), 1);
  const std::string assets = blocked("prog") + "/assets";
  const std::string mine = (root_ / "tmp").string() + "/ORVU-" + std::to_string(::getuid());

  EXPECT_EQ(_user_data_dir(assets), mine);
  EXPECT_EQ(fs::status(mine).permissions() & fs::perms::all, fs::perms::owner_all);

  // Somebody else's link in its place is refused: nothing qualifies, so the
  // first candidate stands even though it does not exist.
  fs::remove_all(mine);
  fs::create_directory_symlink(dir("trap"), mine);
  EXPECT_EQ(_user_data_dir(assets), local + "/ORVU");
  EXPECT_TRUE(fs::is_empty(root_ / "trap"));
}

TEST_F(AppInfoFolders, UnwritableWorkingFolderMovesToUserData) {
  ::setenv("LOCALAPPDATA", dir("local").c_str(), 1);
  Environment env;
  env.program_root = dir("prog");
  env.cwd = dir("cwd");
  init_paths(env);

  // A writable working folder stays, and the probe is gone afterwards.
  fs::current_path(dir("cwd"));
  ensure_writable_cwd();
  EXPECT_EQ(fs::current_path(), root_ / "cwd");
  EXPECT_FALSE(fs::exists(root_ / "cwd/.orvu_write_test"));

  // A working folder that vanished cannot take a file.
  fs::current_path(dir("gone"));
  fs::remove(root_ / "gone");
  ensure_writable_cwd();
  EXPECT_EQ(fs::current_path().string(), USER_DATA_DIR());
}
