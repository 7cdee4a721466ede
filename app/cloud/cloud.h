#pragma once
// The road to the vendor's API endpoint (addresses, HTTPS requests, their
// errors) and the per-user settings store "cloud.json". Requests block their
// thread: callers run them on worker threads, never on the GUI thread.

#include "base/value.h"

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

class QNetworkReply;
class QNetworkRequest;
class QUrl;

#include <stdexcept>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace orvu::cloud {

inline constexpr char APP_ID[] = "ORVU";
inline constexpr char APP_PREFIX[] = "orvu";
inline constexpr char EP_ALIPAY[] = "alipay.php";
inline constexpr char EP_AUTH[] = "auth.php";
inline constexpr double HTTP_TIMEOUT = 12;
inline constexpr int HEARTBEAT_INTERVAL_MS = 15000;
// A reply body never needs more; a larger one is refused.
inline constexpr long long MAX_REPLY_BYTES = 1024 * 1024;
// Bound on one whole exchange, whatever the per-read time-out.
inline constexpr double MAX_EXCHANGE_S = 30;

inline constexpr char K_INSTALL_ID[] = "heartbeat_install_id";
inline constexpr char K_AUTO_UPDATE[] = "auto_check_update";
inline constexpr char K_LAST_UPDATE_CHECK[] = "last_update_check";

// "ORVU/1.2.1".
std::string USER_AGENT();
// The endpoint's base URL (the build setting ORVU_API_ENDPOINT).
std::string API_BASE();
// The build switch of the start-up update check (ORVU_AUTO_CHECK_UPDATE).
bool AUTO_CHECK_UPDATE();

// The online services' one error type; what() is the Chinese message itself.
class CloudError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Query parameters in wire order; a null value drops its pair.
using Params = std::vector<std::pair<std::string, Value>>;

// TLS settings of every request: the system's authorities, peer and host name verified.
QSslConfiguration _ssl_ctx();
// A request with those TLS settings, redirects left to _https_redirects_only,
// and `timeout` seconds for connecting and for each wait for data.
QNetworkRequest _request(const QUrl& url, double timeout);
// Follows a redirect only to an https address; another one aborts the reply and sets *refused.
void _https_redirects_only(QNetworkReply* reply, bool* refused);
// Form encoding: unreserved bytes kept, space as "+", the rest %XX.
std::string form_encode(const Params& params);
// API_BASE + "/" + endpoint + "?" + the query, "action" last unless params hold it.
std::string api_url(const Value& action, const Params& params = {}, const std::string& endpoint = EP_ALIPAY);

// A stop requested on `stop` (from any thread) aborts the exchange at once:
// CloudError "请求已取消".
std::string http_get_bytes(const std::string& url, double timeout = HTTP_TIMEOUT, const Params& params = {},
                           std::stop_token stop = {});
std::string http_get_text(const std::string& url, double timeout = HTTP_TIMEOUT, const Params& params = {});
// A reply body as the JSON object it must be (UTF-8, blanks around it
// ignored); CloudError "服务器返回格式异常" otherwise.
Value reply_json(const std::string& body);
Value http_get_json(const std::string& url, double timeout = HTTP_TIMEOUT, const Params& params = {});
Value http_post_json(const std::string& url, const Value& payload, double timeout = HTTP_TIMEOUT);

// ---------------------------------------------------------------- settings

// APPDATA/ORVU, else XDG_CONFIG_HOME/ORVU, else Qt's app-data folder (else ~/.orvu); created.
std::string config_dir();
std::string _store_file();
// The settings (loaded at most once per process); never fails.
Value load_store();
// Replaces the settings and writes cloud.json atomically; false when the write failed.
bool save_store(const Value& data);
Value get_value(const std::string& key, const Value& fallback = nullptr);
bool set_value(const std::string& key, const Value& value);
bool del_value(const std::string& key);

// ---------------------------------------------------------------- test seams

// Replaces API_BASE (an empty text restores the build setting).
void _set_api_base(const std::string& base);
// Extra trusted authorities on top of the system's (a throwaway test CA).
void _add_trusted_ca(const QList<QSslCertificate>& certs);
// Forgets the settings cache, so the next read takes the file again.
void _forget_store();

}  // namespace orvu::cloud
