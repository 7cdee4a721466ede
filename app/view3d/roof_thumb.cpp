/*
 * Draws a sample project through a View3D that is never shown and registers that function as the
 * roof thumbnails' renderer; the scene is built before the zoom is set, because the zoom depends
 * on the built extent.
 */
#include "view3d/roof_thumb.h"

#include "render/sheet.h"
#include "roof/thumbs.h"
#include "view3d/view3d.h"

#include <QImage>

#include <algorithm>
#include <memory>

namespace orvu::view3d {

QImage render_roof_thumb(models::Project& sample, int w, int h) {
  // Owned here and gone with its timer once grabbed.
  auto view = std::make_unique<View3D>(sample);
  view->resize(w, h);
  view->show_ceil = false;
  view->show_roof = true;
  view->show_hint = false;
  view->_dirty() = true;
  view->_build();
  // Cleared so that the paint triggered by grab does not build again.
  view->_dirty() = false;
  view->yaw = 46.0;
  view->pitch = 34.0;
  view->pan_x = view->pan_y = 0.0;
  const double E = view->_ex();
  // Larger houses get a smaller zoom: E 4000 gives 12600 / 20000 = 0.63, while E 200 gives 2.07,
  // cut to 1.2.
  view->zoom = std::max(0.3, std::min(1.2, (2.5 * E + 2600.0) / std::max(1500.0, 5.0 * E)));
  const render::CopyrightOverride blank{};
  return view->grab().toImage();
}

void install_roof_thumb() { roof::set_thumb_render(&render_roof_thumb); }

}  // namespace orvu::view3d
