/*
 * Runs the 3D widget: it loads a root document once, then feeds it scene data and camera values. A
 * rebuild collects the project's faces on the GUI thread, makes a numbered job and either builds
 * it in place or hands it to a worker, whose results a polling timer fetches and applies. Camera
 * and colours travel as context properties, while furniture and lamps go through the document's
 * sync functions. Input changes either the orbit or the walker's eye and then refreshes the
 * camera. Edits and changed view directions ask for a rebuild through one debounce timer, so
 * bursts cost a single build.
 */
#include "gpu3d/quick_view.h"

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "base/num.h"
#include "gpu3d/gpu_cache.h"
#include "gpu3d/qml_text.h"
#include "view3d/scene_consts.h"
#include "view3d/walk.h"
#include "view3d/wheel_zoom.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <tuple>

namespace orvu::gpu3d {

namespace fs = std::filesystem;
namespace G = orvu::geom;

namespace {

// The orbit the view opens at and goes back to.
constexpr double HOME_PITCH = 62.0, HOME_DIST = 12.0;

// The keys are the property names that syncFurniture reads, so a renamed one must change in the
// QML text too.
QVariantMap to_map(const FurnitureRow& r) {
  return {{"fid", QString::fromStdString(r.fid)}, {"src", QString::fromStdString(r.src)},
          {"px", r.px}, {"py", r.py}, {"pz", r.pz}, {"rot", r.rot}, {"sx", r.sx}, {"sy", r.sy}, {"sz", r.sz}};
}

QVariantMap to_map(const LampRow& r) {
  return {{"fid", QString::fromStdString(r.fid)}, {"px", r.px}, {"py", r.py}, {"pz", r.pz},
          {"lr", r.lr}, {"lg", r.lg}, {"lb", r.lb}, {"bri", r.bri}};
}

// The row type picks the matching to_map overload.
template <class Row>
QVariantList to_list(const std::vector<Row>& rows) {
  QVariantList out;
  out.reserve(qsizetype(rows.size()));
  for (const auto& r : rows) out.push_back(to_map(r));
  return out;
}

// The search goes on behind the inserted text, so a replacement containing the marker is not
// expanded again. The marker must not be empty, or the loop would not end.
void replace_all(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
}

}  // namespace

// Stops exceptions at the edge of Qt's event handling, which does not support them passing
// through. The failure is logged under the given label and the view carries on.
template <class F>
void QuickView3D::_guarded(const char* what, F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    std::cerr << "3D: " << what << "：" << e.what() << std::endl;
  } catch (...) {
    std::cerr << "3D: " << what << std::endl;
  }
}

QuickView3D::QuickView3D(models::Project& p, QWidget* parent) : QQuickWidget(parent), project(&p) {
  setResizeMode(QQuickWidget::SizeRootObjectToView);
  // The root document binds to these names, so they get values before _load_root; _update_cam
  // replaces the camera ones later.
  _set_ctx("camX", 10.0);
  _set_ctx("camY", 8.0);
  _set_ctx("camZ", 10.0);
  _set_ctx("camRX", -30.0);
  _set_ctx("camRY", 0.0);
  _set_ctx("lightAmt", 1.0);
  _set_ctx("bgColor", QColor(QString::fromLatin1(BG_COLOR)));
  // A failure is not reported here; it surfaces when _load_root writes its file.
  std::error_code ec;
  fs::create_directories(appinfo::CACHE_DIR(), ec);
  _timer = new QTimer(this);
  _timer->setInterval(TICK_MS);
  connect(_timer, &QTimer::timeout, this, [this] { _guarded("动画", [this] { _on_tick(); }); });
  // Each start() begins the 250 ms again, so a run of edits leads to one rebuild after the last of
  // them.
  _debounce = new QTimer(this);
  _debounce->setSingleShot(true);
  _debounce->setInterval(250);
  connect(_debounce, &QTimer::timeout, this, [this] { _reload_async(); });
  // Results are fetched on the GUI thread, the only one that may touch the scene's items. The
  // timer runs only while a build is outstanding.
  _poll = new QTimer(this);
  _poll->setInterval(60);
  connect(_poll, &QTimer::timeout, this, [this] { _guarded("刷新结果", [this] { _drain(); }); });
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // A view that cannot draw says so once it is shown, so the window can
  // put a picture there instead of a blank surface.
  _first_frame = new QTimer(this);
  _first_frame->setSingleShot(true);
  _first_frame->setInterval(FIRST_FRAME_MS);
  connect(_first_frame, &QTimer::timeout, this, [this] {
    Q_EMIT start_failed(QStringLiteral("%1 秒内没有画出第一帧").arg(FIRST_FRAME_MS / 1000));
  });
  // The widget renders on this thread.
  connect(
      quickWindow(), &QQuickWindow::afterRendering, this,
      [this] {
        // Stays set for the life of the view, so showing it again later does not restart the
        // first-frame limit.
        _framed = true;
        _first_frame->stop();
      },
      Qt::DirectConnection);
  connect(this, &QQuickWidget::sceneGraphError, this, [this](QQuickWindow::SceneGraphError, const QString& msg) {
    // Stopped first, so the timeout does not report a second failure.
    _first_frame->stop();
    Q_EMIT start_failed(QStringLiteral("场景图出错：") + msg);
  });
  // The worker never outlives the program's objects it reads.
  if (auto* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { _stop_worker(); });
  // The document comes before the first build, which needs a root object to receive its rows.
  _load_root();
  reload(false);
}

// The worker is joined while the members it uses, such as the result queue, still exist.
QuickView3D::~QuickView3D() { _stop_worker(); }

// ---- document

std::string QuickView3D::_env_block() { return _env_probe(); }

// Composes the document from its parts and loads it from the cache folder. Without a light probe
// the view still loads, only without those lines.
void QuickView3D::_load_root() {
  std::string env;
  try {
    env = _env_block();
  } catch (const std::exception& e) {
    std::cerr << "3D: 环境光贴图失败：" << e.what() << std::endl;
    env.clear();
  }
  std::string text = QML_TEMPLATE;
  replace_all(text, "@@ROOT_BODY@@", ROOT_BODY);
  replace_all(text, "@@CONTENT@@", ROOT_LAYER);
  replace_all(text, "@@ENVMAP@@", env);
  // The folder name carries ten digits of the text's hash, so a changed document gets a new path
  // and an existing file can be used as it is.
  _root_path = (fs::path(appinfo::CACHE_DIR()) / ("root_" + sha1_hex(text).substr(0, 10)) / "Root.qml").string();
  try {
    if (!fs::exists(_root_path)) {
      fs::create_directories(fs::path(_root_path).parent_path());
      _atomic_write(_root_path, text);
    }
    setSource(QUrl::fromLocalFile(QString::fromStdString(_root_path)));
  } catch (const std::exception& e) {
    // No document: reported as failed, so the window shows the software view.
    std::cerr << "3D: 根 QML 写出失败：" << e.what() << std::endl;
    _sourced = false;
    return;
  }
  // The status is read straight after setSource; QML errors go to the log.
  _sourced = status() != QQuickWidget::Error;
  if (!_sourced)
    for (const QQmlError& e : errors()) std::cerr << "3D QML ERR: " << e.toString().toStdString() << std::endl;
}

std::optional<QString> QuickView3D::start_problem() const {
  const QSGRendererInterface* ri = quickWindow()->rendererInterface();
  // Qt Quick 3D needs a graphics API behind Qt's RHI. While there is no renderer interface yet, no
  // problem is reported.
  if (ri && !QSGRendererInterface::isApiRhiBased(ri->graphicsApi()))
    return QStringLiteral("Qt Quick 正使用软件渲染，画不了 3D");
  return std::nullopt;
}

// Tries out a real context, but only when Qt Quick is set to OpenGL; for other APIs it makes no
// statement. The outcome is kept for the whole process, so the cost falls on the first call.
// Offscreen surfaces have to be created on the GUI thread.
std::optional<QString> gpu_start_problem() {
  if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL) return std::nullopt;
  static const bool gl = [] {
    QOpenGLContext ctx;
    if (!ctx.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(ctx.format());
    surface.create();
    const bool ok = surface.isValid() && ctx.makeCurrent(&surface);
    if (ok) ctx.doneCurrent();
    return ok;
  }();
  if (!gl) return QStringLiteral("没有可用的 OpenGL");
  return std::nullopt;
}

// Returns true only when the call went through and the widget reports no error. _apply_scene
// remembers the url only then, so a failed switch is tried again with the next result.
bool QuickView3D::_set_struct(const std::string& url) {
  QQuickItem* root = rootObject();
  if (!root) return false;
  try {
    if (!QMetaObject::invokeMethod(root, "setStructSource", Q_ARG(QVariant, QVariant(QString::fromStdString(url)))))
      throw std::runtime_error("setStructSource 调用失败");
  } catch (const std::exception& e) {
    std::cerr << "3D: 结构层切换失败：" << e.what() << std::endl;
    return false;
  }
  if (status() == QQuickWidget::Error) {
    for (const QQmlError& e : errors()) std::cerr << "3D QML ERR: " << e.toString().toStdString() << std::endl;
    return false;
  }
  return true;
}

// Equal values are dropped because setting a context property makes QML evaluate its bindings
// again. The stored copy also lets snapshot_image find the current background.
void QuickView3D::_set_ctx(const std::string& name, const QVariant& value) {
  auto it = _ctxv.find(name);
  if (it != _ctxv.end() && it->second == value) return;
  _ctxv[name] = value;
  rootContext()->setContextProperty(QString::fromStdString(name), value);
}

// The tick runs only while spinning or walking.
void QuickView3D::_sync_timer() {
  if (_spin || walk) {
    if (!_timer->isActive()) _timer->start(TICK_MS);
  } else if (_timer->isActive()) {
    _timer->stop();
  }
}

// ---- refresh cycle

void QuickView3D::reload(bool sync) {
  // The project may have changed, so the walking obstacles are worked out anew at the next step.
  _walk_data.reset();
  _regen_qml(sync);
}

void QuickView3D::reload_soon() { _debounce->start(); }

void QuickView3D::_reload_async() {
  _guarded("刷新", [this] { reload(false); });
}

// One whole refresh. If collecting or making the job fails, the scene on screen stays and only the
// camera is updated.
void QuickView3D::_regen_qml(bool sync) {
  Collected c;
  try {
    c = _collect_faces();
  } catch (const std::exception& e) {
    std::cerr << "3D: 场景收集失败：" << e.what() << std::endl;
    _update_cam();
    return;
  }
  // A pan stays through rebuilds of the same scene (every edit, every sector).
  const bool moved = !_scene_c || std::abs(_scene_c->first - c.cx) > 1.0 || std::abs(_scene_c->second - c.cy) > 1.0;
  // Must precede _home_dist, which reads it.
  _roof_top = c.roof_top;
  // Only a scene centre that shifted by more than 1 mm, or the first scene, recentres the orbit
  // and resets the distance.
  if (moved) {
    cx = c.cx;
    cy = c.cy;
    dist = _home_dist();
  }
  _scene_c = std::pair{c.cx, c.cy};
  std::shared_ptr<SceneJob> job;
  try {
    // The faces are moved out, but c.view has to live until the job is made.
    job = _make_job(std::move(c.faces), *c.view);
  } catch (const std::exception& e) {
    std::cerr << "3D: 场景任务失败：" << e.what() << std::endl;
    _update_cam();
    return;
  }
  if (sync) {
    std::optional<ScenePayload> payload;
    const ProgressFn sink = _progress_sink();
    const ProgressFn* outer = thread_progress();
    // The build reports through a per-thread sink. The previous one is put back on leaving the
    // block, also after an exception, before the local sink it replaces is destroyed.
    set_thread_progress(&sink);
    struct Restore {
      const ProgressFn* fn;
      ~Restore() { set_thread_progress(fn); }
    } restore{outer};
    try {
      payload = _build_layers(*job);
    } catch (const std::exception& e) {
      std::cerr << "3D: 场景生成失败：" << e.what() << std::endl;
      payload.reset();
    }
    // Applied even when empty, so listeners hear that the preparation has ended.
    _apply_scene(job->seq, payload);
  } else {
    _ensure_worker().submit(std::move(job));
    _poll->start();
  }
  _update_cam();
}

// A worker that is no longer alive is replaced. The progress sink is set before the thread starts,
// so the first report is not lost.
_SceneBuild& QuickView3D::_ensure_worker() {
  if (!_worker || !_worker->is_alive()) {
    _worker = std::make_unique<_SceneBuild>(_results);
    _worker->set_progress(_progress_sink());
    _worker->start();
  }
  return *_worker;
}

// The pointer is taken out first, so a second call, from the destructor after aboutToQuit, finds
// nothing to stop.
void QuickView3D::_stop_worker() {
  // Stopping kills a running conversion; the join is then short.
  if (auto w = std::move(_worker)) w->stop();
}

void QuickView3D::_drain() {
  // The build's progress reaches listeners before its result does.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  while (auto item = _results.get_nowait()) _apply_scene(item->first, item->second);
  // The queue is checked again after the busy test because the worker can deliver a result and go
  // idle between the two. Stopping then would leave that result lying in the queue.
  if (_results.empty() && (!_worker || !_worker->busy()) && _results.empty()) _poll->stop();
}

ProgressFn QuickView3D::_progress_sink() {
  // Always emitted on the GUI thread; a build thread posts it. The worker is
  // joined before the view goes, and posted calls die with the view.
  return [this](PrepStep step, int k, int n) {
    if (QThread::currentThread() == thread()) {
      Q_EMIT prep_progress(int(step), k, n);
      return;
    }
    // A queued call runs later in the view's own thread, so listeners never run on the build
    // thread.
    QMetaObject::invokeMethod(
        this, [this, step, k, n] { Q_EMIT prep_progress(int(step), k, n); }, Qt::QueuedConnection);
  };
}

// The counts appear only in the model step: 3 of 12 ends in "3/12". The ready step leaves the
// switch for the closing text.
QString prep_message(PrepStep step, int k, int n) {
  const QString head = QStringLiteral("正在准备 3D 视图：");
  switch (step) {
    case PrepStep::models:
      return head + QStringLiteral("转换模型 %1/%2").arg(k).arg(n);
    case PrepStep::structure:
      return head + QStringLiteral("生成墙体与楼板");
    case PrepStep::scene:
      return head + QStringLiteral("载入场景");
    case PrepStep::ready:
      break;
  }
  return QStringLiteral("3D 视图已就绪");
}

void QuickView3D::_apply_scene(long long seq, const std::optional<ScenePayload>& payload) {
  // Results may arrive out of order: once job 5 is applied, job 4 is dropped. This comes before
  // the guard below, so an outdated result does not announce the view as ready.
  if (seq < _applied_seq) return;
  struct Ready {
    QuickView3D* v;
    ~Ready() { Q_EMIT v->prep_progress(int(PrepStep::ready), 1, 1); }
  } ready{this};  // a failed build ends the preparation too
  // A failed build leaves the scene and the applied number as they were.
  if (!payload) return;
  _applied_seq = seq;
  Q_EMIT prep_progress(int(PrepStep::scene), 0, 1);
  QQuickItem* root = rootObject();
  // The structure is reloaded only when its url changed; rows are synced each time.
  if (payload->struct_url && !payload->struct_url->empty() && *payload->struct_url != _struct_url) {
    if (_set_struct(*payload->struct_url)) _struct_url = *payload->struct_url;
  }
  if (!root) return;
  try {
    QMetaObject::invokeMethod(root, "syncFurniture", Q_ARG(QVariant, QVariant(to_list(payload->rows))));
    QMetaObject::invokeMethod(root, "syncLamps", Q_ARG(QVariant, QVariant(to_list(payload->lamps))));
  } catch (const std::exception& e) {
    std::cerr << "3D: 模型行同步失败：" << e.what() << std::endl;
  }
}

// ---- settings and snapshots

void QuickView3D::set_spin(bool on) {
  // Spinning cannot be turned on while walking, but it can be turned off.
  if (on && walk) return;
  _spin = on;
  _sync_timer();
  // A rebuild held back during the spin is requested now.
  if (!on) _settle();
}

void QuickView3D::set_show_ceil(bool on) {
  show_ceil = on;
  reload_soon();
}

void QuickView3D::set_show_roof(bool on) {
  show_roof = on;
  reload_soon();
}

void QuickView3D::set_lights_on(bool on) {
  if (on == lights_on) return;
  lights_on = on;
  // Only a factor in the lamps' brightness changes, so no rebuild is needed.
  _set_ctx("lightAmt", on ? 1.0 : 0.0);
}

void QuickView3D::set_curtain_open(std::optional<double> v) {
  if (v == curtain_open) return;
  curtain_open = v;
  reload_soon();
}

void QuickView3D::set_door_open(std::optional<double> v) {
  if (v == door_open) return;
  door_open = v;
  reload_soon();
}

void QuickView3D::set_walk(bool on) {
  if (on == walk) return;
  walk = on;
  // Outside walk mode key releases go to the base class, so a key held across the change would
  // otherwise count as pressed later.
  _keys.clear();
  _shift = false;
  if (on) {
    _spin = false;
    _walk_data.reset();
    // The storey comes first, as walk_start needs it to place the eye.
    walk_floor = view3d::walk_storey(*project);
    const auto pose = view3d::walk_start(*project, {cx, cy, yaw}, walk_floor);
    eye_x = pose[0];
    eye_y = pose[1];
    eye_yaw = pose[2];
    eye_pitch = 0.0;
    setFocus();
  }
  Q_EMIT walk_changed(on);
  _sync_timer();
  _update_cam();
  // What is hidden differs between walking and orbiting, so the job has to be made again.
  reload_soon();
}

void QuickView3D::reset_view() {
  if (walk) {
    const auto pose = view3d::walk_start(*project, {cx, cy, yaw}, walk_floor);
    eye_x = pose[0];
    eye_y = pose[1];
    eye_yaw = pose[2];
    eye_pitch = 0.0;
  } else {
    yaw = 180.0;
    pitch = HOME_PITCH;
    dist = _home_dist();
    // Undoes a pan by returning to the centre of the last collected scene.
    if (_scene_c) std::tie(cx, cy) = *_scene_c;
  }
  _update_cam();
}

QImage QuickView3D::snapshot_image(const std::optional<QColor>& bg) {
  if (!bg) return grabFramebuffer();
  const auto it = _ctxv.find("bgColor");
  // The old background is put back when the function returns, after the picture has been grabbed.
  const QVariant before = it != _ctxv.end() ? it->second : QVariant(QColor(QString::fromLatin1(BG_COLOR)));
  struct Restore {
    QuickView3D* v;
    QVariant before;
    ~Restore() {
      v->_set_ctx("bgColor", before);
      v->update();
    }
  } restore{this, before};
  // name() gives the colour as #RRGGBB, so an alpha value in bg is dropped.
  _set_ctx("bgColor", QColor(bg->name()));
  update();
  return grabFramebuffer();
}

bool QuickView3D::save_snapshot(const QString& path) {
  const QImage img = snapshot_image();
  return !img.isNull() && img.save(path);
}

// ---- camera

double QuickView3D::_home_dist() const {
  // Without a roof the eye stands this far above a storey's walls; over a
  // roof it keeps that clearance above the roof's top.
  const double s = std::sin(HOME_PITCH * std::numbers::pi / 180.0);
  const double clear = HOME_DIST * s - view3d::WALL_H / 1000.0;
  const double top = std::isfinite(_roof_top) ? std::clamp(_roof_top / 1000.0, 0.0, 1000.0) : 0.0;
  // A roof at exactly WALL_H gives HOME_DIST again, and each metre above it adds about 1.13 m (1 /
  // sin 62°). Lower roofs stay at HOME_DIST; the upper bound is the one the wheel zoom has.
  return std::clamp((top + clear) / s, HOME_DIST, 150.0);
}

void QuickView3D::_update_cam() {
  if (walk) {
    _set_ctx("camX", eye_x / 1000.0);
    _set_ctx("camY", view3d::eye_z_at(*project, eye_x, eye_y, walk_floor) / 1000.0);
    _set_ctx("camZ", -eye_y / 1000.0);
    _set_ctx("camRX", -eye_pitch);
    _set_ctx("camRY", eye_yaw);
    return;
  }
  const double yr = yaw * std::numbers::pi / 180.0, pr = pitch * std::numbers::pi / 180.0;
  const double tx = cx / 1000.0, tz = -cy / 1000.0;
  // The orbit's target lies on the ground. With distance 12, pitch 62 and yaw 180 the eye is about
  // 10.6 m up and 5.6 m from the target towards smaller z, which is plan +y.
  _set_ctx("camX", tx + dist * std::cos(pr) * std::sin(yr));
  _set_ctx("camY", std::max(0.3, dist * std::sin(pr)));
  _set_ctx("camZ", tz + dist * std::cos(pr) * std::cos(yr));
  _set_ctx("camRX", -pitch);
  _set_ctx("camRY", yaw);
  // Converting a non-finite value to int would be undefined.
  if (!std::isfinite(yaw)) return;
  // Eight sectors of 45 degrees, centred on multiples of 45: yaw 30 gives 52.5 / 45, sector 1, and
  // yaw 350 gives 372.5 / 45, so 8, which wraps to 0.
  const int sector = int((num::fmod_floor(yaw, 360.0) + 22.5) / 45.0) % 8;
  // A new sector can change which walls are cut away, so the faces must be filtered again. During
  // a spin or drag this is only noted, and _settle asks for the rebuild afterwards. The first call
  // just records the sector.
  if (_sector && *_sector != sector) {
    if (_spin || _drag_btn) _sector_pending = true;
    else _debounce->start();
  }
  _sector = sector;
}

void QuickView3D::_settle() {
  if (!_sector_pending) return;
  _sector_pending = false;
  _debounce->start();
}

void QuickView3D::_on_tick() {
  if (walk) {
    // Uses the timer's nominal interval, not the time that really passed.
    _walk_step(_timer->interval() / 1000.0);
  } else if (_spin) {
    yaw = num::fmod_floor(yaw + 0.6, 360.0);
    _update_cam();
  }
}

void QuickView3D::_walk_step(double dt) {
  const auto [f, r] = view3d::walk_forward(eye_yaw);
  G::Point m{0.0, 0.0};
  if (_keys.count("w")) m = m + f;
  if (_keys.count("s")) m = m - f;
  if (_keys.count("d")) m = m + r;
  if (_keys.count("a")) m = m - r;
  // Opposite keys cancel out, so nothing moves and no obstacles are built.
  if (m.x == 0.0 && m.y == 0.0) return;
  if (!_walk_data) _walk_data = view3d::walk_solids(*project, walk_floor);
  const double step = view3d::WALK_SPEED * (_shift ? view3d::WALK_RUN_MUL : 1.0) * dt;
  std::tie(eye_x, eye_y) = view3d::walk_move(*_walk_data, eye_x, eye_y, m.x, m.y, step);
  // When walk_climb reports a change, the obstacles no longer fit and are built for walk_floor at
  // the next step.
  if (view3d::walk_climb(*project, eye_x, eye_y, walk_floor)) _walk_data.reset();
  _update_cam();
}

// ---- input

std::optional<std::string> QuickView3D::_key_name(int key) {
  // Arrow keys share the letters' names, so _keys holds one entry for both.
  switch (key) {
    case Qt::Key_W:
    case Qt::Key_Up:
      return "w";
    case Qt::Key_S:
    case Qt::Key_Down:
      return "s";
    case Qt::Key_A:
    case Qt::Key_Left:
      return "a";
    case Qt::Key_D:
    case Qt::Key_Right:
      return "d";
    default:
      return std::nullopt;
  }
}

void QuickView3D::keyPressEvent(QKeyEvent* e) {
  if (!walk) return QQuickWidget::keyPressEvent(e);
  e->accept();
  if (e->key() == Qt::Key_Escape) {
    _guarded("按键", [this] { set_walk(false); });
    return;
  }
  // Taken from the event's modifiers, so running follows Shift as of the latest key event.
  _shift = e->modifiers().testFlag(Qt::ShiftModifier);
  if (const auto n = _key_name(e->key())) {
    _keys.insert(*n);
    // A step of no length: it can build the obstacles right away, while the actual walking is left
    // to the timer.
    _guarded("按键", [this] { _walk_step(0.0); });
  }
}

void QuickView3D::keyReleaseEvent(QKeyEvent* e) {
  if (!walk) return QQuickWidget::keyReleaseEvent(e);
  e->accept();
  _shift = e->modifiers().testFlag(Qt::ShiftModifier);
  if (const auto n = _key_name(e->key())) _keys.erase(*n);
}

void QuickView3D::mousePressEvent(QMouseEvent* e) {
  e->accept();
  _drag_pt = e->position();
  _drag_btn = e->button();
  if (walk) setFocus(Qt::MouseFocusReason);
}

void QuickView3D::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  // Mouse tracking is on, so moves also arrive with no button pressed.
  if (!_drag_pt) return;
  const double dx = e->position().x() - _drag_pt->x(), dy = e->position().y() - _drag_pt->y();
  _drag_pt = e->position();
  _guarded("拖动", [&] {
    if (walk) {
      eye_yaw = num::fmod_floor(eye_yaw + view3d::WALK_LOOK * dx, 360.0);
      // Held within 80 degrees, so the eye cannot tip over the vertical.
      eye_pitch = std::clamp(eye_pitch + view3d::WALK_LOOK * dy, -80.0, 80.0);
    } else if (_drag_btn == Qt::LeftButton) {
      yaw = num::fmod_floor(yaw + 0.4 * dx, 360.0);
      // The range keeps the camera above the ground and short of looking straight down. Dragging
      // 10 pixels down adds 3 degrees.
      pitch = std::clamp(pitch + 0.3 * dy, 4.0, 88.0);
    } else {
      // Millimetres per pixel, growing with distance so that the pan feels alike at each zoom:
      // distance 12 in an 800 pixel wide view gives 30 mm.
      const double k = 2000.0 * dist / std::max(width(), 1);
      const double a = yaw * std::numbers::pi / 180.0;
      cx += k * (std::cos(a) * dx + std::sin(a) * dy);
      cy += k * (std::sin(a) * dx - std::cos(a) * dy);
    }
    _update_cam();
  });
}

void QuickView3D::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  // The drag is ended before _settle asks for the rebuild it held back.
  _drag_pt.reset();
  _drag_btn.reset();
  _guarded("拖动", [this] { _settle(); });
}

void QuickView3D::wheelEvent(QWheelEvent* e) {
  e->accept();
  const double d = e->angleDelta().y();
  _guarded("滚轮", [&] {
    if (walk) {
      if (d == 0.0) return;
      if (!_walk_data) _walk_data = view3d::walk_solids(*project, walk_floor);
      const G::Point f = view3d::walk_forward(eye_yaw).first;
      // One wheel event walks a tenth of a second's distance, whatever the size of the turn.
      const double step = (d > 0.0 ? 1.0 : -1.0) * view3d::WALK_SPEED * 0.1;
      std::tie(eye_x, eye_y) = view3d::walk_move(*_walk_data, eye_x, eye_y, f.x, f.y, step);
      if (view3d::walk_climb(*project, eye_x, eye_y, walk_floor)) _walk_data.reset();
    } else {
      _zoom_at(e->position(), d);
    }
    _update_cam();
  });
}

// The wheel's zoom (view3d/wheel_zoom.h). Above the horizon the view closes
// in on its centre.
void QuickView3D::_zoom_at(QPointF at, double delta) {
  const double d1 = std::clamp(dist * view3d::wheel_zoom_ratio(delta), 1.5, 150.0);
  // Taken after clamping, so at a distance limit f is 1 instead of the ratio the wheel asked for.
  const double f = d1 / dist;
  dist = d1;
  if (!std::isfinite(f) || width() < 1 || height() < 1) return;
  // The eye's frame (file frame: x east, y up, z = -plan y), 60 degrees high.
  const double yr = yaw * std::numbers::pi / 180.0, pr = pitch * std::numbers::pi / 180.0;
  const double fw[3] = {-std::cos(pr) * std::sin(yr), -std::sin(pr), -std::cos(pr) * std::cos(yr)};
  const double rt[3] = {std::cos(yr), 0.0, -std::sin(yr)};
  const double up[3] = {rt[1] * fw[2] - rt[2] * fw[1], rt[2] * fw[0] - rt[0] * fw[2], rt[0] * fw[1] - rt[1] * fw[0]};
  // Half of the 60 degree vertical angle. The root document sets no field of view and so has Qt's
  // default of 60; a change there must be made here too.
  const double t = std::tan(std::numbers::pi / 6.0), aspect = double(width()) / height();
  const double sx = (2.0 * at.x() / width() - 1.0) * t * aspect, sy = (1.0 - 2.0 * at.y() / height()) * t;
  const double ray[3] = {fw[0] + sx * rt[0] + sy * up[0], fw[1] + sx * rt[1] + sy * up[1],
                         fw[2] + sx * rt[2] + sy * up[2]};
  // dist already holds the new value, so dist / f recovers the distance before the zoom, at which
  // the pointer's ray was cast.
  const double eye_h = (dist / f) * std::sin(pr);
  // A ray that does not point down never meets the ground, so the target stays and only the
  // distance changes.
  if (!(ray[1] < -1e-6) || !(eye_h > 0.0)) return;
  const double s = eye_h / -ray[1];
  // Close to the horizon the ground point runs off towards infinity and would throw the target far
  // away.
  if (!(s < 1000.0)) return;
  // Ground point under the pointer, in plan mm, relative to the target.
  const double gx = (s * ray[0] + (dist / f) * std::cos(pr) * std::sin(yr)) * 1000.0;
  const double gy = -(s * ray[2] + (dist / f) * std::cos(pr) * std::cos(yr)) * 1000.0;
  cx += view3d::wheel_zoom_shift(gx, f);
  cy += view3d::wheel_zoom_shift(gy, f);
}

void QuickView3D::showEvent(QShowEvent* e) {
  QQuickWidget::showEvent(e);
  // The limit starts when the view is shown, and no longer once a frame has been drawn.
  if (!_framed) _first_frame->start();
}

// A hidden view draws nothing: the bound counts only while it is shown.
void QuickView3D::hideEvent(QHideEvent* e) {
  _first_frame->stop();
  QQuickWidget::hideEvent(e);
}

}  // namespace orvu::gpu3d
