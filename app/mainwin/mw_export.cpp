// Output commands: the plan sheets as PNG files (one per storey), the 3D
// picture, and the printed plan through its preview.

#include "base/errors.h"
#include "data/model_library.h"
#include "io/plan_export.h"
#include "mainwin/main_window.h"
#include "mainwin/print_preview.h"
#include "mainwin/view_dialog.h"
#include "prompts/prompts.h"

#include <QDir>

#include <map>

namespace orvu::mainwin {

namespace D = orvu::data;

namespace {

const QString PNG_FILTER = QStringLiteral("PNG 图片 (*.png)");

QString in_scheme_dir(const QString& name) { return QDir(QString::fromStdString(D::scheme_dir())).filePath(name); }

// Storey names come from project files: one that would leave the chosen
// folder or cannot name a file is refused rather than written elsewhere.
void check_file_part(const QString& name) {
  for (const QChar c : name) {
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) {
      throw ValueError("楼层名称「" + name.toStdString() + "」含有不能用于文件名的字符，无法导出该层");
    }
  }
}

}  // namespace

void MainWindow::_export_plan() {
  auto& prompts = prompts::prompts();
  const int count = project.floor_count();
  if (count <= 1) {
    QString path = prompts.save_file(this, QStringLiteral("导出平面效果图"),
                                     in_scheme_dir(QStringLiteral("户型平面效果图.png")), PNG_FILTER);
    if (path.isEmpty()) return;
    if (!path.toLower().endsWith(QStringLiteral(".png"))) path += QStringLiteral(".png");
    try {
      io::export_plan_png(project, path, 3600, std::nullopt, true, false, false);
    } catch (const std::exception& e) {
      prompts.warn(this, QStringLiteral("导出失败"), QString::fromUtf8(e.what()));
      return;
    }
    prompts.inform(this, QStringLiteral("导出成功"), QStringLiteral("已导出高清平面图：\n") + path);
    return;
  }

  const QString caption = QStringLiteral("导出各层平面图（共 %1 层，每层一张）").arg(count);
  QString base = prompts.save_file(this, caption, in_scheme_dir(QStringLiteral("户型平面图.png")), PNG_FILTER);
  if (base.isEmpty()) return;
  if (base.toLower().endsWith(QStringLiteral(".png"))) base.chop(4);
  QStringList written;
  std::map<QString, int> seen;  // storey name -> how often it came so far
  try {
    for (int i = 0; i < count; ++i) {
      const QString name = QString::fromStdString(project.floor_name(i));
      check_file_part(name);
      // A repeated name gets -2, -3, ... so no storey's sheet replaces another's.
      const int n = ++seen[name];
      const QString part = n == 1 ? name : QStringLiteral("%1-%2").arg(name).arg(n);
      const QString file = QStringLiteral("%1-%2.png").arg(base, part);
      io::export_plan_png(project, file, 3600, i, true, false, false);
      written << file;
    }
  } catch (const std::exception& e) {
    prompts.warn(this, QStringLiteral("导出失败"), QString::fromUtf8(e.what()));
    return;
  }
  prompts.inform(this, QStringLiteral("导出成功"),
                 QStringLiteral("已按层导出 %1 张平面图：\n%2").arg(written.size()).arg(written.join(u'\n')));
}

void MainWindow::_export_3d() {
  _ViewDialog* dlg = _ensure_3d();
  if (!dlg) return;
  dlg->show();
  dlg->raise();
  dlg->_dlg_export();
}

void MainWindow::_print_plan() {
  QImage sheet;
  try {
    sheet = io::plan_qimage(project, 2400, std::nullopt, true, false, false).image;
  } catch (const std::exception& e) {
    prompts::prompts().warn(this, QStringLiteral("打印失败"), QString::fromUtf8(e.what()));
    return;
  }
  auto _mono_src = [this] { return io::plan_qimage(project, 2400, std::nullopt, true, false, false, true).image; };
  _PlanPrintPreview dlg(this, sheet, _mono_src);
  prompts::prompts().run_dialog(dlg);
}

}  // namespace orvu::mainwin
