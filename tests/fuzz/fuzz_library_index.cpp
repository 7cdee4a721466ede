// The built-in library index: any index.json loads without an exception, and
// every model it registers stays inside the library folder.

#include "app_folders.h"
#include "base/value.h"
#include "data/model_library.h"

#include <QFileInfo>

namespace D = orvu::data;

// Writes the input as the library's index, empties the registry so that no model of an earlier
// input remains, and loads it. Then the path of each built-in model is resolved and compared with
// the resolved library folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::app_folders();
  const QString library = QString::fromStdString(D::BUILTIN_MODEL_DIR());
  fuzz::put(library + QStringLiteral("/index.json"), fuzz::bytes_of(data, size));
  D::reset_model_registry();
  fuzz::must("loading the library index:", [] { D::load_builtin_models(); });
  // The closing slash keeps a sibling folder such as "models2" from matching as a prefix.
  const QString root = QFileInfo(library).canonicalFilePath() + u'/';
  for (const auto& [key, rec] : D::models()) {
    if (!orvu::truthy(orvu::get(*rec, "builtin"))) continue;
    const orvu::Value& p = orvu::get(*rec, "path");
    if (!p.is_string()) fuzz::finding("library model without a path:", key.c_str());
    const QString real = QFileInfo(QString::fromStdString(p.get<std::string>())).canonicalFilePath();
    if (!real.startsWith(root)) fuzz::finding("library model outside the library folder:", key.c_str());
  }
  return 0;
}
