/*
 * Tells garden plants from other models by loading the library, then comparing the registered
 * record's category with PLANT_CAT.
 */
#include "data/plants.h"

#include "base/text_form.h"
#include "data/lookup_models.h"
#include "data/model_library.h"
#include "data/tables_structure.h"

namespace orvu::data {

bool is_plant(std::string_view key) {
  load_builtin_models();
  return text_form(get(detail::record_or_null(detail::model_record(key)), "cat")) == PLANT_CAT;
}

}  // namespace orvu::data
