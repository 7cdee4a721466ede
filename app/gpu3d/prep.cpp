/*
 * Does the slow conversion work ahead of its use, at run time for a scene and beforehand for the
 * layer baked into the model folder. _prepare_models fills the maps of the conversion cache on
 * several threads, so the row step finds its answers there. bake_conversions and bake_light_probe
 * write the layer, and _baked_qml and _baked_probe read it back. Each baked result has a digest of
 * its source beside it, and the readers refuse a result whose digest no longer matches. Both
 * multi-threaded jobs go through run_bounded.
 */
#include "gpu3d/prep.h"

#include "base/files.h"
#include "data/model_library.h"
#include "gpu3d/convert.h"
#include "gpu3d/gpu_cache.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace orvu::gpu3d {

namespace fs = std::filesystem;

namespace {

// Guards the override, which worker threads read through _baked_qml. Empty means the built-in
// folder.
std::mutex g_layer_mu;
std::string g_layer_override;

// Runs `fn(i)` for i in [0, n) on up to `threads` threads that take over the
// caller's cancel flag; no new item starts once it is set. `done(k)` runs on
// the calling thread after each finished item, k counting them.
template <class F, class D>
void run_bounded(int n, int threads, F&& fn, D&& done) {
  // Read here, on the calling thread, because the flag is registered per thread; each worker then
  // registers it for itself so that conversions it runs can be stopped.
  const std::atomic<bool>* cancel = thread_cancel();
  std::atomic<int> next{0};
  std::mutex mu;
  std::condition_variable cv;
  // Set before a thread starts, so the wait below cannot see zero too early. With n at 0 one
  // thread starts and ends at once.
  int finished = 0, running = std::clamp(threads, 1, std::max(1, n));
  const auto loop = [&] {
    set_thread_cancel(cancel);
    for (int i; (i = next++) < n;) {
      if (cancel && cancel->load()) break;
      // fn has to catch its own exceptions: one that leaves a std::thread ends the process.
      fn(i);
      std::lock_guard lk(mu);
      ++finished;
      cv.notify_all();
    }
    std::lock_guard lk(mu);
    --running;
    cv.notify_all();
  };
  std::vector<std::thread> pool;
  pool.reserve(std::size_t(running));
  for (int t = running; t > 0; --t) pool.emplace_back(loop);
  int told = 0;
  for (std::unique_lock lk(mu);;) {
    cv.wait(lk, [&] { return finished > told || running == 0; });
    // Reports go out one by one even if several items finished between two wake-ups, so k has no
    // gaps. The lock is dropped around done so that workers are not held up by it.
    while (told < finished) {
      ++told;
      lk.unlock();
      done(told);
      lk.lock();
    }
    // Checked under the same lock after all reports are out; a worker counts its items before it
    // leaves, so the last one is not lost.
    if (running == 0) break;
  }
  // The workers use mu, cv and the counters on this stack frame and must have ended before it
  // goes.
  for (auto& t : pool) t.join();
}

}  // namespace

std::string baked_layer_dir() {
  {
    std::lock_guard lk(g_layer_mu);
    if (!g_layer_override.empty()) return g_layer_override;
  }
  return (fs::path(orvu::data::BUILTIN_MODEL_DIR()) / BAKED_LAYER).string();
}

void set_baked_layer_dir(const std::string& dir) {
  std::lock_guard lk(g_layer_mu);
  g_layer_override = dir;
}

// Reads the file through the hash without loading it whole. An empty string means it could not be
// read.
std::string file_sha1(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Sha1);
  if (!h.addData(&f)) return {};
  return h.result().toHex().toStdString();
}

std::optional<std::string> _baked_qml(const std::string& path) {
  const fs::path out = fs::path(baked_layer_dir()) / _qt_tag(path);
  std::error_code ec;
  if (!fs::is_directory(out, ec)) return std::nullopt;
  const auto qml = _qml_in(out.string(), path);
  if (!qml) return std::nullopt;
  // Keyed by path like every other conversion; the content check keeps a
  // model changed since the bake from showing its old shape.
  std::string made_from;
  try {
    made_from = files::read_file(QString::fromStdString((out / BAKED_SOURCE).string()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // The test for empty matters: an unreadable model also has an empty digest, and two empty texts
  // would otherwise match.
  if (made_from.empty() || made_from != file_sha1(path)) return std::nullopt;
  return qml;
}

int prep_threads() {
  const int cores = int(std::thread::hardware_concurrency());
  // Half the cores, from 1 to 4: 6 cores give 3 and 16 give 4. An unknown count is reported as 0
  // and gives 1.
  return std::clamp(cores / 2, 1, 4);
}

int _prepare_models(const SceneJob& job, const ProgressFn& progress, int threads) {
  // Each file once, with the emissive variants its placements ask for.
  std::vector<std::pair<std::string, std::set<bool>>> todo;
  {
    std::map<std::string, std::size_t> at;
    const auto want = [&](const std::string& path, bool gate) {
      if (path.empty() || _model_ready(path, gate)) return;
      auto [it, fresh] = at.try_emplace(path, todo.size());
      if (fresh) todo.push_back({path, {}});
      todo[it->second].second.insert(gate);
    };
    for (const ModelRow& m : job.models) want(m.path, m.lamp);
    for (const ExtraRow& x : job.extras) want(x.path, false);
  }
  const int n = int(todo.size());
  if (n == 0) return 0;
  if (progress) progress(PrepStep::models, 0, n);
  run_bounded(
      n, threads > 0 ? threads : prep_threads(),
      [&](int i) {
        const auto& [path, gates] = todo[std::size_t(i)];
        try {
          // The conversion comes first, since _model_file_qml would otherwise run it under its
          // single maker lock.
          _model_qml_cached(path);
          _model_native(path);
          for (const bool g : gates) _model_file_qml(path, g);
        } catch (const std::exception& e) {
          // The row step meets the same file again and reports it there.
          std::cerr << "3D: 模型准备失败：" << path << "：" << e.what() << std::endl;
        }
      },
      [&](int k) {
        if (progress) progress(PrepStep::models, k, n);
      });
  // The number of files taken up, not of successes; it is the same after a failure or a cancel.
  return n;
}

namespace {

const std::string& probe_digest() {
  // Made once, from the map at its default size. A change to the map's code changes the digest and
  // makes an older baked probe stale.
  static const std::string d = sha1_hex(_envmap_bytes());
  return d;
}

bool probe_current(const fs::path& dir) {
  std::error_code ec;
  const auto size = fs::file_size(dir / BAKED_PROBE, ec);
  if (ec || size == 0) return false;  // the converter leaves an empty file when it fails
  try {
    return files::read_file(QString::fromStdString((dir / BAKED_PROBE_SOURCE).string())) == probe_digest();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool bake_light_probe(const std::string& layer_dir) {
  const fs::path layer(layer_dir);
  if (probe_current(layer)) return true;
  const fs::path stage = layer / ".stage-probe";
  std::error_code ec;
  fs::remove_all(stage, ec);
  bool ok = false;
  try {
    fs::create_directories(stage);
    const fs::path hdr = stage / "envmap.hdr";
    files::write_file(QString::fromStdString(hdr.string()), _envmap_bytes());
    const auto size = _run_balsam(hdr.string(), stage.string()) ? fs::file_size(stage / BAKED_PROBE, ec) : 0;
    if (!ec && size > 0) {
      // The digest is written after the probe is in place. If the run stops between the two, a
      // stale or absent digest makes the next bake start again.
      fs::rename(stage / BAKED_PROBE, layer / BAKED_PROBE);
      files::write_file(QString::fromStdString((layer / BAKED_PROBE_SOURCE).string()), probe_digest());
      ok = true;
    }
  } catch (const std::exception& e) {
    std::cerr << "光照贴图预处理失败：" << e.what() << std::endl;
  }
  fs::remove_all(stage, ec);
  return ok;
}

std::optional<std::string> _baked_probe() {
  const fs::path layer(baked_layer_dir());
  if (!probe_current(layer)) return std::nullopt;
  return (layer / BAKED_PROBE).string();
}

BakeConvReport bake_conversions(const std::string& model_dir, const std::vector<std::string>& models, int threads) {
  const fs::path layer = fs::path(model_dir) / BAKED_LAYER;
  fs::create_directories(layer);
  BakeConvReport report;
  std::mutex mu;
  std::set<std::string> tags;
  for (const auto& m : models) tags.insert(_qt_tag(m));
  run_bounded(int(models.size()), threads > 0 ? threads : prep_threads(), [&](int i) {
    const std::string& path = models[std::size_t(i)];
    const std::string tag = _qt_tag(path);
    const std::string digest = file_sha1(path);
    const fs::path out = layer / tag;
    bool ok = false, kept = false;
    if (!digest.empty()) {
      std::string made_from;
      try {
        made_from = files::read_file(QString::fromStdString((out / BAKED_SOURCE).string()));
      } catch (const std::exception&) {
      }
      // An unchanged source with a complete conversion is left alone, so a repeated bake converts
      // just what is new or changed.
      kept = made_from == digest && _qml_in(out.string(), path);
      ok = kept;
    }
    if (!ok && !digest.empty()) {
      // Converted aside, then moved in whole: the layer never holds half a conversion.
      const fs::path stage = layer / (".stage-" + tag);
      std::error_code ec;
      fs::remove_all(stage, ec);
      try {
        if (_balsam(path, stage.string())) {
          // Digest and marker go in before the move, because _qml_in needs the marker and the
          // folder has to be complete when it appears under its final name.
          files::write_file(QString::fromStdString((stage / BAKED_SOURCE).string()), digest);
          files::write_file(QString::fromStdString((stage / ".done").string()), "ok");
          if (_qml_in(stage.string(), path)) {
            // A folder cannot be renamed onto one that has content, so the old conversion goes
            // first.
            fs::remove_all(out);
            fs::rename(stage, out);
            ok = true;
          }
        }
      } catch (const std::exception& e) {
        std::cerr << "预转换失败：" << path << "：" << e.what() << std::endl;
      }
      fs::remove_all(stage, ec);
    }
    // The report is shared by the workers. After a cancel, models that were not started appear in
    // none of its counts.
    std::lock_guard lk(mu);
    if (!ok) report.failed.push_back(path);
    else if (kept) ++report.kept;
    else ++report.converted;
  }, [](int) {});
  // Workers finish in no fixed order; sorting makes the list the same from run to run.
  std::sort(report.failed.begin(), report.failed.end());
  // Collected first and removed afterwards, so the folder does not change while it is being
  // listed. Folders of models no longer given go, as do leftover stage folders, whose leading dot
  // keeps them out of the count. A failed model's older folder stays, since its tag is still
  // known.
  std::vector<fs::path> gone;
  for (const auto& e : fs::directory_iterator(layer))
    if (e.is_directory() && !tags.count(e.path().filename().string())) gone.push_back(e.path());
  for (const auto& g : gone) {
    std::error_code ec;
    fs::remove_all(g, ec);
    if (!ec && !g.filename().string().starts_with(".")) ++report.removed;
  }
  return report;
}

}  // namespace orvu::gpu3d
