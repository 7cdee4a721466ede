#pragma once
// The update check: the request to the vendor's endpoint (a POST, then one GET
// fallback), the reply read into an UpdateInfo, version comparison and the
// downloaded package's file name. No state; runs on a worker thread.

#include "base/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvu::updater {

// The platform word of the protocol ("windows" whatever the machine).
std::string os_name();
// "1.2.10" → 1, 2, 10; a part that is not all digits counts 0; never empty.
std::vector<std::int64_t> parse_version(const Value& text);
// `version`+`build` later than the running APP_VERSION/APP_BUILD (or the given current ones)?
bool is_newer(const Value& version, const Value& build = 0, const Value& cur_version = nullptr,
              std::optional<std::int64_t> cur_build = std::nullopt);

struct UpdateInfo {
  std::string version;
  std::int64_t build = 0;
  std::string url;
  std::string notes;
  bool has_update = false;
  // SHA-256 of the package (64 lower-case hex) when the release names one;
  // a package without it is only shown, never run.
  std::string sha256;

  UpdateInfo() = default;
  // Normalises as the protocol reads values; a `build` text that is no integer throws ValueError.
  UpdateInfo(const Value& version, const Value& build = nullptr, const Value& url = nullptr,
             const Value& notes = nullptr, const Value& has_update = false);
  // The package's file name: the URL's last part when it is a plain "*.exe"
  // name of at most 100 characters, else "orvu-<version>-setup.exe" (with
  // "new" for a version too long for that bound).
  std::string file_name() const;
};

struct Updater {
  static std::string current_version();
  // The reply object (POST to EP_ALIPAY, on failure GET from EP_AUTH); throws CloudError.
  static Value _fetch(double timeout = 10);
  static UpdateInfo check(double timeout = 10);
  // The release record of a reply object; throws CloudError for a failed
  // reply and ValueError for a `build` that is no integer.
  static UpdateInfo read_reply(const Value& reply);
  static std::string title();
};

}  // namespace orvu::updater
