#pragma once
// Options with which child processes start without flashing a console window,
// and the test for the exit status of a child the system failed to initialise.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QtCore/qcontainerfwd.h>
#include <nlohmann/json_fwd.hpp>

class QProcess;

namespace orvu {
using Value = nlohmann::ordered_json;
}

namespace orvu::appinfo {

// From the strictest to no options at all; a retrying caller walks them in order.
inline constexpr std::array<std::string_view, 3> NO_WINDOW_MODES = {"create_no_window", "detached", "none"};

// Windows status of a process whose DLL initialisation failed (0xC0000142), and its signed form.
inline constexpr std::int64_t STATUS_DLL_INIT_FAILED = 3221225794LL;
inline constexpr std::int64_t STATUS_DLL_INIT_FAILED_SIGNED = STATUS_DLL_INIT_FAILED - 4294967296LL;

// Process-creation flags (Windows values; used as plain numbers elsewhere).
inline constexpr std::uint32_t DETACHED_PROCESS = 0x00000008;
inline constexpr std::uint32_t CREATE_NO_WINDOW = 0x08000000;
inline constexpr std::uint32_t STARTF_USESHOWWINDOW = 0x00000001;
inline constexpr std::uint16_t SW_HIDE = 0;

// The start-up information entry: the child's first window starts as wShowWindow says.
struct StartupInfo {
  std::uint32_t dwFlags = 0;
  std::uint16_t wShowWindow = 0;
  bool operator==(const StartupInfo&) const = default;
};

// Options handed to process creation; both entries absent means the platform's defaults.
struct ProcessOptions {
  std::optional<std::uint32_t> creationflags;
  std::optional<StartupInfo> startupinfo;
  bool empty() const { return !creationflags && !startupinfo; }
  bool operator==(const ProcessOptions&) const = default;
};

// Options for `mode`: "none" gives the empty record, "detached" only DETACHED_PROCESS,
// any other text CREATE_NO_WINDOW plus (when `hide_first_window`) a hidden first window.
ProcessOptions no_window_kwargs(std::string_view mode = "create_no_window", bool hide_first_window = true);

// True when the exit status `rc` (integer, number, integer text or null) is the
// failed-initialisation status in either form.
bool flag_rejected(const Value& rc);

// Starts `program` with `args` in `proc` using `opts`. The options only have an
// effect on Windows; elsewhere a child never gets a console window anyway.
void start_child(QProcess& proc, const QString& program, const QStringList& args, const ProcessOptions& opts);

}  // namespace orvu::appinfo
