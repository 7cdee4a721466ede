/*
 * Turns model files into thumbnail images by loading each one into a small QML window and grabbing
 * it until two grabs in a row agree or the tries run out. Control moves through timers: _enqueue
 * starts a run when none is in flight, _step puts one job's scene in place, _capture polls and
 * saves the picture, and _finish_run starts the next run. The scene is one document on disk,
 * rewritten when its text changes, while the camera lives in context properties. _run and _running
 * decide whether a scheduled step may still act, so a running Qt event loop is needed throughout.
 */
#include "gpu3d/thumb_renderer.h"

#include "appinfo/appinfo.h"
#include "base/files.h"
#include "base/num.h"
#include "gpu3d/convert.h"
#include "gpu3d/gpu_cache.h"
#include "gpu3d/qml_text.h"
#include "mesh/mesh.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickWidget>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace orvu::gpu3d {

namespace fs = std::filesystem;

namespace {

constexpr double EYE_X = 1.18, EYE_Y = 0.88, EYE_Z = 1.18;
// With 300 ms between tries, 150 of them give a model about 45 seconds to show a steady picture.
constexpr int MAX_TRIES = 150;

// Only the first occurrence is replaced, and text without the marker comes back unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

QUrl file_url(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

void say(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

}  // namespace

// The @@CONTENT@@ slot stays open; each caller fills it.
std::string _thumb_qml() { return replaced(THUMB_QML, "@@ENVMAP@@", _env_probe()); }

ThumbRenderer::ThumbRenderer(int size_px) : size(size_px) {
  w = new QQuickWidget();
  // The scene fills the window, never the other way round (its root has no size of its own).
  w->setResizeMode(QQuickWidget::SizeRootObjectToView);
  w->resize(size, size);
  w->setAttribute(Qt::WA_TranslucentBackground);
  w->setClearColor(QColor(0, 0, 0, 0));
  fs::create_directories(appinfo::CACHE_DIR());
  _qml_path = (fs::path(appinfo::CACHE_DIR()) / "thumb.qml").string();
  try {
    files::write_file(QString::fromStdString(_qml_path), replaced(_thumb_qml(), "@@CONTENT@@", ""));
  } catch (...) {
    // A constructor that throws never gets its destructor run, so the widget is freed here.
    delete w;
    throw;
  }
  QQmlContext* ctx = w->rootContext();
  // The camera properties exist before the source is set, so the scene's bindings find them on
  // first evaluation.
  ctx->setContextProperty(QStringLiteral("camEX"), EYE_X);
  ctx->setContextProperty(QStringLiteral("camEY"), EYE_Y);
  ctx->setContextProperty(QStringLiteral("camEZ"), EYE_Z);
  ctx->setContextProperty(QStringLiteral("thumbRX"), 0.0);
  ctx->setContextProperty(QStringLiteral("thumbRY"), 0.0);
  w->setSource(file_url(_qml_path));
  // Shown only while a run is in flight: no stray window between runs.
  w->move(60, 60);
}

ThumbRenderer::~ThumbRenderer() { delete w; }

void ThumbRenderer::close() {
  ++_run;  // nothing scheduled acts any more
  _running = false;
  _queue.clear();
  if (w) {
    w->hide();
    // Deletion waits for the event loop, so closing from inside a callback does not destroy the
    // widget under the running timer code. The null pointer then makes the other entry points
    // return early.
    w->deleteLater();
    w = nullptr;
  }
}

template <class F>
void ThumbRenderer::_later(int ms, F&& f) {
  if (!w) return;
  // The run number is taken now and compared when the timer fires: a step scheduled by run 4 does
  // nothing once run 5 has begun. With the widget as context object, pending timers also vanish
  // when it is destroyed.
  const long long id = _run;
  QTimer::singleShot(ms, w, [this, id, f = std::forward<F>(f)] {
    if (id == _run && _running) f();
  });
}

void ThumbRenderer::render_async(const QString& path, const QString& out, Done on_done) {
  _enqueue(Run{{Job{path, out}}, {}, std::move(on_done), false, 300});
}

void ThumbRenderer::render_batch(const std::vector<Job>& jobs, Progress progress, Done on_done) {
  QEventLoop loop;
  bool finished = false;
  _enqueue(Run{jobs, std::move(progress),
               [&, done = std::move(on_done)] {
                 if (done) done();
                 finished = true;
                 loop.quit();
               },
               true, 1200});
  // Without a window no run can start and nothing would quit the loop, so it is not entered. A run
  // already in flight finishes first, its timers firing inside this loop.
  if (!finished && w) loop.exec();
}

void ThumbRenderer::set_camera(const std::array<double, 3>& eye, double rx, double ry) {
  if (!w) return;
  QQmlContext* ctx = w->rootContext();
  ctx->setContextProperty(QStringLiteral("camEX"), eye[0]);
  ctx->setContextProperty(QStringLiteral("camEY"), eye[1]);
  ctx->setContextProperty(QStringLiteral("camEZ"), eye[2]);
  ctx->setContextProperty(QStringLiteral("thumbRX"), rx);
  ctx->setContextProperty(QStringLiteral("thumbRY"), ry);
}

void ThumbRenderer::_enqueue(Run run) {
  _queue.push_back(std::move(run));
  _start_next();
}

void ThumbRenderer::_start_next() {
  // Nothing is lost by returning while a run is in flight, since _finish_run calls this again.
  if (_running || _queue.empty() || !w) return;
  Run run = std::move(_queue.front());
  _queue.pop_front();
  _jobs = std::move(run.jobs);
  _i = 0;
  _prev_sig.reset();
  _prev_path.reset();
  _progress = std::move(run.progress);
  _on_done = std::move(run.on_done);
  _blocking = run.blocking;
  _running = true;
  ++_run;
  w->show();
  w->raise();
  _later(run.first_ms, [this] { _step(); });
}

void ThumbRenderer::_finish_run() {
  // The callback is moved out and _running cleared before it is called, because it may enqueue
  // another run that starts at once. The _start_next below then finds that run in flight and
  // returns.
  Done done = std::move(_on_done);
  _on_done = {};
  _running = false;
  if (w) w->hide();
  if (done) done();
  _start_next();
}

std::optional<ThumbRenderer::Metrics> ThumbRenderer::_metrics(const std::string& path) {
  Metrics m;
  m.comp = _model_qml_cached(path);
  if (m.comp.empty()) return std::nullopt;
  try {
    const mesh::MeshPtr mesh = mesh::load_mesh(path);
    if (!mesh || mesh->verts.empty()) return std::nullopt;
    std::array<double, 3> lo, hi;
    lo.fill(std::numeric_limits<double>::infinity());
    hi.fill(-std::numeric_limits<double>::infinity());
    for (const auto& v : mesh->verts)
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], v[k]);
        hi[k] = std::max(hi[k], v[k]);
      }
    // An infinite coordinate ends up in lo or hi. A NaN loses each comparison and is skipped, so
    // an axis holding only NaN keeps its starting infinities; either way the model is rejected.
    for (int k = 0; k < 3; ++k)
      if (!std::isfinite(lo[k]) || !std::isfinite(hi[k])) return std::nullopt;
    // A mesh spanning 0..2 in x and 0..1 in y and z gets s = 1.45 / 2 = 0.725, ox = -0.725 and oy
    // = oz = -0.3625. The offsets carry the scale because the node's position applies after its
    // scale. The tiny floor avoids dividing by zero for a single point.
    m.s = 1.45 / std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 0.000001});
    m.ox = -(lo[0] + hi[0]) / 2.0 * m.s;
    m.oy = -(lo[1] + hi[1]) / 2.0 * m.s;
    m.oz = -(lo[2] + hi[2]) / 2.0 * m.s;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return m;
}

std::string ThumbRenderer::_content_node(const Metrics& m, const std::string& body) {
  const auto f = [](double v) { return num::fixed(v, 6); };
  return "Node {\n    scale: Qt.vector3d(" + f(m.s) + ", " + f(m.s) + ", " + f(m.s) + ")\n    position: Qt.vector3d(" +
         f(m.ox) + ", " + f(m.oy) + ", " + f(m.oz) + ")\n" + body + "\n}";
}

bool ThumbRenderer::_visible(const QImage& img) {
  if (img.isNull()) return false;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2)
      if (qAlpha(img.pixel(x, y)) >= 20) return true;
  return false;
}

bool ThumbRenderer::_apply(const QString& path) {
  const auto m = _metrics(path.toStdString());
  if (!m || !w) return false;
  // Models in a "gen" folder face -z: they are seen from that side.
  const QString abs = QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath());
  const bool gen = abs.contains(QStringLiteral("/gen/"));
  QQmlContext* ctx = w->rootContext();
  ctx->setContextProperty(QStringLiteral("camEX"), EYE_X);
  ctx->setContextProperty(QStringLiteral("camEY"), EYE_Y);
  ctx->setContextProperty(QStringLiteral("camEZ"), gen ? -EYE_Z : EYE_Z);
  std::string body;
  try {
    body = _inline_component(m->comp, "t");
  } catch (const std::exception&) {
    return false;
  }
  const std::string doc = replaced(_thumb_qml(), "@@CONTENT@@", _content_node(*m, body));
  try {
    const QString file = QString::fromStdString(_qml_path);
    // Unchanged text, as when the same model comes twice in a row, keeps the loaded scene.
    if (files::read_file(file) != doc) {
      files::write_file(file, doc);
      // The file keeps its name and the engine caches components by URL, so without this the old
      // text could be shown again. The empty source unloads the previous scene first.
      w->engine()->clearComponentCache();
      w->setSource(QUrl());
      w->setSource(file_url(_qml_path));
      // QML errors are only printed; the job goes on and _capture judges it by its picture.
      for (const QQmlError& e : w->errors()) say(QStringLiteral("thumb QML ERR: ") + e.toString());
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void ThumbRenderer::_step() {
  if (_i >= _jobs.size()) return _finish_run();
  const auto& [path, out] = _jobs[_i];
  if (!_apply(path)) {
    if (_progress) _progress(path, false);
    ++_i;
    return _later(60, [this] { _step(); });
  }
  _tries = 0;
  // With no earlier grab to match, the first one counts as changed, so an early save needs at
  // least two equal grabs.
  _poll_sig.reset();
  _later(700, [this] { _capture(); });
}

void ThumbRenderer::_capture() {
  if (!w || _i >= _jobs.size()) return;
  const auto [path, out] = _jobs[_i];
  const QImage img = w->grabFramebuffer();
  const bool visible = _visible(img);
  std::optional<QByteArray> sig;
  // The signature is a deep copy of all the pixels, so it can be compared after the image is gone.
  if (!img.isNull()) sig = QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
  // The same pixels as the last picture under a different path mean the window may still show the
  // previous model.
  const bool stale = sig && sig == _prev_sig && path != _prev_path;
  const bool changed = sig != _poll_sig;
  if (changed) _poll_sig = sig;
  // Grabs A, B, B are saved at the third: the first two count as changed, the third matches.
  if (_tries < MAX_TRIES && (!visible || stale || changed)) {
    ++_tries;
    return _later(300, [this] { _capture(); });
  }
  // Once the tries are used up, a visible picture that still changes is saved, but an empty or
  // stale one removes the output file, so no older thumbnail remains there.
  if (!visible || stale) {
    QFile::remove(out);
    say(QStringLiteral("  WARN 空缩略图: ") + QFileInfo(path).fileName() +
        QStringLiteral(" （_qt/ 缓存缺失或模型转换异常；面板将回退到凸包占位）"));
    if (_progress) _progress(path, false);
    ++_i;
    return _later(60, [this] { _step(); });
  }
  const bool saved = img.save(out);
  _prev_sig = sig;
  _prev_path = path;
  if (_progress) _progress(path, saved);
  ++_i;
  _later(120, [this] { _step(); });
}

}  // namespace orvu::gpu3d
