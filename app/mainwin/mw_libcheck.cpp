// The main window's side of the built-in model library check: the quick
// result when the window is up, then the deep check polled until it ends.

#include "appinfo/appinfo.h"
#include "guard/guard.h"
#include "data/model_library.h"
#include "mainwin/main_window.h"
#include "prompts/prompts.h"

#include <QStatusBar>
#include <QTimer>

namespace orvu::mainwin {

namespace D = orvu::data;

void MainWindow::_start_guard_check() {
  const guard::Status st = guard::status();
  if (!st.quick_ok) {
    if (st.lib_present && !st.silent) _guard_warn(QString::fromStdString(st.quick_why));
    return;
  }
  guard::start_deep_check(D::BUILTIN_MODEL_DIR(), 2.0);
  _guard_timer = new QTimer(this);
  _guard_timer->setInterval(2000);
  connect(_guard_timer, &QTimer::timeout, this, [this] { _poll_guard(); });
  _guard_timer->start();
}

void MainWindow::_poll_guard() {
  const guard::Status st = guard::status();
  if (st.state == "idle" || st.state == "running") return;
  if (_guard_timer) _guard_timer->stop();
  if (st.state != "bad") return;
  // The library was registered before the deep check ended: withdraw it now,
  // so the warning's word that it is disabled for this run holds.
  D::withdraw_builtin_models();
  _refresh_model_panels();
  _guard_warn(QStringLiteral("发现 %1 个素材与签发记录不符").arg(st.bad.size()), st.bad);
}

QString MainWindow::_guard_text(const QString& why, const QStringList& detail) {
  QString text = QStringLiteral("内置模型库校验未通过：%1。").arg(why.isEmpty() ? QStringLiteral("封印不符") : why) + QStringLiteral("\n\n为避免使用被替换或篡改的素材，本次已停用内置模型库（你自己导入的模型不受影响）。");
  if (!detail.isEmpty()) {
    QStringList shown;
    for (const QString& d : detail.mid(0, 8)) shown << QStringLiteral("  ") + d;
    text += QStringLiteral("\n\n涉及素材（最多 8 条）：\n") + shown.join(u'\n');
  }
  text += QStringLiteral("\n\n若刚更新过素材，请运行 tools/sign_models 重新签发。");
  return text;
}

void MainWindow::_guard_warn(const QString& why, const QStringList& detail) {
  const QString text = _guard_text(why, detail);

  QString line = QStringLiteral("封印异常：") + why;
  if (!detail.isEmpty()) line += QStringLiteral(" / ") + detail.mid(0, 5).join(QStringLiteral(", "));
  guard::log(line.toStdString());

  if (!appinfo::EXE_DIR().empty()) {
    prompts::prompts().warn(this, QStringLiteral("内置模型库校验未通过"), text);
  } else {
    statusBar()->showMessage(text.section(u'\n', 0, 0) + QStringLiteral("（详见日志）"), 15000);
  }
}

}  // namespace orvu::mainwin
