// State, settings and snapshots of the software 3D view.

#include "view3d/view3d.h"

#include "appinfo/fonts.h"
#include "base/files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QTimer>

namespace orvu::view3d {

std::map<int, std::string> View3D::_KEYMAP;

View3D::View3D(orvu::models::Project& project, QWidget* parent) : QWidget(parent), scene_(project) {
  _timer = new QTimer(this);
  // The tick runs inside _guarded because an exception must not escape into Qt's event loop.
  connect(_timer, &QTimer::timeout, this, [this] { _guarded("定时处理失败", [this] { _on_tick(); }); });
  _timer->start(40);
  setMinimumSize(320, 240);
  // Without tracking, move events would arrive only while a button is held.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The help line asks for the application's Chinese UI font by name.
  orvu::appinfo::register_font_substitutions();
}

View3D::~View3D() = default;

// Drops the walk data along with the built scene, so neither outlives a project change. update()
// only queues a repaint, so repeated calls merge into one.
void View3D::reload() {
  scene_.mark_dirty();
  _walk_data.reset();
  update();
}

void View3D::set_spin(bool on) {
  // Spinning can't be switched on during a walk, but switching it off still works.
  if (on && walk) return;
  _spin = on;
}

void View3D::set_show_ceil(bool on) {
  show_ceil = on;
  update();
}

void View3D::set_show_roof(bool on) {
  show_roof = on;
  update();
}

void View3D::set_lights_on(bool on) {
  scene_.set_lights_on(on);
  update();
}

void View3D::set_curtain_open(std::optional<double> v) {
  scene_.set_curtain_open(v);
  update();
}

void View3D::set_door_open(std::optional<double> v) {
  scene_.set_door_open(v);
  update();
}

QImage View3D::snapshot_image(const std::optional<QColor>& bg) {
  if (!bg) return grab().toImage();
  std::optional<QColor> saved = _bg_override;
  _bg_override = *bg;
  // Restores the earlier override on leaving, even if grab() throws. The image is complete by
  // then, because grab() paints synchronously; the queued update then repaints the widget with its
  // usual background.
  struct Restore {
    View3D& v;
    std::optional<QColor> saved;
    ~Restore() {
      v._bg_override = saved;
      v.update();
    }
  } restore{*this, saved};
  return grab().toImage();
}

bool View3D::save_snapshot(const QString& path) {
  QImage img = snapshot_image();
  if (img.isNull()) return false;
  // Encoded in memory, then written atomically: a failed save never leaves a
  // cut-off image over an earlier one.
  const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  // The suffix picks the encoder, so "a.PNG" is written as png; a path without a suffix, or with
  // one Qt can't write, fails before anything touches the disk.
  if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(img)) return false;
  try {
    orvu::files::write_file(path,
                            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const std::exception&) {
    // A write error becomes false, so callers have one failure result to check.
    return false;
  }
  return true;
}

void View3D::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  update();
}

}  // namespace orvu::view3d
