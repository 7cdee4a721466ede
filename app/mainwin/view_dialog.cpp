#include "mainwin/view_dialog.h"

#include "data/model_library.h"
#include "mainwin/main_window.h"
#include "prompts/prompts.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

namespace orvu::mainwin {

_ViewDialog::_ViewDialog(MainWindow& w) : QDialog(&w), win(w) {
  setWindowTitle(QStringLiteral("3D 效果预览"));
  setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowSystemMenuHint);
  setModal(false);
  resize(960, 640);
  auto* lay = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("3D 视图尚未就绪"), this);
  note->setAlignment(Qt::AlignCenter);
  lay->addWidget(note, 1);
}

void _ViewDialog::reload_view() { ++reloads; }

void _ViewDialog::force_reload() { reload_view(); }

std::optional<QImage> _ViewDialog::_grab() { return std::nullopt; }

void _ViewDialog::_dlg_export() {
  auto& P = prompts::prompts();
  const QString start = QDir(QString::fromStdString(data::scheme_dir())).filePath(QStringLiteral("户型3D效果.png"));
  const QString path = P.save_file(this, QStringLiteral("导出 3D 效果图"), start, QStringLiteral("PNG 图片 (*.png)"));
  if (path.isEmpty()) return;
  const std::optional<QImage> img = _grab();
  if (!img || img->isNull() || !img->save(path, "PNG")) {
    P.warn(this, QStringLiteral("导出失败"), QStringLiteral("取不到当前 3D 画面"));
    return;
  }
  P.inform(this, QStringLiteral("导出成功"), QStringLiteral("已保存：\n") + path);
}

}  // namespace orvu::mainwin
