/*
 * Checks the creation flags and start-up record that a mode name gives, and tells exit codes that
 * mean a rejected flag from ordinary ones. The last test joins both halves: options from a mode
 * start a real shell, whose exit code then goes through the same check.
 */
#include "appinfo/child_process.h"

#include "base/value.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

using namespace orvu::appinfo;

TEST(ChildProcess, ModesGiveTheirOptions) {
  const StartupInfo hidden{STARTF_USESHOWWINDOW, SW_HIDE};
  EXPECT_TRUE(no_window_kwargs("none").empty());
  EXPECT_TRUE(no_window_kwargs("none", false).empty());

  ProcessOptions detached = no_window_kwargs("detached", true);
  EXPECT_EQ(detached.creationflags, 8u);
  EXPECT_FALSE(detached.startupinfo);

  // Names match exactly, case included: "None" and "DETACHED" get the hidden-window options, just
  // like an unknown or empty name.
  for (const char* mode : {"create_no_window", "None", "DETACHED", "anything", ""}) {
    ProcessOptions o = no_window_kwargs(mode);
    EXPECT_EQ(o.creationflags, 134217728u) << mode;
    EXPECT_EQ(o.startupinfo, hidden) << mode;
  }
  ProcessOptions shown = no_window_kwargs("create_no_window", false);
  EXPECT_EQ(shown.creationflags, 0x08000000u);
  EXPECT_FALSE(shown.startupinfo);

  EXPECT_EQ(no_window_kwargs(), no_window_kwargs(NO_WINDOW_MODES[0]));
  EXPECT_EQ(NO_WINDOW_MODES[1], "detached");
  EXPECT_EQ(NO_WINDOW_MODES[2], "none");
}

TEST(ChildProcess, EachCallGivesAFreshRecord) {
  // Changes made through one record must not reach the next, so b is built after a has been
  // altered.
  ProcessOptions a = no_window_kwargs();
  a.creationflags = 1;
  a.startupinfo->wShowWindow = 5;
  ProcessOptions b = no_window_kwargs();
  EXPECT_EQ(b.creationflags, CREATE_NO_WINDOW);
  EXPECT_EQ(b.startupinfo->wShowWindow, SW_HIDE);
}

TEST(ChildProcess, FlagRejectedRecognisesBothForms) {
  using orvu::Value;
  struct Case { Value rc; bool rejected; };
  // 3221225794 - 4294967296 = -1073741502: one 32-bit pattern read as unsigned and as signed. A
  // fractional number is cut to its whole part, while text has to spell a whole number, spaces
  // around it allowed.
  const Case cases[] = {
      {Value(3221225794LL), true},  {Value(-1073741502), true}, {Value(3221225794.7), true},
      {Value("3221225794"), true},  {Value(" -1073741502 "), true},
      {Value(0), false},            {Value(1), false},          {Value(nullptr), false},
      {Value("abc"), false},        {Value("3221225794.0"), false}, {Value(3221225793LL), false},
  };
  for (const auto& c : cases) EXPECT_EQ(flag_rejected(c.rc), c.rejected) << c.rc.dump();
}

TEST(ChildProcess, StartsAChildWithOptions) {
  QProcess proc;
  start_child(proc, "/bin/sh", {"-c", "exit 3"}, no_window_kwargs());
  ASSERT_TRUE(proc.waitForFinished(5000));
  EXPECT_EQ(proc.exitCode(), 3);
  EXPECT_FALSE(flag_rejected(proc.exitCode()));
}
