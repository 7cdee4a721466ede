/*
 * Runs the balsam converter as a child process and rewrites the QML it produces into text that can
 * be embedded in another QML document. _balsam starts the program through _run_balsam and finds
 * the resulting file; _inline_component reads such a file and hands it to _inline_text, which
 * applies the text rules in a fixed order. The program override is shared by all threads under a
 * mutex and the run counter is atomic, while the cancel flag is set per thread, so it must be set
 * on the thread that converts.
 */
#include "gpu3d/convert.h"

#include "appinfo/child_process.h"
#include "base/value.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringConverter>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <stdexcept>

#include <unistd.h>

namespace orvu::gpu3d {

namespace fs = std::filesystem;
namespace A = orvu::appinfo;

namespace {

// Counts from the moment the child has started, so the wait for the start comes on top.
constexpr int TIMEOUT_MS = 300 * 1000;

// Guards g_prog_override alone.
std::mutex g_prog_mu;
std::string g_prog_override;
// Borrowed, not owned: the flag has to outlive every conversion run on this thread, or be reset to
// null first.
thread_local const std::atomic<bool>* t_cancel = nullptr;
std::atomic<long long> g_runs{0};

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The child's environment: the converter never shows a window, and without a
// display any other platform aborts it; Qt wants a private runtime folder.
QProcessEnvironment child_env() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (env.value(QStringLiteral("XDG_RUNTIME_DIR")).isEmpty()) {
    // The user id in the name keeps the folders of different users apart.
    const QString dir = QDir::tempPath() + QStringLiteral("/runtime-orvu-") + QString::number(::getuid());
    std::error_code ec;
    fs::create_directories(dir.toStdString(), ec);
    // Qt expects the runtime folder to be accessible to its owner only. Errors land in ec and are
    // ignored, so the child is still started.
    fs::permissions(dir.toStdString(), fs::perms::owner_all, fs::perm_options::replace, ec);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir);
  }
  return env;
}

// The first `n` bytes of a file, decoded as UTF-8 with undecodable bytes dropped.
std::string head_text(const std::string& path, qint64 n) {
  QFile f(qs(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray raw = f.read(n);
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(raw.constData());
  const std::size_t len = std::size_t(raw.size());
  for (std::size_t i = 0; i < len;) {
    const unsigned char c = p[i];
    // The lead byte gives the sequence length: 0xE8 >> 4 is 14, hence three bytes. A stray
    // continuation byte gives 0.
    std::size_t k = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the n byte limit fails here and is dropped rather than output in part.
    bool ok = k > 0 && i + k <= len;
    for (std::size_t j = 1; ok && j < k; ++j) ok = (p[i + j] & 0xC0) == 0x80;
    if (ok) {
      out.append(reinterpret_cast<const char*>(p + i), k);
      i += k;
    } else {
      // Skipping a single byte lets decoding resume at the next valid lead byte.
      ++i;
    }
  }
  return out;
}

bool ends_qml(const std::string& name) {
  if (name.size() < 4) return false;
  std::string e = name.substr(name.size() - 4);
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
  return e == ".qml";
}

}  // namespace

// Looks for the program in a fixed order: the override, then the path set at build time if it
// exists, then the binaries folder of the Qt in use. The last is returned without checking, so a
// missing program shows up as a failed start.
std::string balsam_program() {
  {
    std::lock_guard lk(g_prog_mu);
    if (!g_prog_override.empty()) return g_prog_override;
  }
#ifdef ORVU_BALSAM_PATH
  if (fs::exists(ORVU_BALSAM_PATH)) return ORVU_BALSAM_PATH;
#endif
  return QString(QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/balsam")).toStdString();
}

// An empty path removes the override and restores the normal lookup.
void set_balsam_program(const std::string& path) {
  std::lock_guard lk(g_prog_mu);
  g_prog_override = path;
}

void set_thread_cancel(const std::atomic<bool>* flag) { t_cancel = flag; }
const std::atomic<bool>* thread_cancel() { return t_cancel; }

long long balsam_runs() { return g_runs.load(); }

// Tries the window modes in turn until one run exits with 0. The next mode is used only when the
// program could not be started or its exit code says the flag was rejected; a crash, another exit
// code, a timeout or a cancel ends the call with false. Failing to create out_dir throws instead.
bool _run_balsam(const std::string& src, const std::string& out_dir) {
  fs::create_directories(out_dir);
  // Counted once per call, before any launch, so retries in another mode do not add to it.
  ++g_runs;
  const std::string err_path = (fs::path(out_dir) / ".balsam.err").string();
  const std::string prog = balsam_program();
  const QStringList args{qs(src), QStringLiteral("-o"), qs(out_dir)};
  // NO_WINDOW_MODES must not be empty, because the unsigned subtraction would wrap.
  const std::size_t last = A::NO_WINDOW_MODES.size() - 1;
  bool ok = false;
  for (std::size_t mi = 0; mi <= last && !ok; ++mi) {
    const std::string mode(A::NO_WINDOW_MODES[mi]);
    std::string failure;
    {
      // Opening the error file first turns an unwritable folder into an ordinary failure with a
      // message. The inner scope closes it before the child writes there.
      QFile ef(qs(err_path));
      if (!ef.open(QIODevice::WriteOnly | QIODevice::Truncate)) failure = ef.errorString().toStdString();
    }
    QProcess proc;
    if (failure.empty()) {
      proc.setProcessEnvironment(child_env());
      // Both output streams bypass pipes, so nothing has to be read while waiting.
      proc.setStandardOutputFile(QProcess::nullDevice());
      proc.setStandardErrorFile(qs(err_path), QIODevice::Truncate);
      A::start_child(proc, qs(prog), args, A::no_window_kwargs(mode));
      if (!proc.waitForStarted(30000)) failure = proc.errorString().toStdString();
    }
    if (failure.empty()) {
      QElapsedTimer clock;
      clock.start();
      bool done = false;
      while (!done) {
        // Waiting in steps of 200 ms lets a cancel take effect quickly. The state test ends the
        // loop for a child that has already stopped, for which waitForFinished returns false.
        done = proc.waitForFinished(200) || proc.state() == QProcess::NotRunning;
        if (done) break;
        const bool cancelled = t_cancel && t_cancel->load();
        if (cancelled || clock.elapsed() >= TIMEOUT_MS) {
          // The killed child gets up to 5 s to go away before proc is destroyed. A cancel is
          // silent; only the timeout is reported.
          proc.kill();
          proc.waitForFinished(5000);
          if (!cancelled) std::cerr << "balsam FAIL: 超时(300s)" << std::endl;
          return false;
        }
      }
    }
    if (!failure.empty()) {
      // Failures before the last mode are not printed, as a later mode may still succeed.
      if (mi < last) continue;
      std::cerr << "balsam FAIL: " << failure << std::endl;
      return false;
    }
    const bool crashed = proc.exitStatus() != QProcess::NormalExit;
    const long long rc = proc.exitCode();
    if (!crashed && rc == 0) {
      ok = true;
      break;
    }
    // The exit code means nothing after a crash, so only a normal exit can count as a rejected
    // flag.
    if (!crashed && A::flag_rejected(Value(rc)) && mi < last) continue;
    const std::string rc_text = crashed ? std::string("crash") : std::to_string(rc);
    std::cerr << "balsam FAIL (rc=" << rc_text << ", mode=" << mode << "): " << head_text(err_path, 300)
              << std::endl;
    return false;
  }
  std::error_code ec;
  // Reached only after success; on a failure the error file stays in out_dir.
  fs::remove(err_path, ec);
  return ok;
}

// Returns the path of the first .qml file found directly in out_dir, or nothing when the run
// failed or left none. Directory order is unspecified, so the choice is definite only while the
// folder holds a single .qml file.
std::optional<std::string> _balsam(const std::string& src, const std::string& out_dir) {
  if (!_run_balsam(src, out_dir)) return std::nullopt;
  for (const auto& e : fs::directory_iterator(out_dir)) {
    const std::string name = e.path().filename().string();
    if (ends_qml(name)) return (fs::path(out_dir) / name).string();
  }
  return std::nullopt;
}

// ---- the text rules

namespace {

// Replaces every match of `re` in `s` with what `fn` makes of it.
template <class F>
QString sub(const QString& s, const QRegularExpression& re, F&& fn) {
  // One pass over the original text: whatever fn returns is not searched again, so a replacement
  // may itself contain the pattern.
  QString out;
  qsizetype at = 0;
  auto it = re.globalMatch(s);
  if (!it.hasNext()) return s;
  out.reserve(s.size() + s.size() / 8);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(s).mid(at, m.capturedStart() - at);
    out += fn(m);
    at = m.capturedEnd();
  }
  out += QStringView(s).mid(at);
  return out;
}

QString insert_after_open(const QString& block, const QString& line) {
  static const QString open = QStringLiteral("PrincipledMaterial {");
  const qsizetype i = block.indexOf(open);
  // A block without the opening text is returned unchanged, so callers need no check of their own.
  if (i < 0) return block;
  QString out = block;
  out.insert(i + open.size(), QStringLiteral("\n        ") + line);
  return out;
}

// The alpha a material block gives its base colour: the fourth number of a
// vec4 factor, or the AA of a "#AARRGGBB" colour.
std::optional<double> block_alpha(const QString& block) {
  static const QRegularExpression fac(QStringLiteral(R"(baseColorFactor:\s*vec4\(([^)]*)\))"));
  static const QRegularExpression hex(QStringLiteral(R"re(baseColor:\s*"#([0-9A-Fa-f]{8})")re"));
  // A vec4 factor takes precedence: if its fourth number is missing or unreadable the result is
  // absent, and the hex colour is not consulted.
  if (const auto m = fac.match(block); m.hasMatch()) {
    const QStringList parts = m.captured(1).split(QLatin1Char(','));
    if (parts.size() < 4) return std::nullopt;
    bool ok = false;
    const double a = parts[3].trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return a;
  }
  if (const auto m = hex.match(block); m.hasMatch()) {
    bool ok = false;
    const int a = m.captured(1).left(2).toInt(&ok, 16);
    if (!ok) return std::nullopt;
    // "#80FFFFFF" gives 128 / 255, about 0.50, which glass treats as transparent.
    return a / 255.0;
  }
  return std::nullopt;
}

// Turns lighting off for materials whose alpha is below 0.6. Blocks with no known alpha stay as
// they are.
QString glass(const QString& text) {
  static const QRegularExpression re(QStringLiteral(R"(PrincipledMaterial \{[^}]*\})"));
  return sub(text, re, [](const QRegularExpressionMatch& m) {
    const QString block = m.captured(0);
    // Keeps a second pass from adding the property twice, which QML would refuse.
    if (block.contains(QStringLiteral("NoLighting"))) return block;
    const auto a = block_alpha(block);
    // Written as a negated comparison so that a NaN alpha counts as opaque.
    if (!a || !(*a < 0.6)) return block;
    return insert_after_open(block, QStringLiteral("lighting: PrincipledMaterial.NoLighting"));
  });
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters; counting them as word bytes keeps a
// name with such letters in one piece.
bool word_byte(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Prefixes every whole word in `names` outside double-quoted string literals:
// a mesh named after its model's id keeps its file URL.
std::string prefix_ids(const std::string& s, const std::set<std::string>& names, const std::string& prefix) {
  std::string out;
  out.reserve(s.size() + names.size() * 8);
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // String literals are copied unchanged. A backslash takes the next byte with it, so an escaped
    // quote does not end the literal, and a line break ends an unclosed one.
    if (c == '"') {
      std::size_t j = i + 1;
      while (j < n && s[j] != '"' && s[j] != '\n') j += (s[j] == '\\' && j + 1 < n) ? 2 : 1;
      j = std::min(n, j + 1);
      out.append(s, i, j - i);
      i = j;
    } else if (word_byte(c)) {
      std::size_t j = i;
      while (j < n && word_byte(static_cast<unsigned char>(s[j]))) ++j;
      const std::string w = s.substr(i, j - i);
      // Only complete words match: with "mat" in names and prefix "a", mat.x becomes a_mat.x while
      // material stays.
      if (names.count(w)) out += prefix + "_" + w;
      else out += w;
      i = j;
    } else {
      out += char(c);
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string _glass_nolight(const std::string& text) { return glass(qs(text)).toStdString(); }

namespace {

// Treats the hex base colour as linear and encodes it as sRGB, channel by channel. Each pass
// changes the colour again, so it must run exactly once per text.
QString base_colour_srgb(const QString& text) {
  static const QRegularExpression re(QStringLiteral(R"re(baseColor:\s*"#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})")re"));
  return sub(text, re, [](const QRegularExpressionMatch& m) {
    const QString hex = m.captured(1);
    // Eight digits start with alpha, which is copied as it is because it is not a colour channel.
    const qsizetype rgb_at = hex.size() == 8 ? 2 : 0;
    QString out = QStringLiteral("baseColor: \"#") + hex.left(rgb_at);
    for (int k = 0; k < 3; ++k) {
      bool ok = false;
      const int v = hex.mid(rgb_at + 2 * k, 2).toInt(&ok, 16);
      if (!ok) return m.captured(0);
      const double lin = v / 255.0;
      // For "#808080": 128 / 255 is 0.502, encoded 0.737, times 255 rounds to 188, so the result
      // is "#bcbcbc".
      const double srgb = lin <= 0.0031308 ? 12.92 * lin : 1.055 * std::pow(lin, 1.0 / 2.4) - 0.055;
      out += QStringLiteral("%1").arg(int(std::lround(std::clamp(srgb, 0.0, 1.0) * 255.0)), 2, 16, QLatin1Char('0'));
    }
    out += QLatin1Char('"');
    return out;
  });
}

}  // namespace

std::string _base_colour_srgb(const std::string& text) { return base_colour_srgb(qs(text)).toStdString(); }

// Applies the text rules one after another. Line ends come first because later patterns expect
// "\n", the default glow is added before emission is gated, and ids are collected after unwanted
// objects are gone. The text is edited by pattern, not parsed, so the rules depend on the spacing
// the converter writes.
std::string _inline_text(std::string raw, const std::string& prefix, const std::string& folder_url,
                         bool casts_shadow, bool keep_pbr, bool gate_emissive) {
  QString t = qs(raw);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  {
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);  // no empty line after the last one
    const QStringList lines = t.split(QLatin1Char('\n'));
    QStringList kept;
    kept.reserve(lines.size());
    // QML allows imports only at the top of a document, so they cannot stay in text that is
    // embedded further down.
    for (const QString& l : lines)
      if (!l.trimmed().startsWith(QStringLiteral("import "))) kept << l;
    t = kept.join(QLatin1Char('\n'));
  }
  // Without keep_pbr fully metallic, fully rough materials become matt non-metals. Their maps go
  // too, since they would otherwise still modulate the new values.
  if (!keep_pbr) {
    static const QRegularExpression rough1(QStringLiteral("roughness: 1\n"));
    static const QRegularExpression map_block(
        QStringLiteral(R"([ \t]*(metalnessMap|roughnessMap):\s*Texture\s*\{[^{}]*\}[ \t]*\n)"));
    static const QRegularExpression map_word(QStringLiteral(R"([ \t]*(metalnessMap|roughnessMap):\s*\w+\n)"));
    t.replace(QStringLiteral("metalness: 1"), QStringLiteral("metalness: 0"));
    // The line break in the pattern restricts this to a value of exactly 1.
    t.replace(rough1, QStringLiteral("roughness: 0.85\n"));
    t.remove(map_block);
    t.remove(map_word);
  }
  static const QRegularExpression dir_light(QStringLiteral(R"([ \t]*DirectionalLight \{[^}]*\}\n)"));
  // Lights from the model are dropped, so the embedded part adds no directional light to the
  // scene.
  t.remove(dir_light);
  t = glass(t);
  t = base_colour_srgb(t);
  // Excluding both braces limits this to materials without nested objects.
  static const QRegularExpression plain_mat(QStringLiteral(R"([ \t]*PrincipledMaterial \{[^{}]*\})"));
  t = sub(t, plain_mat, [](const QRegularExpressionMatch& m) {
    const QString block = m.captured(0);
    // A material with its own emission keeps it; a second assignment of the property would be an
    // error.
    if (block.contains(QStringLiteral("emissiveFactor"))) return block;
    return insert_after_open(block, QStringLiteral("emissiveFactor: Qt.vector3d(0.04, 0.04, 0.04)"));
  });
  // Multiplies real emission by lightAmt, a name that must be in scope where the text is embedded.
  // The factor (1, 0.5, 0) becomes (1 * lightAmt, 0.5 * lightAmt, 0 * lightAmt).
  if (gate_emissive) {
    static const QRegularExpression emis(QStringLiteral(R"(emissiveFactor: Qt\.vector3d\(([^)]*)\))"));
    t = sub(t, emis, [](const QRegularExpressionMatch& m) {
      QString args = m.captured(1);
      QString bare = args;
      bare.remove(QLatin1Char(' '));
      // The small default glow added above stays constant, whatever the light is set to. Spaces
      // are removed only for this comparison.
      if (bare == QStringLiteral("0.04,0.04,0.04")) return m.captured(0);
      QStringList parts = args.split(QLatin1Char(','));
      if (parts.size() != 3) return m.captured(0);
      for (QString& p : parts) p = p.trimmed() + QStringLiteral(" * lightAmt");
      return QString(QStringLiteral("emissiveFactor: Qt.vector3d(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')'));
    });
  }
  // One castsShadows anywhere in the text leaves all models untouched, which avoids assigning it
  // twice.
  if (!t.contains(QStringLiteral("castsShadows"))) {
    t.replace(QStringLiteral("Model {"), QStringLiteral("Model {\n        castsShadows: ") +
                                             (casts_shadow ? QStringLiteral("true") : QStringLiteral("false")) +
                                             QStringLiteral("\n        receivesShadows: true"));
  }
  std::string s = t.toStdString();
  {
    static const QRegularExpression id_re(QStringLiteral(R"(\bid:\s*(\w+))"));
    // Ids must be unique within a QML component, so each one and every use of it gets the prefix.
    // Different parts placed in one document therefore need different prefixes.
    std::set<std::string> names;
    for (auto it = id_re.globalMatch(t); it.hasNext();) names.insert(it.next().captured(1).toStdString());
    if (!names.empty()) s = prefix_ids(s, names, prefix);
  }
  // Makes quoted relative paths absolute, since the embedded text no longer sits beside its files.
  // Nothing is put between the two parts, so folder_url must end in a slash: "F/" turns
  // "maps/a.png" into "F/maps/a.png".
  for (const char* dir : {"maps/", "meshes/"}) {
    const std::string from = std::string("\"") + dir;
    const std::string to = "\"" + folder_url + dir;
    std::string out;
    out.reserve(s.size());
    std::size_t at = 0;
    // The search resumes behind each match in the source text, so inserted folder names are never
    // rewritten.
    for (std::size_t p; (p = s.find(from, at)) != std::string::npos; at = p + from.size()) {
      out.append(s, at, p - at);
      out += to;
    }
    out.append(s, at);
    s = std::move(out);
  }
  return s;
}

// Throws runtime_error when the file cannot be read or is not valid UTF-8, so a damaged file never
// reaches the text rules.
std::string _inline_component(const std::string& qml_path, const std::string& prefix, bool casts_shadow,
                              bool keep_pbr, bool gate_emissive) {
  QFile f(qs(qml_path));
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("无法读取 " + qml_path + "：" + f.errorString().toStdString());
  const QByteArray raw = f.readAll();
  // Stateless makes a sequence cut off at the end of the file an error instead of keeping it for a
  // next call.
  auto dec = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = dec(raw);
  // Decoding happens on the conversion to QString, so the error state is meaningful only after it.
  if (dec.hasError()) throw std::runtime_error("不是 UTF-8 文本：" + qml_path);
  const QString folder = QFileInfo(qs(qml_path)).absolutePath();
  // The slash added here is the one _inline_text relies on.
  const std::string url = QUrl::fromLocalFile(folder + QLatin1Char('/')).toString().toStdString();
  return _inline_text(text.toStdString(), prefix, url, casts_shadow, keep_pbr, gate_emissive);
}

}  // namespace orvu::gpu3d
