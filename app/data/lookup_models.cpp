#include "data/lookup_models.h"

#include "data/model_library.h"
#include "data/tables_structure.h"

namespace orvu::data::detail {

RecordPtr model_record(std::string_view key) { return ::orvu::data::model_record(key); }

bool model_known(std::string_view key) { return is_model(key); }

RecordPtr catalogue_record(std::string_view key) {
  load_builtin_models();
  if (RecordPtr rec = ::orvu::data::model_record(key)) return rec;
  auto it = STRUCTPARTS().find(key);
  if (it != STRUCTPARTS().end()) return borrow(*it);
  return RecordPtr();
}

Listing library_by_cat(const std::string& cat) {
  Listing out;
  for (auto& [key, rec] : models()) {
    if (get(*rec, "cat") == cat && !truthy(get(*rec, "user"))) out.emplace_back(key, rec);
  }
  return out;
}

const Value& record_or_null(const RecordPtr& p) {
  static const Value none;
  return p ? *p : none;
}

}  // namespace orvu::data::detail
