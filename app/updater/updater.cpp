#include "updater/updater.h"

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "base/num.h"
#include "base/text_form.h"
#include "cloud/cloud.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cctype>

namespace orvu::updater {

namespace C = orvu::cloud;

namespace {

std::string text_or_empty(const Value& v) { return truthy(v) ? text_form(v) : std::string(); }

// The first of `keys` whose value is set in `rec`, else null.
Value first_set(const Value& rec, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    auto it = rec.find(k);
    if (it != rec.end() && truthy(*it)) return *it;
  }
  return nullptr;
}

bool success(const Value& reply) {
  auto it = reply.find("success");
  return it != reply.end() && it->is_boolean() && it->get<bool>();
}

// The longest package name: with the partial file's suffix it stays far
// inside the file system's 255-byte name limit, and under the temporary
// folder inside Windows' 260-character path limit, so the download cannot
// fail on its name after fetching the whole package.
constexpr int MAX_NAME = 100;

bool lower_hex64(const std::string& s) {
  return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

std::string os_name() { return "windows"; }

std::vector<std::int64_t> parse_version(const Value& text) {
  const QString s = QString::fromStdString(text_or_empty(text));
  std::vector<std::int64_t> out;
  for (const QString& raw : s.split(u'.')) {
    const QString part = raw.trimmed();
    bool digits = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    const qlonglong n = digits ? part.toLongLong(&ok) : 0;
    out.push_back(ok ? n : 0);
  }
  return out;
}

bool is_newer(const Value& version, const Value& build, const Value& cur_version, std::optional<std::int64_t> cur_build) {
  const std::vector<std::int64_t> cur = parse_version(truthy(cur_version) ? cur_version : Value(appinfo::APP_VERSION));
  const std::vector<std::int64_t> nv = parse_version(version);
  for (std::size_t i = 0; i < std::max(cur.size(), nv.size()); ++i) {
    const std::int64_t a = i < nv.size() ? nv[i] : 0, b = i < cur.size() ? cur[i] : 0;
    if (a != b) return a > b;
  }
  const std::int64_t nb = truthy(build) ? num::to_int(build).value_or(0) : 0;
  return nb > cur_build.value_or(appinfo::APP_BUILD);
}

UpdateInfo::UpdateInfo(const Value& version_, const Value& build_, const Value& url_, const Value& notes_,
                       const Value& has_update_)
    : version(text_or_empty(version_)), url(text_or_empty(url_)), notes(text_or_empty(notes_)),
      has_update(truthy(has_update_)) {
  if (truthy(build_)) {
    const std::optional<std::int64_t> b = num::to_int(build_);
    if (!b) throw ValueError("更新信息的 build 不是整数：" + text_form(build_));
    build = *b;
  }
}

std::string UpdateInfo::file_name() const {
  std::string u = url.substr(0, url.find('?'));
  u = u.substr(0, u.find('#'));
  const std::size_t cut = u.find_last_of("/\\");
  const QString last = QString::fromStdString(cut == std::string::npos ? u : u.substr(cut + 1));
  // Server text becomes a file name: only a plain installer name of at most
  // MAX_NAME characters is taken as it is.
  static const QRegularExpression plain(
      QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,%1}\\.exe$").arg(MAX_NAME - 5));
  if (plain.match(last).hasMatch()) return last.toStdString();
  std::string ver;
  for (char c : version)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-') ver += c;
  const std::string composed = std::string(C::APP_PREFIX) + "-" + (ver.empty() ? "new" : ver) + "-setup.exe";
  return composed.size() <= std::size_t(MAX_NAME) ? composed : std::string(C::APP_PREFIX) + "-new-setup.exe";
}

std::string Updater::current_version() { return appinfo::APP_VERSION; }

Value Updater::_fetch(double timeout) {
  Value body = Value::object();
  body["action"] = "check_update";
  body["app"] = C::APP_ID;
  body["version"] = appinfo::APP_VERSION;
  body["os"] = os_name();
  try {
    Value reply = C::http_post_json(C::api_url("check_update", {}, C::EP_ALIPAY), body, timeout);
    if (success(reply)) return reply;
  } catch (const C::CloudError&) {
    // The fallback request below answers instead.
  }
  const C::Params params{{"app", C::APP_ID}, {"version", appinfo::APP_VERSION}, {"os", os_name()}};
  return C::http_get_json(C::api_url("check_update", params, C::EP_AUTH), timeout);
}

UpdateInfo Updater::check(double timeout) { return read_reply(_fetch(timeout)); }

UpdateInfo Updater::read_reply(const Value& reply) {
  if (!success(reply)) {
    auto m = reply.find("message");
    throw C::CloudError(m != reply.end() && truthy(*m) ? text_form(*m) : std::string("更新检查失败"));
  }
  auto d = reply.find("data");
  const Value& rec = d != reply.end() && d->is_object() ? *d : reply;
  UpdateInfo info(first_set(rec, {"current_version", "version"}), first_set(rec, {"build"}),
                  first_set(rec, {"update_url", "url"}), first_set(rec, {"changelog", "notes"}));
  auto h = rec.find("has_update");
  info.has_update = h != rec.end() && h->is_boolean() ? h->get<bool>() : is_newer(info.version, info.build);
  auto sha = rec.find("sha256");
  if (sha != rec.end() && sha->is_string() && lower_hex64(sha->get<std::string>())) info.sha256 = sha->get<std::string>();
  return info;
}

std::string Updater::title() { return appinfo::APP_TITLE; }

}  // namespace orvu::updater
