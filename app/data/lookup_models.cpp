/*
 * Forwards the lookups' questions to the model library and the furniture catalogue.
 */
#include "data/lookup_models.h"

#include "data/categories.h"
#include "data/furniture.h"
#include "data/model_library.h"

namespace orvu::data::detail {

// The qualified name is needed: a plain model_record would find this very function and recurse
// without end.
RecordPtr model_record(std::string_view key) { return ::orvu::data::model_record(key); }

bool model_known(std::string_view key) { return is_model(key); }

RecordPtr catalogue_record(std::string_view key) { return furniture(key); }

Listing library_by_cat(const std::string& cat) { return models_by_cat(cat); }

const Value& record_or_null(const RecordPtr& p) {
  static const Value none;
  return p ? *p : none;
}

}  // namespace orvu::data::detail
