#pragma once
// Thumbnails of imported models: the model's converted Qt Quick 3D component
// drawn in a small transparent window, grabbed until the picture is steady,
// and saved. Runs queue behind each other; the window is shown only while one
// is in flight.

#include <QByteArray>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QImage;
class QQuickWidget;

namespace orvu::gpu3d {

// The thumbnail scene document with its light-probe slot filled.
std::string _thumb_qml();

class ThumbRenderer {
 public:
  using Job = std::pair<QString, QString>;  // model file, output image
  using Progress = std::function<void(const QString& path, bool saved)>;
  using Done = std::function<void()>;

  // Makes the (hidden) window with an empty scene; throws when the cache
  // folder or the scene document cannot be written.
  explicit ThumbRenderer(int size = 160);
  ~ThumbRenderer();
  ThumbRenderer(const ThumbRenderer&) = delete;
  ThumbRenderer& operator=(const ThumbRenderer&) = delete;

  // One job; `on_done` runs once it is finished, saved or not.
  void render_async(const QString& path, const QString& out, Done on_done = {});
  // All jobs in order, running the event loop until the last is finished.
  void render_batch(const std::vector<Job>& jobs, Progress progress = {}, Done on_done = {});
  // The camera of the next picture (scene units); the next model's scene resets it.
  void set_camera(const std::array<double, 3>& eye, double rx, double ry);
  void close();

  // What a model needs in the scene: its component file, the scale that makes
  // its largest extent 1.45 units and the offsets that centre it.
  struct Metrics {
    std::string comp;
    double s = 1.0, ox = 0.0, oy = 0.0, oz = 0.0;
  };
  static std::optional<Metrics> _metrics(const std::string& path);
  // The content node of a model in the scene document.
  static std::string _content_node(const Metrics& m, const std::string& body);
  // Whether a sampled pixel (every second row and column) has alpha 20 or more.
  static bool _visible(const QImage& img);

  int size = 160;
  QQuickWidget* w = nullptr;
  std::string _qml_path;
  int _tries = 0;
  std::optional<QByteArray> _prev_sig, _poll_sig;
  std::optional<QString> _prev_path;
  std::vector<Job> _jobs;
  std::size_t _i = 0;
  Progress _progress;
  Done _on_done;
  bool _blocking = false;
  bool _running = false;
  long long _run = 0;  // tags every scheduled step with its run

  bool _apply(const QString& path);
  void _step();
  void _capture();

 private:
  struct Run {
    std::vector<Job> jobs;
    Progress progress;
    Done on_done;
    bool blocking = false;
    int first_ms = 300;
  };
  std::deque<Run> _queue;
  void _enqueue(Run run);
  void _start_next();
  void _finish_run();
  template <class F>
  void _later(int ms, F&& f);
};

}  // namespace orvu::gpu3d
