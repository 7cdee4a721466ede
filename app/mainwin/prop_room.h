#pragma once
// Texts of the room form's timber-floor section, from a planner layout and
// its counts (numbers read leniently: a missing or odd value counts as 0).

#include "base/value.h"

#include <QString>

namespace orvu::mainwin::prop {

// "3680 mm（净跨 3600 + 两端各 40 搁置）", or "2×2480 + 3×3680 mm（缺口处断开）"
// when the joist pieces have several lengths.
QString wf_joist_text(const Value& plan);
// "24 块 = 整张 18 + 现场切短 6（1220×2440）".
QString wf_deck_text(const Value& plan, const Value& counts);
// The summary note under the two rows.
QString wf_summary_text(const Value& plan, const Value& counts);

}  // namespace orvu::mainwin::prop
