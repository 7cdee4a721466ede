/*
 * Builds API addresses, runs blocking HTTPS exchanges and keeps one cached settings object backed
 * by a file. The GET and POST helpers all end in exchange, which spins a local event loop on the
 * calling thread until the reply finishes or is aborted, then yields the body or throws. Request
 * set-up reads the test overrides from a locked record. The settings functions share a cache under
 * a recursive lock: the first read fills it from the file, and a save updates the cache first and
 * the file second.
 */
#include "cloud/cloud.h"

#include "appinfo/appinfo.h"
#include "base/files.h"
#include "base/json_text.h"
#include "base/text_form.h"
#include "build_config.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <mutex>
#include <optional>
#include <stdexcept>

namespace orvu::cloud {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Overrides of the build settings. Hold `m` while reading or writing either field, since requests
// read them on their own threads.
struct Seams {
  std::mutex m;
  std::string api_base;
  QList<QSslCertificate> extra_ca;
};

Seams& seams() {
  static auto* s = new Seams;  // read by request threads that may outlive main
  return *s;
}

// Whether a failure of the exchange happened before the request reached the server.
bool connection_error(QNetworkReply::NetworkError e) {
  switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
      return true;
    default:
      return false;
  }
}

// One exchange: the whole reply body, or CloudError with the table's wording.
std::string exchange(const std::string& url, const QByteArray* post_body,
                     const std::vector<std::pair<QByteArray, QByteArray>>& headers, double timeout,
                     std::stop_token stop = {}) {
  // A malformed address throws invalid_argument, which a handler for CloudError does not catch.
  const QUrl u(q(url), QUrl::StrictMode);
  if (!u.isValid() || u.scheme().isEmpty() || u.host().isEmpty()) throw std::invalid_argument("无效的地址：" + url);
  // Certificates are the only proof of the peer: plain http is never spoken.
  if (u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
    throw CloudError("网络连接失败：地址不是 HTTPS 地址");
  // A stop requested before the start sends nothing.
  if (stop.stop_requested()) throw CloudError("请求已取消");

  QNetworkAccessManager nam;
  QNetworkRequest req = _request(u, timeout);
  for (const auto& [name, value] : headers) req.setRawHeader(name, value);
  QNetworkReply* reply = post_body ? nam.post(req, *post_body) : nam.get(req);

  // The handlers and the queued abort run on this thread inside the loop, so these flags need no
  // lock.
  bool encrypted = false, too_large = false, bad_redirect = false, overran = false, cancelled = false;
  QStringList ssl_errors;
  QByteArray body;
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::encrypted, [&] { encrypted = true; });
  QObject::connect(reply, &QNetworkReply::sslErrors, [&](const QList<QSslError>& errs) {
    for (const QSslError& e : errs) ssl_errors << e.errorString();
  });
  // Connected before the loop runs: under the user-verified policy a redirect waits for the answer
  // given there.
  _https_redirects_only(reply, &bad_redirect);
  QObject::connect(reply, &QNetworkReply::readyRead, [&] {
    body += reply->readAll();
    // Tested on each chunk, so an oversized reply is cut off early and not collected whole.
    if (body.size() > MAX_REPLY_BYTES) {
      too_large = true;
      reply->abort();
    }
  });
  // abort() also emits finished, so every abort below and above ends the loop through this one
  // connection.
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer cap;
  cap.setSingleShot(true);
  QObject::connect(&cap, &QTimer::timeout, [&] {
    overran = true;
    reply->abort();
  });
  // The transfer time-out starts again whenever data arrives, so a reply that trickles in could go
  // on for long; this cap of 30 × 1000 = 30000 ms ends it.
  cap.start(int(MAX_EXCHANGE_S * 1000));
  {
    // The stop may come from any thread; the abort itself runs on this one, in
    // the loop below. Leaving this scope waits for a callback under way, and
    // an abort still queued is dropped with the loop.
    std::stop_callback on_stop(stop, [&loop, &cancelled, reply] {
      QMetaObject::invokeMethod(&loop, [&cancelled, reply] {
        cancelled = true;
        reply->abort();
      }, Qt::QueuedConnection);
    });
    // If the reply has already finished, its quit went to a loop that was not running, and exec()
    // would then wait for a signal that never comes again.
    if (!reply->isFinished()) loop.exec();
  }
  // Takes bytes that no readyRead delivered. They bypass the handler's size test, hence the second
  // test below.
  if (!too_large && !bad_redirect && reply->isOpen()) body += reply->readAll();
  if (body.size() > MAX_REPLY_BYTES) too_large = true;

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QNetworkReply::NetworkError err = reply->error();
  const std::string text = reply->errorString().toStdString();
  reply->deleteLater();

  // The flags come before the reply's own error, because an abort made here surfaces as
  // OperationCanceledError and would otherwise be worded as a time-out.
  if (cancelled) throw CloudError("请求已取消");
  if (bad_redirect) throw CloudError("请求失败：服务器要求跳转到非 HTTPS 地址");
  if (too_large) throw CloudError("请求失败：服务器回复超过 1 MiB");
  if (overran)
    throw CloudError(encrypted ? "请求失败：30 秒内未收完回复" : "网络连接失败：30 秒内未能建立连接");
  // Tested before `err`, since Qt also reports a 404 as a network error; this way the user sees
  // "HTTP 404" and not Qt's text.
  if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
    throw CloudError("服务器返回 HTTP " + std::to_string(status.toInt()));
  if (err == QNetworkReply::NoError) return body.toStdString();
  if (!ssl_errors.isEmpty()) throw CloudError("网络连接失败：" + ssl_errors.join(QStringLiteral("；")).toStdString());
  // The aborts made in this function have thrown by now, so a cancelled operation here means the
  // transfer time-out ran out.
  const bool timed_out = err == QNetworkReply::OperationCanceledError || err == QNetworkReply::TimeoutError;
  if (timed_out)
    throw CloudError(encrypted ? "请求失败：等待回复超时" : "网络连接失败：连接超时");
  // A peer that closes before encryption is up never received the request, so it counts as a
  // failed connection; after that point the same error is a failed request.
  if (connection_error(err) || (!encrypted && err == QNetworkReply::RemoteHostClosedError))
    throw CloudError("网络连接失败：" + text);
  throw CloudError("请求失败：" + text);
}

std::vector<std::pair<QByteArray, QByteArray>> base_headers() {
  return {{"User-Agent", QByteArray::fromStdString(USER_AGENT())}, {"Accept", "application/json, text/plain, */*"}};
}


// ---------------------------------------------------------------- settings

std::recursive_mutex& store_lock() {
  // Recursive because set_value and del_value hold it while they call load_store and save_store,
  // which lock it again. Never freed, so late threads can still use it.
  static auto* m = new std::recursive_mutex;
  return *m;
}

// An empty optional means not loaded yet; an empty object means loaded without settings. Touch it
// only with store_lock held.
std::optional<Value>& cache() {
  static auto* c = new std::optional<Value>;
  return *c;
}

}  // namespace

std::string USER_AGENT() { return std::string(APP_ID) + "/" + appinfo::APP_VERSION; }

std::string API_BASE() {
  std::lock_guard g(seams().m);
  return seams().api_base.empty() ? std::string(ORVU_API_ENDPOINT) : seams().api_base;
}

bool AUTO_CHECK_UPDATE() {
#ifdef ORVU_AUTO_CHECK_UPDATE
  return true;
#else
  return false;
#endif
}

QSslConfiguration _ssl_ctx() {
  QSslConfiguration c = QSslConfiguration::defaultConfiguration();
  c.setPeerVerifyMode(QSslSocket::VerifyPeer);
  std::lock_guard g(seams().m);
  if (!seams().extra_ca.isEmpty()) c.addCaCertificates(seams().extra_ca);
  return c;
}

QNetworkRequest _request(const QUrl& url, double timeout) {
  QNetworkRequest req(url);
  req.setSslConfiguration(_ssl_ctx());
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  // Zero would switch Qt's time-out off, so the floor is 1 ms: 12 s gives 12000, while 0.0004 s
  // truncates to 0 and becomes 1.
  req.setTransferTimeout(std::max(1, int(timeout * 1000)));
  return req;
}

// `refused` is kept as a raw pointer and must outlive the reply's last redirect signal.
void _https_redirects_only(QNetworkReply* reply, bool* refused) {
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, refused](const QUrl& to) {
    if (to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
      Q_EMIT reply->redirectAllowed();
    } else {
      *refused = true;
      reply->abort();
    }
  });
}

std::string form_encode(const Params& params) {
  std::string out;
  for (const auto& [name, value] : params) {
    if (value.is_null()) continue;
    // Looks at the output and not at the index, so a dropped first pair leaves no leading "&".
    if (!out.empty()) out += '&';
    // Letters, digits and "-._~" stay; a space becomes "+", every other byte %XX.
    const QByteArray n = QUrl::toPercentEncoding(q(name), " ").replace(' ', '+');
    // A literal plus is already %2B when the blanks are replaced, so the two cannot be confused:
    // "a b+c" becomes "a+b%2Bc".
    const QByteArray v = QUrl::toPercentEncoding(q(text_form(value)), " ").replace(' ', '+');
    out += n.toStdString() + "=" + v.toStdString();
  }
  return out;
}

std::string api_url(const Value& action, const Params& params, const std::string& endpoint) {
  Params query = params;
  bool placed = false;
  for (auto& [name, value] : query)
    if (name == "action") {
      // Overwrites in place, so an "action" in the parameters keeps its position and loses its
      // value. A null action removes the pair in form_encode.
      value = action;
      placed = true;
    }
  if (!placed) query.emplace_back("action", action);
  // Trailing slashes go, so exactly one stands before the endpoint whether or not the base ends in
  // one.
  std::string base = API_BASE();
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + endpoint + "?" + form_encode(query);
}

std::string http_get_bytes(const std::string& url, double timeout, const Params& params, std::stop_token stop) {
  std::string full = url;
  const std::string query = form_encode(params);
  // An address that already carries a query is extended with "&" instead of a second "?".
  if (!params.empty()) full += (url.find('?') != std::string::npos ? "&" : "?") + query;
  return exchange(full, nullptr, base_headers(), timeout, std::move(stop));
}

std::string http_get_text(const std::string& url, double timeout, const Params& params) {
  const std::string bytes = http_get_bytes(url, timeout, params);
  // The round trip through QString replaces malformed bytes with U+FFFD, so the result is valid
  // UTF-8 whatever the server sent.
  return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toStdString();
}

Value reply_json(const std::string& body) {
  const std::string text = QString::fromUtf8(body.data(), qsizetype(body.size())).trimmed().toStdString();
  Value v;
  try {
    v = json::parse(text);
  } catch (const std::exception&) {
    // The parser's exception is swapped for CloudError, so callers handle a bad body like a failed
    // request.
    throw CloudError("服务器返回格式异常");
  }
  // Arrays, numbers and other valid JSON are refused too, as callers look up keys in the result.
  if (!v.is_object()) throw CloudError("服务器返回格式异常");
  return v;
}

Value http_get_json(const std::string& url, double timeout, const Params& params) {
  return reply_json(http_get_bytes(url, timeout, params));
}

Value http_post_json(const std::string& url, const Value& payload, double timeout) {
  // Anything but a filled object, null and arrays included, is sent as {} without an error.
  const Value body = payload.is_object() && !payload.empty() ? payload : Value::object();
  const QByteArray bytes = QByteArray::fromStdString(json::dump(body, json::DumpOptions{}));
  auto headers = base_headers();
  headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  return reply_json(exchange(url, &bytes, headers, timeout));
}

// ---------------------------------------------------------------- settings

std::string config_dir() {
  // The first variable that is not empty wins, whatever the platform.
  QString base = qEnvironmentVariable("APPDATA");
  if (base.isEmpty()) base = qEnvironmentVariable("XDG_CONFIG_HOME");
  QString dir;
  if (!base.isEmpty()) {
    dir = QDir(base).filePath(QString::fromLatin1(APP_ID));
  } else {
    // Used as it stands: APP_ID is appended only to a folder taken from the environment.
    dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::home().filePath(QStringLiteral(".") + QLatin1String(APP_PREFIX));
  }
  QDir().mkpath(dir);
  return dir.toStdString();
}

std::string _store_file() { return QDir(q(config_dir())).filePath(QStringLiteral("cloud.json")).toStdString(); }

Value load_store() {
  std::lock_guard g(store_lock());
  if (cache()) return *cache();
  Value data = Value::object();
  try {
    const std::string text = files::read_file(q(_store_file()));
    // A file that opens with a UTF-8 byte order mark is not parsed and counts as an empty store.
    if (!text.starts_with("\xEF\xBB\xBF")) {
      Value v = json::parse(text);
      if (v.is_object()) data = std::move(v);
    }
  } catch (const std::exception&) {
    // A missing or broken file is an empty store.
  }
  // The empty result of a failed read is cached as well, so the file is not tried again and the
  // next save replaces it.
  cache() = data;
  return data;
}

bool save_store(const Value& data) {
  std::lock_guard g(store_lock());
  // The cache changes before the write, so after a false result the new settings still hold for
  // this process. A value that is no object clears the store.
  cache() = data.is_object() ? data : Value::object();
  json::DumpOptions o;
  o.indent = 2;
  try {
    files::write_file(q(_store_file()), json::dump(*cache(), o));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

Value get_value(const std::string& key, const Value& fallback) {
  // A private copy, so the iterator stays valid without the lock.
  const Value data = load_store();
  auto it = data.find(key);
  // The fallback covers only an absent key; a stored null comes back as null.
  return it == data.end() ? fallback : *it;
}

bool set_value(const std::string& key, const Value& value) {
  // Held over both the read and the save, so changes from two threads cannot overwrite each other.
  std::lock_guard g(store_lock());
  Value data = load_store();
  data[key] = value;
  return save_store(data);
}

bool del_value(const std::string& key) {
  std::lock_guard g(store_lock());
  Value data = load_store();
  // An absent key counts as success and leaves the file untouched.
  if (!data.contains(key)) return true;
  data.erase(key);
  return save_store(data);
}

// ---------------------------------------------------------------- test seams

void _set_api_base(const std::string& base) {
  std::lock_guard g(seams().m);
  seams().api_base = base;
}

void _add_trusted_ca(const QList<QSslCertificate>& certs) {
  std::lock_guard g(seams().m);
  // Certificates add up over calls and apply to requests built afterwards.
  seams().extra_ca += certs;
}

void _forget_store() {
  // Settings that a failed save left only in memory are lost here.
  std::lock_guard g(store_lock());
  cache().reset();
}

}  // namespace orvu::cloud
