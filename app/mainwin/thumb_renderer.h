#pragma once
// The off-screen model-thumbnail renderer of the GPU 3D view. Least version
// until the GPU view lands: creating one fails.

#include <QString>

#include <functional>

namespace orvu::mainwin {

class ThumbRenderer {
 public:
  // Throws std::runtime_error: the GPU 3D facilities are not available.
  explicit ThumbRenderer(int size);
  // Renders `path` into the PNG `out`; `on_done` runs when the queue is empty.
  void render_async(const QString& path, const QString& out, std::function<void()> on_done);
};

}  // namespace orvu::mainwin
