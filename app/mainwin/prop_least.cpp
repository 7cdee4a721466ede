// Stand-ins for the room and text-note forms: the object is looked up and
// titled; their rows come with the forms themselves.

#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "models/project.h"
#include "models/records.h"

namespace orvu::mainwin {

void _PropertyPanel::_form_room(const Sel& sel) {
  const auto rooms = project().rooms();
  if (sel.index < 0 || static_cast<std::size_t>(sel.index) >= rooms.vec().size()) {
    _form_none(project());
    return;
  }
  _title(QStringLiteral("房间"));
}

void _PropertyPanel::_form_text(const Sel& sel) {
  for (const auto& t : project().texts())
    if (t && t->uid == sel.uid) {
      _title(QStringLiteral("文字"));
      return;
    }
  _form_none(project());
}

}  // namespace orvu::mainwin
