#include "roof/roof_service.h"

#include "base/errors.h"
#include "models/project.h"

namespace orvu::roof {

namespace {
constexpr char NOT_READY[] = "屋顶引擎未就绪";
}

void set_param(models::Project& project, const Value& kw) {
  Value d = project.roof.is_object() ? project.roof : Value::object();
  if (kw.is_object())
    for (const auto& [k, v] : kw.items()) d[k] = v;
  project.roof = std::move(d);
}

Value params(const models::Project& project) {
  return project.roof.is_object() ? project.roof : Value::object();
}

std::string report(models::Project& /*project*/) { throw ValueError(NOT_READY); }

std::pair<int, std::string> build(models::Project& /*project*/) { return {0, NOT_READY}; }

}  // namespace orvu::roof
