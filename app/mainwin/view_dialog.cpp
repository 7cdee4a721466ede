/*
 * Hosts a 3D view behind a ViewContract and keeps a toolbar, a progress line and the window title
 * in step with it. A GPU view is tried first; if it cannot start, at once or later, a software
 * view takes its place and the status bar says why. Project changes arrive through reload_view,
 * which rebuilds a visible window and only marks a hidden one stale. Showing the window or taking
 * a picture for export or print then catches up.
 */
#include "mainwin/view_dialog.h"

#include "appinfo/appinfo.h"
#include "base/files.h"
#include "base/num.h"
#include "data/model_library.h"
#include "data/wall_decor.h"
#include "mainwin/dlg_view_contract.h"
#include "mainwin/dlg_view_toolbar.h"
#include "mainwin/main_window.h"
#include "mainwin/print_preview.h"
#include "models/project.h"
#include "models/records.h"
#include "prompts/prompts.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace orvu::mainwin {

namespace D = orvu::data;

namespace {

const char* const TITLE = "3D 效果预览";
const char* const TITLE_WALK = "3D 效果预览 · 人眼漫游";

struct PictureError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Encoded in memory, then written atomically: a failed save never leaves a
// cut-off picture over an earlier one. The format follows the suffix.
bool save_picture(const QImage& img, const QString& path) {
  // The suffix picks the encoder: "a.PNG" gives "png". A path without a suffix, or with one Qt
  // cannot write, fails before any file is touched.
  const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  if (img.isNull() || format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(img)) return false;
  try {
    files::write_file(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

_ViewDialog::_ViewDialog(MainWindow& w) : QDialog(&w), win(w) {
  setWindowTitle(QString::fromUtf8(TITLE));
  setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowSystemMenuHint);
  resize(960, 640);
  _apply_start_size();
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  _vc = _make_view();
  view = _vc->widget();
  lay->addWidget(view, 1);
  footer = new QLabel(QString::fromUtf8(appinfo::APP_COPYRIGHT), this);
  footer->setAlignment(Qt::AlignCenter);
  footer->setStyleSheet(
      QStringLiteral("color:#5A6472; background:#F2F0EC;padding:6px 0; border-top:1px solid #E4E0D8;"));
  lay->addWidget(footer);

  _tb = new _ViewToolBar(*this);
  // These texts must match the toolbar's labels exactly: an unknown one yields null, and the
  // setChecked calls below need real actions.
  spin_act = _tb->by_text.value(QStringLiteral("旋转"));
  walk_act = _tb->by_text.value(QStringLiteral("漫游"));
  ceil_act = _tb->by_text.value(QStringLiteral("吊顶"));
  roof_act = _tb->by_text.value(QStringLiteral("屋顶"));
  light_act = _tb->by_text.value(QStringLiteral("灯光"));
  curtain_act = _tb->by_text.value(QStringLiteral("窗帘"));
  door_act = _tb->by_text.value(QStringLiteral("开门"));
  max_act = _tb->by_text.value(QStringLiteral("全屏"));

  // The view may have no answer for a switch; then the ceiling counts as off, roof and lights as
  // on. The toggle methods use the same defaults, so a first click flips what the button shows.
  ceil_act->setChecked(_vc->show_ceil().value_or(false));
  roof_act->setChecked(_vc->show_roof().value_or(true));
  light_act->setChecked(_vc->lights_on().value_or(true));
  curtain_act->setChecked(_curtain_is_open());
  door_act->setChecked(_doors_are_open());
  prep_label = new QLabel(view);
  prep_label->setStyleSheet(
      QStringLiteral("color:#FFFFFF; background:rgba(40,46,56,190); border-radius:6px; padding:8px 14px;"));
  prep_label->hide();
  _prep_delay = new QTimer(this);
  _prep_delay->setSingleShot(true);
  // Quick rebuilds after an edit never flash the line.
  _prep_delay->setInterval(300);
  connect(_prep_delay, &QTimer::timeout, this, [this] { _show_progress(); });
  _place_toolbar();
  _watch_view();
  _say_fallback();
  // The view starts its first build as it is made, before anyone listens.
  if (_vc->worker_busy()) _on_progress(QStringLiteral("正在准备 3D 视图…"), false);
  _on_walk_changed(false);
}

// The view and its toolbar go while the contract that drives them still lives.
_ViewDialog::~_ViewDialog() {
  // Left to Qt, the view would be deleted as a child by the base class, after the member _vc is
  // already gone.
  delete view;
  view = nullptr;
  _tb = nullptr;
  // The label is a child of the view and died with it; the null pointers make late calls of
  // _on_progress and _place_toolbar skip it.
  prep_label = nullptr;
}

std::unique_ptr<ViewContract> _ViewDialog::_make_view() {
  if (const GpuViewFactory& make = gpu_view_factory()) {
    // Declared outside the try, so that after a throw the widget of a half-started view can still
    // be hidden and deleted. A factory that returns null without throwing leads to the software
    // view with no reason recorded, and so no message.
    std::unique_ptr<ViewContract> gpu;
    try {
      gpu = make(win.project);
      if (gpu && gpu->load_failed()) throw std::runtime_error("QtQuick3D 场景编译失败");
      if (gpu)
        if (const std::optional<QString> why = gpu->start_problem()) throw std::runtime_error(why->toStdString());
      if (gpu && gpu->widget()) return gpu;
    } catch (const std::exception& e) {
      fallback_why = QString::fromUtf8(e.what());
    } catch (...) {
      fallback_why = QStringLiteral("未知错误");
    }
    if (gpu && gpu->widget()) {
      gpu->widget()->hide();
      gpu->widget()->deleteLater();
    }
  }
  return std::make_unique<SoftViewContract>(win.project);
}

void _ViewDialog::_watch_view() {
  _vc->on_walk_changed(this, [this](bool on) { _on_walk_changed(on); });
  _vc->on_progress(this, [this](const QString& text, bool done) { _on_progress(text, done); });
  // Reported from inside the view's own signal: the swap waits for the loop.
  _vc->on_start_failed(this, [this](const QString& why) {
    // A direct call would let _fall_back destroy the contract while its own callback is still
    // running. The queued call is dropped if the dialog is destroyed first.
    QMetaObject::invokeMethod(this, [this, why] { _fall_back(why); }, Qt::QueuedConnection);
  });
}

void _ViewDialog::_say_fallback() {
  if (fallback_why.isEmpty()) return;
  win.statusBar()->showMessage(QStringLiteral("GPU 3D 视图无法启动（%1），已改用软件 3D 视图").arg(fallback_why));
}

void _ViewDialog::_fall_back(const QString& why) {
  // A repeated failure report finds the software view already in place and changes nothing.
  if (dynamic_cast<SoftViewContract*>(_vc.get())) return;
  try {
    // Built before anything is taken apart, so a throw here leaves the current view in use.
    auto soft = std::make_unique<SoftViewContract>(win.project);
    // The software view goes on showing what the toolbar says.
    ViewContract& old = *_vc;
    soft->set_show_ceil(old.show_ceil().value_or(false));
    soft->set_show_roof(old.show_roof().value_or(true));
    soft->set_lights_on(old.lights_on().value_or(true));
    if (const std::optional<double> v = old.curtain_open()) soft->set_curtain_open(*v);
    if (const std::optional<double> v = old.door_open()) soft->set_door_open(*v);
    // The new view starts outside walk mode, so a spin flag held during a walk is not carried
    // over.
    soft->set_spin(old.spin() && !old.walk().value_or(false));
    QWidget* gone = view;
    disconnect(gone, nullptr, this, nullptr);
    // Destroys the old contract; the reference `old` must not be used from here on.
    _vc = std::move(soft);
    view = _vc->widget();
    // replaceWidget hands back the old layout item, which the caller owns. Deleting it does not
    // delete the widget.
    delete layout()->replaceWidget(gone, view);
    view->show();
    // Toolbar and label must move before the old view is deleted, or they would go with it as its
    // children. setParent() also hides a widget, hence the show() below.
    _tb->setParent(view);
    prep_label->setParent(view);
    // The old contract will not report its build as done, so its pending progress line is dropped
    // here.
    _prep_delay->stop();
    _prep_shown = false;
    prep_label->hide();
    _tb->show();
    gone->hide();
    gone->deleteLater();
    // The earlier handlers were registered on the old contract; the new one needs its own.
    _watch_view();
    _on_walk_changed(false);
    _vc->reload();
    _place_toolbar();
    fallback_why = why;
    _say_fallback();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "3D 视图切换失败：%s\n", e.what());
  }
}

// Takes 86% by 88% of the free screen area, at least 1024 x 700 but never more than the area
// itself. 1920 x 1040 gives 1651 x 915; on 1366 x 728 the height of 640 is raised to 700.
QSize _ViewDialog::_start_size(std::optional<QSize> avail) {
  if (!avail) return {1280, 820};
  const int aw = avail->width(), ah = avail->height();
  return {std::min(std::max(1024, static_cast<int>(aw * 0.86)), aw),
          std::min(std::max(700, static_cast<int>(ah * 0.88)), ah)};
}

void _ViewDialog::_apply_start_size() {
  QScreen* scr = screen();
  if (!scr) scr = QApplication::primaryScreen();
  resize(_start_size(scr ? std::optional(scr->availableGeometry().size()) : std::nullopt));
}

void _ViewDialog::_on_progress(const QString& text, bool done) {
  if (!prep_label) return;
  _prep_text = text;
  if (done) {
    _prep_delay->stop();
    prep_label->hide();
    // A build that ended before the delay ran out showed nothing, so its end is not announced
    // either.
    if (_prep_shown) win.statusBar()->showMessage(text, 3000);
    _prep_shown = false;
    return;
  }
  // A running timer is not restarted: frequent reports would keep pushing the delay back and the
  // line would never appear.
  if (_prep_shown) _show_progress();
  else if (!_prep_delay->isActive()) _prep_delay->start();
}

void _ViewDialog::_show_progress() {
  _prep_shown = true;
  prep_label->setText(_prep_text);
  prep_label->adjustSize();
  // Placed after adjustSize() because the label's position depends on its new height.
  _place_toolbar();
  prep_label->show();
  prep_label->raise();
  win.statusBar()->showMessage(_prep_text);
}

void _ViewDialog::_place_toolbar() {
  if (prep_label && view) prep_label->move(16, std::max(6, view->height() - prep_label->height() - 16));
  if (!_tb || !view) return;
  _tb->adjustSize();
  // Keeps 12 px to the right edge: a 700 px toolbar in a 1200 px view sits at x = 488. When the
  // view is too narrow it stops at x = 6 and runs over on the right.
  _tb->move(std::max(6, view->width() - _tb->width() - 12), 12);
  _tb->raise();
}

void _ViewDialog::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (_tb) _place_toolbar();
}

void _ViewDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (_stale) {
    _stale = false;
    _rebuild();
  }
  _place_toolbar();
  // Places it again once the event loop runs, since the layout may not have given the view its
  // final size yet.
  QTimer::singleShot(0, this, [this] { _place_toolbar(); });
}

void _ViewDialog::changeEvent(QEvent* e) {
  // Also catches changes made without the button, such as through the title bar.
  if (e->type() == QEvent::WindowStateChange) _sync_max_btn();
  QDialog::changeEvent(e);
}

void _ViewDialog::_toggle_max() {
  if (isMaximized() || isFullScreen()) showNormal();
  else showMaximized();
  _sync_max_btn();
}

void _ViewDialog::_sync_max_btn() {
  if (!max_act) return;
  max_act->setToolTip(isMaximized() ? QStringLiteral("还原窗口") : QStringLiteral("最大化窗口"));
}

// ---- reload

void _ViewDialog::_rebuild() {
  // A false result from reload_soon() means the rebuild has to be run directly.
  if (!_vc->reload_soon()) _vc->reload();
}

void _ViewDialog::reload_view() {
  ++reloads;
  // Handed over even when hidden, so the postponed rebuild works from the current project.
  _vc->set_project(win.project);
  // A hidden window rebuilds when it is shown or asked for a picture.
  if (!isVisible()) {
    _stale = true;
    return;
  }
  _rebuild();
}

// Takes the same path as reload_view, so a hidden window is still only marked stale.
void _ViewDialog::force_reload() { reload_view(); }

// ---- switches

void _ViewDialog::_spin() {
  // The new state comes from the view, not from the button, so the two agree again after each
  // click.
  const bool on = !_vc->spin();
  _vc->set_spin(on);
  spin_act->setChecked(on);
}

void _ViewDialog::_toggle_ceil() {
  const bool on = !_vc->show_ceil().value_or(false);
  _vc->set_show_ceil(on);
  ceil_act->setChecked(on);
}

void _ViewDialog::_toggle_roof() {
  const bool on = !_vc->show_roof().value_or(true);
  _vc->set_show_roof(on);
  roof_act->setChecked(on);
}

void _ViewDialog::_toggle_lights() {
  const bool on = !_vc->lights_on().value_or(true);
  _vc->set_lights_on(on);
  light_act->setChecked(on);
}

void _ViewDialog::_toggle_curtain() {
  // Moves to one of the two ends: a curtain at 60 counts as open, so the click sends it to 0.
  _vc->set_curtain_open(_curtain_is_open() ? 0.0 : 100.0);
  curtain_act->setChecked(_curtain_is_open());
}

void _ViewDialog::_toggle_doors() {
  _vc->set_door_open(_doors_are_open() ? 0.0 : 100.0);
  door_act->setChecked(_doors_are_open());
}

bool _ViewDialog::_curtain_is_open() {
  std::optional<double> v = _vc->curtain_open();
  if (!v) {
    // Without a position from the view, the project's decor setting decides; a missing or zero
    // value means closed.
    const Value dec = D::decor_for(win.project);
    const Value& c = get(dec, "curtain_open");
    v = truthy(c) ? num::float_or(c, 0.0) : 0.0;
  }
  return *v >= 50.0;
}

bool _ViewDialog::_doors_are_open() {
  if (const std::optional<double> v = _vc->door_open()) return *v >= 50.0;
  int doors = 0, opened = 0;
  for (const auto& wall : win.project.walls()) {
    for (const auto& op : wall->openings) {
      if (op->kind != "door") continue;
      ++doors;
      if (op->swing_deg.value() >= 50.0) ++opened;
    }
  }
  // Open when at least half the doors are: 2 of 4 counts, 1 of 3 does not. A plan without doors
  // counts as closed.
  return doors > 0 && opened * 2 >= doors;
}

void _ViewDialog::_walk() {
  if (!_vc->can_walk()) {
    // The click has already checked the button, so it is taken back.
    walk_act->setChecked(false);
    prompts::prompts().inform(this, QStringLiteral("提示"), QStringLiteral("当前 3D 视图不支持人眼漫游。"));
    return;
  }
  _vc->set_walk(!_vc->walk().value_or(false));
  // Read back from the view rather than assumed. If the view has already reported the change
  // itself, repeating it gives the same result.
  _on_walk_changed(_vc->walk().value_or(false));
}

void _ViewDialog::_on_walk_changed(bool on) {
  walk_act->setChecked(on);
  // Spin cannot be switched during a walk; on leaving, the button takes up the view's own spin
  // state again.
  spin_act->setEnabled(!on);
  if (on) {
    spin_act->setChecked(false);
    view->setFocus();
  } else {
    spin_act->setChecked(_vc->spin());
  }
  setWindowTitle(QString::fromUtf8(on ? TITLE_WALK : TITLE));
}

// ---- pictures

std::optional<QImage> _ViewDialog::_snapshot_image(const std::optional<QColor>& bg) {
  // Only a toolbar that was visible is hidden, and ShowAgain restores it on every way out,
  // exceptions included.
  const bool hid = _tb && _tb->isVisible() && _vc->is_gpu();
  if (hid) _tb->hide();
  struct ShowAgain {
    _ViewToolBar* tb;
    bool on;
    ~ShowAgain() {
      if (on && tb) tb->show();
    }
  } show_again{_tb, hid};

  // No number means the view does not count its builds. With one, zero or less, a waiting debounce
  // or a busy worker means the scene may lag behind the project, so it is rebuilt before the
  // picture is taken.
  const std::optional<long long> seq = _vc->applied_seq();
  try {
    if (_stale) {
      _stale = false;
      if (seq) _vc->reload_sync();
      else _vc->reload();  // the software view rebuilds as the grab paints it
    } else if (seq && (*seq <= 0 || _vc->debounce_active() || _vc->worker_busy())) {
      _vc->reload_sync();
    }
  } catch (const std::exception& e) {
    // The picture is still taken after a failed rebuild, from whatever the view holds.
    std::fprintf(stderr, "3D 画面同步重建失败：%s\n", e.what());
  }
  if (std::optional<QImage> img = _vc->snapshot_image(bg)) return img;
  // Used when the contract offers no image of its own; `bg` has no effect here.
  return view->grab().toImage();
}

void _ViewDialog::_dlg_export() {
  auto& P = prompts::prompts();
  const QString start = QDir(QString::fromStdString(D::scheme_dir())).filePath(QStringLiteral("户型3D效果.png"));
  const QString path = P.save_file(this, QStringLiteral("导出 3D 效果图"), start, QStringLiteral("PNG 图片 (*.png)"));
  if (path.isEmpty()) return;
  try {
    const std::optional<QImage> img = _snapshot_image();
    // A missing picture, an unsupported suffix and a failed write all end in the same warning.
    if (!img || img->isNull() || !save_picture(*img, path)) throw PictureError("取不到当前 3D 画面");
  } catch (const std::exception& e) {
    P.warn(this, QStringLiteral("导出失败"), QString::fromUtf8(e.what()));
    return;
  }
  P.inform(this, QStringLiteral("导出成功"), QStringLiteral("已保存：\n") + path);
}

void _ViewDialog::_dlg_print() {
  std::optional<QImage> img;
  try {
    img = _snapshot_image(QColor(QStringLiteral("#ffffff")));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "3D 打印取图失败：%s\n", e.what());
    return;
  }
  if (!img || img->isNull()) {
    prompts::prompts().warn(this, QStringLiteral("打印失败"), QStringLiteral("取不到当前 3D 画面，请稍候再试。"));
    return;
  }
  _ViewPrintPreview dlg(this, *img);
  prompts::prompts().run_dialog(dlg);
}

}  // namespace orvu::mainwin
