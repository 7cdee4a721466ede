#pragma once
// The roof style thumbnails' 3D route: the sample house rendered by a hidden
// software 3D view.

class QImage;

namespace orvu::models {
class Project;
}

namespace orvu::view3d {

// The sample seen from the south-east at w x h (the view's minimum size
// still applies); the copyright line is left out.
QImage render_roof_thumb(models::Project& sample, int w, int h);

// Makes the roof thumbnails use render_roof_thumb.
void install_roof_thumb();

}  // namespace orvu::view3d
