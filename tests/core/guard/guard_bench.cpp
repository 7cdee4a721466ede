// Speed of the library checks: the quick check and the canonical form on
// indexes of 100, 1,000 and 10,000 entries (the quick check runs on the GUI
// thread at start), and the file digest on 1, 64 and 1,024 MiB files.

#include "guard/guard.h"

#include "base/json_text.h"
#include "support/seal_keys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace G = orvu::guard;
using orvu::Value;

namespace {

Value index_of(int n) {
  Value idx = Value::object();
  for (int i = 0; i < n; ++i) {
    const std::string key = "gen_model_" + std::to_string(i);
    idx[key] = Value{{"file", key + ".glb"}, {"name", "模型" + std::to_string(i)}, {"cat", "柜类"},
                     {"w", 600 + i % 7}, {"d", 450.0}, {"h", 2000}};
  }
  return idx;
}

void BM_Canon(benchmark::State& state) {
  const Value idx = index_of(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(G::_canon(idx));
}
BENCHMARK(BM_Canon)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_QuickCheck(benchmark::State& state) {
  QTemporaryDir tmp;
  const std::string dir = tmp.path().toStdString();
  {
    QFile f(tmp.path() + "/index.json");
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray::fromStdString(orvu::json::dump(index_of(int(state.range(0))))));
  }
  const seal_keys::Trusted seal;
  G::sign_library(dir, seal.key);
  for (auto _ : state) {
    const auto r = G::quick_check(dir);
    if (!r.first) state.SkipWithError(r.second.c_str());
  }
}
BENCHMARK(BM_QuickCheck)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FileSha256(benchmark::State& state) {
  QTemporaryDir tmp;
  const QString path = tmp.path() + "/model.glb";
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QByteArray mib(1 << 20, 'm');
    for (int64_t i = 0; i < state.range(0); ++i) f.write(mib);
  }
  for (auto _ : state) benchmark::DoNotOptimize(G::file_sha256(path.toStdString()));
  state.SetBytesProcessed(state.iterations() * state.range(0) * (1 << 20));
}
BENCHMARK(BM_FileSha256)->Arg(1)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
