/*
 * Builds test certificates with openssl once, then runs a small scripted HTTP/1.1 responder over
 * TLS. A test checks certs().ok, constructs Server with one of the pairs and sends its client to
 * base(). Each connection's bytes gather in a buffer until a whole request is there; it is parsed,
 * logged in requests_ and passed to the handler, whose Reply goes to respond(). The mode in that
 * Reply decides whether the client gets a proper answer or one of several broken or slow ones.
 */
#pragma once
// An HTTPS server on 127.0.0.1 inside the test process, with a throwaway CA and
// certificates made at test time (openssl), so the online services are tested
// without any other address. It answers on the thread that created it; a
// blocking client call on that thread spins the event loop that serves it.

#include "cloud/cloud.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace loopback {

struct Pair {
  QSslCertificate cert;
  QSslKey key;
};

// When ok is false the other members may be null, so read it before using a pair.
struct Certs {
  QSslCertificate ca;
  Pair good;       // signed by the test CA, names 127.0.0.1
  Pair wrong;      // signed by the test CA, names other.example
  Pair untrusted;  // self-signed, names 127.0.0.1
  bool ok = false;
};

// True only when the program started, ended within 20 seconds and returned 0. File names in args
// are relative to dir.
inline bool run_openssl(const QString& dir, const QStringList& args) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start(QStringLiteral("openssl"), args);
  return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A file that won't open leaves its member null, which certs() detects through the key. Keys are
// read as EC, so this must match the key type certs() requests.
inline Pair load_pair(const QString& dir, const QString& name) {
  QFile c(dir + u'/' + name + QStringLiteral(".pem")), k(dir + u'/' + name + QStringLiteral(".key"));
  Pair p;
  if (c.open(QIODevice::ReadOnly)) p.cert = QSslCertificate(&c, QSsl::Pem);
  if (k.open(QIODevice::ReadOnly)) p.key = QSslKey(&k, QSsl::Ec, QSsl::Pem);
  return p;
}

// Made once per process; the CA is trusted by the online services through their test seam.
inline const Certs& certs() {
  static const Certs c = [] {
    Certs out;
    QTemporaryDir tmp;
    const QString d = tmp.path();
    // With -nodes the keys are written unencrypted, so load_pair() needs no passphrase.
    const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    const auto ext = [&](const QString& file, const QString& san) {
      QFile f(d + u'/' + file);
      if (!f.open(QIODevice::WriteOnly)) return;
      f.write(("subjectAltName=" + san + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n").toUtf8());
    };
    ext("good.ext", "IP:127.0.0.1");
    ext("wrong.ext", "DNS:other.example");
    bool ok = run_openssl(d, QStringList{"req", "-x509"} + ec +
                                 QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Orvu Test CA",
                                             "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                                             "keyUsage=critical,keyCertSign,cRLSign"});
    // Each pass makes a key and signing request, then has the CA sign it with that name's
    // extension file. Both names share the CA, so "wrong" differs from "good" by host name, not by
    // issuer.
    for (const QString& name : {QStringLiteral("good"), QStringLiteral("wrong")}) {
      ok = ok && run_openssl(d, QStringList{"req"} + ec + QStringList{"-keyout", name + ".key", "-out", name + ".csr", "-subj", "/CN=" + name});
      ok = ok && run_openssl(d, {"x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                                 "-out", name + ".pem", "-days", "2", "-extfile", name + ".ext"});
    }
    // Here the address matches and the issuer doesn't, the reverse of "wrong".
    ok = ok && run_openssl(d, QStringList{"req", "-x509"} + ec +
                                  QStringList{"-keyout", "untrusted.key", "-out", "untrusted.pem", "-days", "2", "-subj",
                                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    if (!ok) return out;
    // Everything is loaded into memory here because the temporary directory is deleted when the
    // lambda returns.
    QFile ca(d + QStringLiteral("/ca.pem"));
    if (ca.open(QIODevice::ReadOnly)) out.ca = QSslCertificate(&ca, QSsl::Pem);
    out.good = load_pair(d, "good");
    out.wrong = load_pair(d, "wrong");
    out.untrusted = load_pair(d, "untrusted");
    out.ok = !out.ca.isNull() && !out.good.key.isNull() && !out.wrong.key.isNull() && !out.untrusted.key.isNull();
    if (out.ok) orvu::cloud::_add_trusted_ca({out.ca});
    return out;
  }();
  return c;
}

struct Request {
  QByteArray method, target;  // target: path and query
  std::map<QByteArray, QByteArray> headers;  // names lower-cased
  QByteArray body;
};

struct Reply {
  int status = 200;
  QByteArray body;
  std::vector<std::pair<QByteArray, QByteArray>> headers;
  // Truncated closes after half the announced body; Trickle sends that half and
  // then stalls; Drip sends the head, then the body one byte a second.
  enum Mode { Normal, NoLength, Truncated, Stall, Trickle, Drip } mode = Normal;
};

inline Reply json_reply(const QByteArray& body) { return {200, body, {{"Content-Type", "application/json"}}}; }

class Server : public QObject {
 public:
  using Handler = std::function<Reply(const Request&)>;

  // Port 0 lets the system pick a free port, so servers can run side by side; port() reports it.
  // Clients are not asked for a certificate.
  explicit Server(const Pair& pair, Handler handler = {}) : handler_(std::move(handler)) {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(pair.cert);
    conf.setPrivateKey(pair.key);
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(conf);
    server_.setHandshakeTimeout(5000);
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) serve(static_cast<QSslSocket*>(s));
    });
    listening_ = server_.listen(QHostAddress::LocalHost, 0);
  }

  bool listening() const { return listening_; }
  quint16 port() const { return server_.serverPort(); }
  std::string base() const { return "https://127.0.0.1:" + std::to_string(port()); }
  void set_handler(Handler h) { handler_ = std::move(h); }
  // The reference follows the live log: a later request may reallocate the vector, so don't hold
  // on to an element across further calls.
  const std::vector<Request>& requests() const { return requests_; }

 private:
  void serve(QSslSocket* s) {
    auto buf = std::make_shared<QByteArray>();
    QObject::connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
    // readyRead can fire with any fragment, so parsing restarts from the buffer's beginning until
    // head and body are complete. For "GET / HTTP/1.1" with no headers, end is 14 and the body
    // would start at 18.
    QObject::connect(s, &QSslSocket::readyRead, s, [this, s, buf] {
      *buf += s->readAll();
      const qsizetype end = buf->indexOf("\r\n\r\n");
      if (end < 0) return;
      Request r;
      const QList<QByteArray> lines = buf->left(end).split('\n');
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      r.method = first.value(0);
      r.target = first.value(1);
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) r.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
      }
      const qsizetype need = r.headers.count("content-length") ? r.headers["content-length"].toLongLong() : 0;
      if (buf->size() - end - 4 < need) return;
      r.body = buf->mid(end + 4, need);
      buf->clear();
      // Logged before the handler runs, so a handler can already find the current request in
      // requests().
      requests_.push_back(r);
      respond(s, handler_ ? handler_(r) : Reply{404, "not here"});
    });
  }

  // Stall writes nothing and leaves the socket open, so the client waits until it gives up.
  static void respond(QSslSocket* s, const Reply& rep) {
    if (rep.mode == Reply::Stall) return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(rep.status) + " X\r\n";
    for (const auto& [k, v] : rep.headers) head += k + ": " + v + "\r\n";
    if (rep.mode == Reply::Normal || rep.mode == Reply::Drip)
      head += "Content-Length: " + QByteArray::number(rep.body.size()) + "\r\n";
    // A 10-byte body is announced as 20. An empty body still announces 0, so these modes need a
    // non-empty one to have an effect.
    if (rep.mode == Reply::Truncated || rep.mode == Reply::Trickle)
      head += "Content-Length: " + QByteArray::number(rep.body.size() * 2) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (rep.mode == Reply::Drip) {
      s->write(head);
      auto left = std::make_shared<QByteArray>(rep.body);
      // The timer is a child of the socket and stops with it if the client leaves early. A 3-byte
      // body goes out at 1, 2 and 3 seconds, and the connection closes at 4.
      auto* tick = new QTimer(s);
      QObject::connect(tick, &QTimer::timeout, s, [s, tick, left] {
        if (left->isEmpty()) {
          tick->stop();
          s->disconnectFromHost();
          return;
        }
        s->write(left->left(1));
        left->remove(0, 1);
      });
      tick->start(1000);
      return;
    }
    s->write(head + rep.body);
    // disconnectFromHost() sends pending data before closing. For NoLength this close is what
    // marks the end of the body.
    if (rep.mode != Reply::Trickle) s->disconnectFromHost();
  }

  QSslServer server_;
  Handler handler_;
  std::vector<Request> requests_;
  bool listening_ = false;
};

}  // namespace loopback
