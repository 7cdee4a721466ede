// Underlay import: the image becomes the current storey's underlay, and the
// two-point calibration asks for the true length of the clicked distance.

#include "base/num.h"
#include "mainwin/bg_panel.h"
#include "mainwin/main_window.h"
#include "prompts/prompts.h"

#include <QTabWidget>

namespace orvu::mainwin {

void MainWindow::_import_plan_bg() {
  auto& ask = prompts::prompts();
  const QString path =
      ask.open_file(this, QStringLiteral("导入本地户型图纸"), QString(),
                    QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.webp *.tif *.tiff);;所有文件 (*)"));
  if (path.isEmpty()) return;
  if (!_canvas->bg_set_image(path.toStdString())) {
    ask.warn(this, QStringLiteral("导入失败"), QStringLiteral("这张图读不出来（格式不支持或文件损坏），换一张试试。"));
    return;
  }
  right->setCurrentWidget(panel_bg);
  panel_bg->refresh();
  const bool calibrate = ask.confirm(
      this, QStringLiteral("校正比例"),
      QStringLiteral("图纸已铺在画布下方（半透明参考图）。\n\n现在用「两点标定」把比例校正一下吗？\n"
                     "做法：点图纸上一个已知尺寸的两个端点（例如一道 3600 的墙），再填它的实际长度。\n\n"
                     "（不校正也能画，只是图纸和实际尺寸对不上；墙始终由你手画，不会自动识别）"));
  if (!calibrate) return;
  _canvas->bg_cal_begin();
  panel_bg->refresh();
}

void MainWindow::_on_bg_calibrated(double dist) {
  if (!(dist > 0)) {
    _canvas->bg_cal_cancel();
    return;
  }
  const QString label = QStringLiteral("图纸上这两点量得 ") + QString::fromStdString(num::fixed(dist, 0)) +
                        QStringLiteral(" mm。\n请填这段的实际长度(mm)：");
  const auto real = prompts::prompts().get_double(this, QStringLiteral("标定比例"), label, num::round_to(dist, 0),
                                                  10.0, 200000.0, 0);
  if (!real || !(*real > 0)) {
    _canvas->bg_cal_cancel();
    panel_bg->refresh();
    return;
  }
  _canvas->bg_calibrate(*real);
  panel_bg->refresh();
}

}  // namespace orvu::mainwin
