#include "mainwin/style_panel.h"

namespace orvu::mainwin {

_StylePanel::_StylePanel(MainWindow& w) : _AssetPage(w, QStringLiteral("风格方案")) {}

}  // namespace orvu::mainwin
