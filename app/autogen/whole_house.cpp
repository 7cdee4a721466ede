#include "autogen/whole_house.h"

#include "autogen/rule_base.h"
#include "data/styles.h"
#include "models/project.h"

namespace orvu::autogen {

Value plan_for(const models::Project&, const std::string& level, const PlanOptions& opt) {
  const std::string lv = LEVELS().contains(level) ? level : std::string("standard");
  Value plan = Value::object();
  plan["level"] = lv;
  plan["name"] = get(level_record(lv), "name");
  plan["style"] = resolve_style(lv, opt.style.value_or(""));
  plan["skip_furniture"] = opt.skip_furniture;
  plan["skip_appliance"] = opt.skip_appliance;
  return plan;
}

namespace {


}  // namespace

std::string plan_summary(const Value& plan) {
  const std::string style_name = text_of(get(data::style_of(text_of(get(plan, "style"))), "name"));
  return "档次：" + text_of(get(plan, "name")) + "\n风格：" + style_name;
}

void apply_plan(models::Project&, const Value&, bool) {}

Value plan_stats(const Value&) {
  return Value{{"rooms", 0},    {"furniture", 0}, {"lamps", 0},  {"elec", 0},
               {"features", 0}, {"doors", 0},     {"windows", 0}, {"skipped", Value::array()}};
}

std::pair<int, int> room_item_stats(const models::Project&, const models::Room&) { return {0, 0}; }

std::pair<int, int> relayout_room(models::Project&, const std::string&, const std::optional<std::string>&,
                                  const std::optional<std::string>&, bool) {
  return {0, 0};
}

}  // namespace orvu::autogen
