#include "mainwin/asset_pages.h"

#include "data/categories.h"
#include "mainwin/main_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvu::mainwin {

_AssetPage::_AssetPage(MainWindow& w, const QString& text) : win(w) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(8, 8, 8, 8);
  title = new QLabel(text, this);
  lay->addWidget(title);
  lay->addStretch(1);
}

void _AssetPage::refresh() { ++refreshes; }
void _AssetPage::_clear_pick() { ++clears; }
void _AssetPage::sync() { ++syncs; }
void _AssetPage::_sync_tip() { ++tips; }

_LampPanel::_LampPanel(MainWindow& w) : _GridPanel(w, QStringLiteral("灯具模型")) {}
_PlantPanel::_PlantPanel(MainWindow& w) : _GridPanel(w, QStringLiteral("庭院绿植")) {}
_ArchPanel::_ArchPanel(MainWindow& w) : _AssetPage(w, QStringLiteral("建筑模型")) {}
_ModelPanel::_ModelPanel(MainWindow& w) : _AssetPage(w, QStringLiteral("家居模型")) {}
_TexturePanel::_TexturePanel(MainWindow& w) : _AssetPage(w, QStringLiteral("贴图")) {}

_UserPanel::_UserPanel(MainWindow& w) : _GridPanel(w, QString::fromUtf8(data::USER_CAT)) {
  btn_import = new QPushButton(QStringLiteral("导入模型…"), this);
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, btn_import);
  connect(btn_import, &QPushButton::clicked, this, [this] { _import(); });
}

void _UserPanel::_import() { win._import_model(); }

}  // namespace orvu::mainwin
