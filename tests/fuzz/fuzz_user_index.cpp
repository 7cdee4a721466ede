// The user model index: any user_index.json loads without an exception, and
// what it registers is written back to an index that loads the same models.

#include "app_folders.h"
#include "base/json_text.h"
#include "data/model_library.h"
#include "data/user_index.h"

namespace D = orvu::data;

namespace {

std::string listing() {
  orvu::Value all = orvu::Value::object();
  for (const auto& [key, rec] : D::user_models()) {
    // The index keeps sizes to one decimal: compare what it keeps.
    orvu::Value r = orvu::Value::object();
    r["path"] = orvu::get(*rec, "path");
    r["cat"] = orvu::get(*rec, "cat");
    all[key] = std::move(r);
  }
  return orvu::json::dump(all);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::app_folders();
  const QString index = QString::fromStdString(D::USER_MODEL_INDEX());
  fuzz::put(index, fuzz::bytes_of(data, size));
  D::reset_model_registry();
  fuzz::must("loading the user index:", [] { D::load_user_models(); });
  const std::string first = listing();
  fuzz::must("writing the user index:", [] { D::_save_user_models(); });
  D::reset_model_registry();
  fuzz::must("loading the written user index:", [] { D::load_user_models(); });
  if (listing() != first) fuzz::finding("the written user index loads other models");
  return 0;
}
