// The fence-ring rows that end a foundation pad's form: one fence style,
// height and bay length put on the walls enclosing the pad, or taken off.

#include "data/fences.h"
#include "data/structure.h"
#include "data/tables_structure.h"
#include "mainwin/main_window.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/room.h"
#include "wallfence/wallfence.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace WF = orvu::wallfence;
using prop::qs;

// The counts are taken once, as the form is built: fenced decides whether the remove button is
// there, and total whether the closing hint gives figures or says that no ring can be made.
void _PropertyPanel::_form_pad_fence(const RoomPtr& room) {
  const auto [fenced, total] = WF::has_fence_ring(project(), *room);
  _note(QStringLiteral("<b>沿地基线生成一圈围墙</b>"), QStringLiteral("color:#555;"));

  auto* style = new QComboBox;
  for (const auto& key : D::FENCE_PARTS())
    style->addItem(qs(prop::text_of(get(D::structpart(key), "name"))), qs(key));
  // findData gives -1 when the default style is not in the list; the first style is then selected
  // instead of none.
  style->setCurrentIndex(std::max(0, style->findData(qs(WF::default_fence_key()))));
  style->setToolTip(QStringLiteral("这一圈围墙用哪一款（8 款精模）。生成后想换款式：再生成一次即可。"));
  _row(QStringLiteral("围墙款式"), style);

  auto* height =
      prop::spin(400, 6000, 100, QStringLiteral(" mm"), static_cast<int>(WF::DEFAULT_FENCE_RING_H));
  height->setToolTip(
      QStringLiteral("围墙高度：默认 2500mm（2.5 米）。生成后它就是那一圈墙的墙高，\n"
                     "想单独调某一段：选中那段墙改「墙高」即可。"));
  _row(QStringLiteral("围墙高度"), height);

  // Zero is the box's minimum, so Qt shows the special text in its place. The button still passes
  // 0 on, and _make_fence_ring takes it as the style's own bay length.
  auto* seg = prop::spin(0, static_cast<int>(D::FENCE_SEG_MAX), 100, QStringLiteral(" mm"), 0);
  seg->setSpecialValueText(QStringLiteral("款式自带"));
  seg->setToolTip(
      QStringLiteral("围墙**一段**的长度(mm)：0 = 用款式自带值（3 米，用户 09-18 定）。\n"
                     "每一面围合墙都按它一段一段拼：满段长一段、余量留在末段；\n"
                     "余量太短(不足 900mm)就少分一段、柱距均分。\n"
                     "生成后想单独调某一段：选中那段墙改「围墙段长」。"));
  _row(QStringLiteral("围墙段长"), seg);

  // The three boxes are read at the click, so the ring gets what they show then, not what they
  // held when the form was built.
  _full(_btn(QStringLiteral("沿地基线生成一圈围墙"), [this, room, style, height, seg] {
    _make_fence_ring(room, style->currentData().toString().toStdString(), height->value(), seg->value());
  }));
  if (fenced > 0)
    _full(_btn(QStringLiteral("拆除这一圈围墙（恢复成地基边界线）"),
               [this, room] { _clear_fence_ring(room); }));

  const QString ring = total > 0
                           ? QStringLiteral("这一圈共 %1 段墙，其中 %2 段已有围墙。").arg(total).arg(fenced)
                           : QStringLiteral("这块地基没有识别到围合墙（可能是共用墙/没有闭合）⇒ 无法生成。");
  auto* hint = _note(QStringLiteral("在地基线上**重合**放一圈围墙：直接给围合这块地基的那一圈墙挂上围墙\n"
                                    "款式（不新建墙、不改地基轮廓）⇒ 与地基线严格重合。\n") +
                     ring + QStringLiteral("\n生成后这一圈的墙就按围墙渲染（2D/3D 都变），地基台轮廓不变。"));
  // As plain text the line breaks survive and the asterisks show as typed.
  hint->setTextFormat(Qt::PlainText);
}

void _PropertyPanel::_make_fence_ring(const RoomPtr& room, const std::string& key, double height,
                                      double seg) {
  // _push comes before the walls are touched. A count of 0 ends the call early, with no
  // regeneration and no change notice.
  cv()._push();
  const int n = WF::apply_fence_ring(project(), *room, key, height, seg);
  if (n == 0) {
    cv()._status(QStringLiteral("这一圈墙已经都是该款围墙、高度/段长也一样，未做改动"));
    return;
  }
  cv()._regenerate();
  win._on_changed();
  // Only the message needs this figure; the walls were given seg itself, 0 included. A seg of 1800
  // reads as 1.80 m, while 0 reads as the style's own length.
  const double bay = seg > 0 ? seg : D::fence_seg_len(key);
  // The last three texts go in through one arg call, so a percent sign in a style name is not
  // taken for a placeholder.
  _status(QStringLiteral("已沿地基线生成一圈围墙：%1 段（%2，高 %3 m，一段 %4 m）—— 与地基线重合")
              .arg(n)
              .arg(qs(prop::text_of(get(D::structpart(key), "name"))), qs(num::fixed(height / 1000.0, 2)),
                   qs(num::fixed(bay / 1000.0, 2))));
}

// Keeps the order of _make_fence_ring: push, change the walls, stop if none changed, then
// regenerate and announce.
void _PropertyPanel::_clear_fence_ring(const RoomPtr& room) {
  cv()._push();
  const int n = WF::clear_fence_ring(project(), *room);
  if (n == 0) {
    cv()._status(QStringLiteral("这一圈本来就没有围墙"));
    return;
  }
  cv()._regenerate();
  win._on_changed();
  _status(QStringLiteral("已拆除这一圈的围墙（%1 段）").arg(n));
}

}  // namespace orvu::mainwin
