#pragma once
// Style thumbnails: the sample house under a roof style, drawn by the 3D view
// when one is installed (the roof library cannot reach it), else an
// isometric sketch of the roof surface. Cached for the life of the process.

#include <QImage>
#include <QPixmap>

#include <string>

namespace orvu::models {
class Project;
}

namespace orvu::roof {

// Renders `sample` (its roof record already set) at w x h; a null image when
// it cannot. Installed at start-up by the 3D view.
using ThumbRender = QImage (*)(models::Project& sample, int w, int h);
void set_thumb_render(ThumbRender fn);

// The sample house: four walls round a 12 x 9 m room.
models::Project& _thumb_project();

// The isometric sketch; a plain background for the empty style or no roof.
QPixmap _thumb_iso(const std::string& style, int w = 148, int h = 104);

// The cached thumbnail of `style` at w x h.
QPixmap _thumb(const std::string& style, double w = 148, double h = 104);

}  // namespace orvu::roof
