/*
 * Holds one replaceable measuring function behind a mutex.
 */
#include "data/mesh_hooks.h"

#include <mutex>

namespace orvu::data {

namespace {

std::mutex& hook_mutex() {
  static std::mutex m;
  return m;
}

MeasureFn& hook() {
  static MeasureFn fn;
  return fn;
}

}  // namespace

void set_measure_hook(MeasureFn fn) {
  std::lock_guard lock(hook_mutex());
  hook() = std::move(fn);
}

std::optional<MeshSize> measure(const std::string& path) {
  MeasureFn fn;
  {
    std::lock_guard lock(hook_mutex());
    // Copied under the lock and called outside it, so a slow measure does not block
    // set_measure_hook.
    fn = hook();
  }
  if (!fn) return std::nullopt;
  return fn(path);
}

}  // namespace orvu::data
