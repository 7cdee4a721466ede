#include "mainwin/bg_panel.h"

#include "mainwin/main_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvu::mainwin {

_BgPanel::_BgPanel(MainWindow& w) : win(w) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(8, 8, 8, 8);
  btn_import = new QPushButton(QStringLiteral("导入户型图纸…"), this);
  connect(btn_import, &QPushButton::clicked, this, [this] { win._import_plan_bg(); });
  lay->addWidget(btn_import);
  info = new QLabel(this);
  info->setWordWrap(true);
  lay->addWidget(info);
  lay->addStretch(1);
}

void _BgPanel::refresh() {
  ++refreshes;
  const Value& bg = win.project.bg();
  const Value& path = get(bg, "path");
  info->setText(path.is_string() && !path.get_ref<const std::string&>().empty()
                    ? QStringLiteral("底图：%1").arg(QString::fromStdString(path.get<std::string>()))
                    : QStringLiteral("当前楼层还没有底图"));
}

}  // namespace orvu::mainwin
