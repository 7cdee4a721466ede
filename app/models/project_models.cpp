// Imported 3D models named by a project's items: make sure the model library
// knows each of them with the category its item needs.

#include "models/project.h"

#include "data/lamps.h"
#include "data/model_library.h"
#include "data/tables_structure.h"
#include "data/user_index.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace orvu::models {

namespace D = orvu::data;

namespace {

// A project file is outside input: only an absolute path to a regular local
// model file is ever handed to the model library. `why` says what is wrong.
bool usable_path(const std::string& path, std::string& why) {
  if (!std::filesystem::path(path).is_absolute()) {
    why = "模型文件路径不是绝对路径：" + path;
    return false;
  }
  return D::_usable_model_file(path, &why);
}

}  // namespace

Project::ModelRegistration Project::register_models() const {
  ModelRegistration out;
  auto fail = [&](const std::string& text) {
    // Items sharing a model, or an index that cannot be written, fail alike: say it once.
    if (std::find(out.failures.begin(), out.failures.end(), text) == out.failures.end())
      out.failures.push_back(text);
  };
  for (const auto& f : iter_furnitures()) {
    if (f->model.empty()) continue;
    // One item's failure skips that item only.
    try {
      std::string why;
      if (!usable_path(f->model, why)) {
        fail("无法登记模型：" + why);
        continue;
      }
      const D::RecordPtr entry = D::model_record(D::model_key(f->model));
      const Value& at = f->attrs;
      std::string need;
      if (!f->mount.empty()) {
        need = D::LAMP_CAT;
      } else if (truthy(get(at, "gate_wall"))) {
        need = D::GATE_CAT;
      } else if (truthy(get(at, "hole"))) {
        need = D::PLANT_CAT;
      }
      if (need.empty()) {
        if (!entry) {
          D::register_model(f->model);
          ++out.count;
        }
        continue;
      }
      if (entry && get(*entry, "cat") == Value(need) && (need != D::LAMP_CAT || truthy(get(*entry, "lamp"))))
        continue;
      if (need == D::LAMP_CAT) {
        Value hang, z;
        if (f->z) (f->mount == "ceil" ? hang : z) = f->z->to_value();
        const Value& sub = get(D::LAMP_MOUNT_SUB(), f->mount);
        const std::string kind = sub.is_string() ? sub.get<std::string>() : std::string("吊灯");
        D::register_model(f->model, D::LAMP_CAT, D::make_lamp_meta(kind, "#FFE7BE", 0.55, hang, z));
      } else {
        D::register_model(f->model, need);
      }
      ++out.count;
    } catch (const D::IndexWriteError& e) {
      // The model is known for this session; only its index entry is missing.
      ++out.count;
      fail(e.what());
    } catch (const std::exception& e) {
      fail("无法登记模型文件 " + f->model + "：" + e.what());
    } catch (...) {
      fail("无法登记模型文件 " + f->model + "：未知错误");
    }
  }
  return out;
}

}  // namespace orvu::models
