// Model import into the user library: measure the chosen files, let the user
// see and set their sizes, register them, queue their thumbnails, refresh the
// asset pages and arm placement of the first model.

#include "base/num.h"
#include "data/furniture.h"
#include "data/gates.h"
#include "data/lamps.h"
#include "data/model_library.h"
#include "data/plants.h"
#include "data/user_index.h"
#include "data/mesh_hooks.h"
#include "mainwin/asset_pages.h"
#include "mainwin/import_dialog.h"
#include "mainwin/main_window.h"
#include "mainwin/side_tabs.h"
#include "gpu3d/thumb_renderer.h"
#include "prompts/prompts.h"
#include "render/model_plan.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include <cmath>
#include <iostream>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace R = orvu::render;

namespace {

// Imports chosen 3D files in two passes: the first checks and measures them without registering
// anything, the second registers each one with the size confirmed in the dialog. Files that fail
// in either pass are collected and reported together at the end, while the others go on. Each
// registered model gets a plan outline and a thumbnail, and the first one is armed for placement
// on the canvas. Thumbnails are rendered asynchronously and refresh the asset pages through a
// callback.
const QString MODEL_FILTER =
    QStringLiteral("3D 模型 (*.obj *.glb *.gltf);;OBJ (*.obj);;glTF (*.glb *.gltf);;所有文件 (*)");

// A value that is not a string reads as empty, so callers need no type check.
QString text_of(const Value& rec, std::string_view key) {
  const Value& v = get(rec, key);
  return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

// Millimetres with the fraction dropped; a size that is no finite number reads 0.
QString whole_mm(const Value& rec, std::string_view key) {
  // The bound keeps the cast inside the range of long long. 599.9 gives “599”, and infinity gives
  // “0”.
  const double v = num::float_or(get(rec, key), 0.0);
  if (!std::isfinite(v) || std::fabs(v) > 1e15) return QStringLiteral("0");
  return QString::number(static_cast<long long>(std::trunc(v)));
}

}  // namespace

void MainWindow::_import_model(const std::optional<QString>& lamp_sub, const std::optional<QString>& cat) {
  const QStringList files =
      prompts::prompts().open_files(this, QStringLiteral("导入 3D 模型"), QString(), MODEL_FILTER);
  if (files.isEmpty()) return;
  // A non-empty lamp group takes precedence over cat; with neither given, the model goes into the
  // general model category.
  const bool is_lamp = lamp_sub && !lamp_sub->isEmpty();
  const Value lamp = is_lamp ? D::make_lamp_meta(lamp_sub->toStdString()) : Value();
  const std::string category = is_lamp ? std::string(D::LAMP_CAT)
                               : (cat && !cat->isEmpty()) ? cat->toStdString()
                                                          : std::string(D::MODEL_CAT);

  QStringList unreadable, no_outline;
  // Shared by both passes, so a file that cannot be read and one that fails to register end up in
  // the same list.
  auto refused = [&unreadable](const QString& file, const std::string& why) {
    unreadable << QStringLiteral("· ") + QFileInfo(file).fileName() + QStringLiteral("：") + QString::fromStdString(why);
  };
  // Every readable file is measured first, so the user sees the size each
  // model will get, and its unit, before anything lands in the library.
  std::vector<ImportRow> rows;
  for (const QString& file : files) {
    std::string why;
    if (!D::_usable_model_file(file.toStdString(), &why)) {
      refused(file, why);
      continue;
    }
    try {
      const std::optional<D::MeshSize> m = D::measure(file.toStdString());
      // Without a mesh reader the size is unknown: the library's default size stands in.
      rows.push_back({file, m ? *m : D::MeshSize{600.0, 600.0, 600.0}});
    } catch (const std::exception& e) {
      refused(file, e.what());
    }
  }
  // sizes runs parallel to rows: entry i belongs to the same file in both, and the registering
  // loop relies on that.
  std::vector<D::MeshSize> sizes;
  if (!rows.empty()) {
    _ImportSizeDialog dlg(this, rows);
    // Cancelling here ends the import before register_model has been called for any file.
    if (prompts::prompts().run_dialog(dlg) != QDialog::Accepted) return;
    for (int i = 0; i < int(rows.size()); ++i) sizes.push_back(dlg.size_of(i));
  }

  std::optional<std::pair<std::string, D::RecordPtr>> first;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QString& file = rows[i].file;
    D::ModelOverrides more;
    more.w = sizes[i].w;
    more.d = sizes[i].d;
    more.h = sizes[i].h;
    std::string key;
    try {
      key = D::register_model(file.toStdString(), category, lamp, more);
    } catch (const std::exception& e) {
      refused(file, e.what());
      // One failed registration does not undo the models already registered or stop those still to
      // come.
      continue;
    }
    // Lamps and furniture are looked up through separate functions, so the record has to be
    // fetched by the same distinction that chose the category.
    const D::RecordPtr fi = is_lamp ? D::lamp(key) : D::furniture(key);
    if (!fi) continue;
    // A model without an outline stays imported; only its name is noted for the closing message.
    if (!R::prepare_model_plan(*fi)) no_outline << QStringLiteral("· ") + text_of(*fi, "name");
    _make_model_thumb(*fi);
    // Only the first registered model is remembered, since placement can be armed for one model at
    // a time.
    if (!first) first.emplace(key, fi);
  }

  // The pages are refreshed before the tab is switched, so the page brought to front already lists
  // the new models.
  panel_user->refresh();
  panel_model->refresh();
  panel_lamp->refresh();
  panel_plant->refresh();
  panel_arch->refresh();

  if (first) {
    const auto& [key, fi] = *first;
    left->setCurrentWidget(_panel_for_cat(QString::fromStdString(category), lamp));
    _canvas->place_furniture_mode(key, text_of(*fi, "path").toStdString());
    const QString target = is_lamp ? QStringLiteral("灯具·") + *lamp_sub : QString::fromStdString(category);
    const QString count =
        files.size() == 1 ? QString() : QStringLiteral("（本次共 %1 个文件）").arg(files.size());
    const QString hint = D::is_gate(key)    ? QStringLiteral("点围墙/院墙的墙线放下")
                         : D::is_plant(key) ? QStringLiteral("点地孔栽种")
                                            : QStringLiteral("在房间内单击放置");
    statusBar()->showMessage(QStringLiteral("已导入「") + text_of(*fi, "name") + QStringLiteral("」(") +
                             whole_mm(*fi, "w") + u'×' + whole_mm(*fi, "d") + u'×' + whole_mm(*fi, "h") +
                             QStringLiteral("mm)到「") + target + QStringLiteral("」") + count + u'，' + hint +
                             QStringLiteral("（R 旋转，Esc 退出）"));
  }

  // Both kinds of problem are joined into one warning, shown only if there is something to report.
  QStringList sections;
  if (!unreadable.isEmpty()) sections << QStringLiteral("以下文件无法解析：\n") + unreadable.join(u'\n');
  if (!no_outline.isEmpty()) {
    sections << QStringLiteral("以下模型读不到网格，手绘平面图只能画虚线占位框（3D 显示不受影响）：\n") +
                    no_outline.join(u'\n');
  }
  if (!sections.isEmpty()) prompts::prompts().warn(this, QStringLiteral("导入提示"), sections.join(QStringLiteral("\n\n")));
}

// Both arguments are ignored: every import leads to the user's own page, whatever its category.
QWidget* MainWindow::_panel_for_cat(const QString&, const Value&) { return panel_user; }

void MainWindow::_refresh_model_panels() {
  for (_AssetPage* page : std::initializer_list<_AssetPage*>{panel_user, panel_model, panel_lamp, panel_arch,
                                                            panel_plant}) {
    try {
      page->refresh();
    } catch (const std::exception&) {
      // One page failing must not keep the others stale.
    }
  }
}

void MainWindow::_make_model_thumb(const Value& fi) {
  try {
    const QString dir = QString::fromStdString(D::USER_THUMB_DIR());
    // The throw is caught at the end of this method, so a folder that cannot be created ends up on
    // the error stream and the import carries on.
    if (!QDir().mkpath(dir)) throw std::runtime_error("无法创建文件夹 " + dir.toStdString());
    const QString out = QString::fromStdString(D::user_thumb_path(text_of(fi, "path").toStdString()));
    // An existing picture is reused, so the same model path is not rendered again.
    if (QFileInfo::exists(out)) return;
    // The renderer is created on first need and kept for later imports.
    if (!_thumb_renderer) _thumb_renderer = std::make_unique<gpu3d::ThumbRenderer>(160);
    _thumb_renderer->render_async(text_of(fi, "path"), out, [this] { _refresh_model_panels(); });
  } catch (const std::exception& e) {
    std::cerr << "缩略图渲染启动失败：" << e.what() << std::endl;
  }
}

}  // namespace orvu::mainwin
