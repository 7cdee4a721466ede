#include "mainwin/roof_dialog.h"

#include "mainwin/main_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvu::mainwin {

_RoofDialog::_RoofDialog(MainWindow& w) : QDialog(&w), win(w) {
  setWindowTitle(QStringLiteral("屋顶（选样式 · 自动计算 · 建造）"));
  auto* lay = new QVBoxLayout(this);
  btn_build = new QPushButton(QStringLiteral("建造屋顶"), this);
  connect(btn_build, &QPushButton::clicked, this, [this] { win._build_roof(); });
  lay->addWidget(btn_build);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lay->addWidget(box);
}

}  // namespace orvu::mainwin
