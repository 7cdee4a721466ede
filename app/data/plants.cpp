#include "data/plants.h"

#include "data/lookup_models.h"
#include "data/model_library.h"
#include "data/tables_structure.h"

namespace orvu::data {

bool is_plant(std::string_view key) {
  load_builtin_models();
  return detail::text_of(get(detail::record_or_null(detail::model_record(key)), "cat")) == PLANT_CAT;
}

}  // namespace orvu::data
