#pragma once
// The GPU 3D view: a Qt Quick widget that loads one root scene document once
// and afterwards only swaps its structure layer, feeds its furniture and lamp
// rows and sets context properties. Scenes are assembled by a widget-free
// scene on the GUI thread and built into cache files by a worker thread.
//
// Sources: quick_view.cpp (frame, document, refresh cycle, settings, camera),
// quick_job.cpp (scene job and room lights).

#include "gpu3d/job.h"
#include "gpu3d/worker.h"
#include "view3d/cutaway.h"
#include "view3d/scene_state.h"
#include "view3d/walk.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQuickWidget>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

class QTimer;

namespace orvu::models {
class Project;
struct FurnitureItem;
struct Wall;
}  // namespace orvu::models

namespace orvu::gpu3d {

inline constexpr int TICK_MS = 40;
inline constexpr char BG_COLOR[] = "#dde4ee";
inline constexpr int MAX_ROOM_LIGHTS = 10;
inline constexpr double LAMP_BRIGHTNESS = 0.15;
inline constexpr double MAX_LAMP_BRIGHTNESS = 0.55;
inline constexpr double LAMP_TOTAL = 0.7;
// How long a shown view may take for its first frame before it counts as
// unable to draw.
inline constexpr int FIRST_FRAME_MS = 8000;

// A lamp's light point as the scene assembly places it.

class QuickView3D : public QQuickWidget {
  Q_OBJECT

 public:
  explicit QuickView3D(models::Project& project, QWidget* parent = nullptr);
  ~QuickView3D() override;

  models::Project* project;
  double yaw = 180.0, pitch = 62.0, dist = 12.0;
  double cx = 0.0, cy = 0.0;
  bool _spin = false;
  bool show_ceil = false;
  bool show_roof = true;
  bool lights_on = true;
  std::optional<double> curtain_open, door_open;
  bool walk = false;
  int walk_floor = 0;  // the storey walked on, chosen when the walk starts
  double eye_x = 0.0, eye_y = 0.0, eye_yaw = -30.0, eye_pitch = 0.0;
  std::set<std::string> _keys;
  bool _shift = false;
  std::optional<view3d::WalkData> _walk_data;
  std::map<std::string, QVariant> _ctxv;
  bool _sector_pending = false;
  std::optional<int> _sector;
  std::string _root_path;
  QTimer* _timer = nullptr;
  QTimer* _debounce = nullptr;
  QTimer* _poll = nullptr;
  ResultQueue _results;
  std::unique_ptr<_SceneBuild> _worker;
  long long _seq = 0;
  long long _applied_seq = -1;
  std::string _struct_url;
  bool _sourced = false;
  std::optional<QPointF> _drag_pt;
  std::optional<Qt::MouseButton> _drag_btn;
  // The centre of the last scene: a rebuild re-centres the orbit only when it moved.
  std::optional<std::pair<double, double>> _scene_c;
  // The highest roof point of the last scene (mm; 0 without a roof).
  double _roof_top = 0.0;
  // The orbit distance the view opens at: the house in view, its roof too.
  double _home_dist() const;

  // ---- document
  void _load_root();
  std::string _env_block();
  bool _set_struct(const std::string& url);
  void _set_ctx(const std::string& name, const QVariant& value);
  void _sync_timer();
  // The document failed to load (a file error or a compile error).
  bool load_failed() const { return !_sourced; }
  // Why this view cannot draw 3D, or none: Qt Quick took an adaptation
  // without a GPU graphics API (the software one), which draws nothing 3D.
  std::optional<QString> start_problem() const;

  // ---- refresh cycle
  void reload(bool sync = true);
  void reload_soon();
  void _reload_async();
  void _regen_qml(bool sync = true);
  _SceneBuild& _ensure_worker();
  void _stop_worker();
  void _drain();
  void _apply_scene(long long seq, const std::optional<ScenePayload>& payload);
  // The progress sink handed to builds: emits prep_progress.
  ProgressFn _progress_sink();

  // ---- scene job
  struct Collected {
    std::vector<view3d::Face> faces;
    double cx = 0.0, cy = 0.0;
    double roof_top = 0.0;
    std::unique_ptr<view3d::Scene> view;
  };
  Collected _collect_faces();
  std::shared_ptr<SceneJob> _make_job(std::vector<view3d::Face> faces, view3d::Scene& v);
  std::vector<std::shared_ptr<models::Wall>> _all_walls() const;
  std::vector<std::shared_ptr<models::FurnitureItem>> _all_furnitures() const;
  double _furn_base_mm(const std::shared_ptr<models::FurnitureItem>& f, view3d::Scene* v);
  long long _next_seq() { return ++_seq; }
  std::vector<LampRow> _lamp_rows(view3d::Scene& v);
  std::vector<std::string> _lamp_lights(view3d::Scene& v);

  // ---- settings and snapshots
  void set_spin(bool on);
  void set_show_ceil(bool on);
  void set_show_roof(bool on);
  void set_lights_on(bool on);
  void set_curtain_open(std::optional<double> v);
  void set_door_open(std::optional<double> v);
  void set_walk(bool on);
  void reset_view();
  QImage snapshot_image(const std::optional<QColor>& bg = std::nullopt);
  bool save_snapshot(const QString& path);

  // ---- camera
  void _update_cam();
  void _settle();
  void _on_tick();
  void _walk_step(double dt);

  // ---- input
  // The walk direction of a key ("w", "a", "s", "d"), or none.
  static std::optional<std::string> _key_name(int key);
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void _zoom_at(QPointF at, double delta);
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

  // ---- first frame
  bool _framed = false;
  QTimer* _first_frame = nullptr;

 Q_SIGNALS:
  void walk_changed(bool on);
  // What the scene build is doing (a PrepStep as int), k of n, emitted on
  // the GUI thread whichever thread builds. Ends with (ready, 1, 1) once the
  // scene is in the view (or the build failed).
  void prep_progress(int step, int k, int n);
  // Once shown, the view cannot draw: a scene-graph error, or no first frame
  // within FIRST_FRAME_MS of being shown. `why` is the user's reason.
  void start_failed(const QString& why);

 private:
  // Runs a slot's work; a failure prints one "3D: " line and the scene stays.
  template <class F>
  void _guarded(const char* what, F&& f) noexcept;
};

// Why no GPU view can start in this process, or none: OpenGL is the graphics
// API Qt Quick would use and no OpenGL context can be made (a window with a
// GPU view would crash on its first flush). Probed once; GUI thread.
std::optional<QString> gpu_start_problem();

// The user's line for a preparation step: "正在准备 3D 视图：转换模型 3/12".
QString prep_message(PrepStep step, int k, int n);

// The PointLight block of one room light.
std::string lamp_snippet(const LampRow& r);
// The identity of a model the scene placed itself.
std::string extra_fid(const std::string& wall, const std::string& path, double cx, double cy);
// The visibility filter of a job: true when a face or a placed model is left
// out for a camera heading `yaw_deg`: ceilings and roofs when not shown, and
// the walls the orbit camera cuts away, given the build's room sides.
struct HiddenFilter {
  double s = 0.0, c = 1.0;
  bool walk = false, show_ceil = false, show_roof = true;
  view3d::CutAway cut;
  HiddenFilter(double yaw_deg, bool walk, bool show_ceil, bool show_roof, const view3d::RoomSides& sides = {});
  bool operator()(const view3d::Face& f) const;
  bool operator()(const view3d::ModelPlacement& p) const { return !walk && cut.hides(p); }
};

}  // namespace orvu::gpu3d
