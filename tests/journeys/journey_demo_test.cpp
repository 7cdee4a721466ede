// The demo flat as a new user first sees it: every item it names is drawn as a
// baked model of its use, in plan and in 3D, while the plan keeps the keys it
// was made with.

#include "autogen/stand_ins.h"
#include "base/files.h"
#include "data/furniture.h"
#include "data/model_library.h"
#include "models/project.h"
#include "models/records.h"
#include "sample/demo.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orvu::journeys {
namespace {

namespace D = orvu::data;
namespace M = orvu::models;

// Keys of demo items that would be drawn as an unknown box: no model file of
// the built-in library behind their record.
std::set<std::string> placeholders(M::Project& demo) {
  std::set<std::string> out;
  for (const auto& f : demo.furnitures()) {
    const D::RecordPtr rec = D::furniture(f->key);
    const std::string path = text_of(get(*rec, "path"));
    const bool file = !path.empty() && (QFileInfo(QString::fromStdString(path)).isFile() ||
                                        QFileInfo(QString::fromStdString(D::BUILTIN_MODEL_DIR() + "/" + path)).isFile());
    if (rec.get() == &D::_FURN_DEFAULT() || text_of(get(*rec, "kind")) != "model" || !file) out.insert(f->key);
  }
  return out;
}

TEST(DemoJourney, EveryItemDrawsAsABakedModelOfItsUse) {
  D::load_builtin_models();
  M::Project demo = sample::make_demo();
  ASSERT_EQ(demo.furnitures().size(), 20u);
  std::vector<std::string> keys;
  for (const auto& f : demo.furnitures()) keys.push_back(f->key);

  D::set_stand_in(nullptr);
  EXPECT_FALSE(placeholders(demo).empty());  // the library holds few of the demo's own models

  autogen::install_stand_ins();
  EXPECT_EQ(placeholders(demo), std::set<std::string>{});
  // A stand-in is a model of the same use: the sofa a sofa, the bed a bed.
  for (const auto& [key, word] : {std::pair{"lib_sofa_03", "沙发"}, {"lib_ai_bed", "床"},
                                  {"lib_wau50ygfvt", "马桶"}, {"lib_classicnightstand_01", "床头柜"}})
    EXPECT_NE(text_of(get(*D::furniture(key), "name")).find(word), std::string::npos) << key;
  // The plan itself keeps the keys it was made with.
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(demo.furnitures()[i]->key, keys[i]);
  D::set_stand_in(nullptr);
}

}  // namespace
}  // namespace orvu::journeys
