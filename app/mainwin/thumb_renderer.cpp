/*
 * Refuses construction with an exception, while render_async draws nothing and calls a non-empty
 * on_done at once.
 */
#include "mainwin/thumb_renderer.h"

#include <stdexcept>

namespace orvu::mainwin {

ThumbRenderer::ThumbRenderer(int /*size*/) { throw std::runtime_error("GPU 3D 视图不可用"); }

void ThumbRenderer::render_async(const QString& /*path*/, const QString& /*out*/, std::function<void()> on_done) {
  if (on_done) on_done();
}

}  // namespace orvu::mainwin
