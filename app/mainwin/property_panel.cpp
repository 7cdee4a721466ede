#include "mainwin/property_panel.h"

#include "mainwin/main_window.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvu::mainwin {

_PropertyPanel::_PropertyPanel(MainWindow& w) : win(w) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(8, 8, 8, 8);
}

void _PropertyPanel::refresh(const std::optional<canvas::SelectionRef>& sel) {
  shown = sel;
  ++refreshes;
  if (form) {
    layout()->removeWidget(form);
    form->deleteLater();
  }
  form = new QWidget(this);
  form->setObjectName("projectForm");
  auto* fl = new QFormLayout(form);
  fl->addRow(QStringLiteral("方案名称"), new QLabel(QString::fromStdString(win.project.name), form));
  fl->addRow(QStringLiteral("楼层数"), new QLabel(QString::number(win.project.floor_count()), form));
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, form);
}

}  // namespace orvu::mainwin
