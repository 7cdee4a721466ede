#pragma once
// The decoration style panel of the left column (least: the asset page's
// counters only).

#include "mainwin/asset_pages.h"

namespace orvu::mainwin {

class _StylePanel : public _AssetPage {
  Q_OBJECT
 public:
  static constexpr int CHIP_H = 58;
  explicit _StylePanel(MainWindow& win);
};

}  // namespace orvu::mainwin
