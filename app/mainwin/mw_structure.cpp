// Structure commands: ring beams, pillars, infill walls and clearing, each one
// undo step; and the slab, timber-floor and roof commands of the same menu.

#include "base/num.h"
#include "data/structure.h"
#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "mainwin/roof_dialog.h"
#include "models/project.h"
#include "prompts/prompts.h"
#include "roof/roof_service.h"
#include "slab/slab_report.h"
#include "woodfloor/woodfloor.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <functional>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace RFF = orvu::roof;
namespace SL = orvu::slab;
namespace WLF = orvu::woodfloor;

namespace {

QString lines(std::initializer_list<const char*> ls) {
  QStringList out;
  for (const char* l : ls) out << QString::fromUtf8(l);
  return out.join(u'\n');
}

// Whole millimetres for a message: the fraction dropped, or rounded; 0 for what is no finite number.
long long mm_trunc(double v) { return std::isfinite(v) && std::fabs(v) < 1e15 ? static_cast<long long>(v) : 0; }
long long mm_round(double v) { return std::isfinite(v) && std::fabs(v) < 1e15 ? num::round_int(v) : 0; }

}  // namespace

QMenu* MainWindow::_build_struct_menu() {
  auto* m = new QMenu(QStringLiteral("结构"), this);
  m->setProperty("iconKey", "struct");
  auto add = [&](const char* text, std::function<void()> fn, const QString& tip = {}) {
    QAction* a = m->addAction(QString::fromUtf8(text));
    connect(a, &QAction::triggered, this, [fn = std::move(fn)] { fn(); });
    if (!tip.isEmpty()) a->setToolTip(tip);
  };
  m->setToolTipsVisible(true);
  add("① 地圈梁 · 下沉式（顶面与地基平）", [this] { _gen_ring("ground", "sunk"); },
      QStringLiteral("基础圈梁（240×300）：**梁顶与地基上表面相平** —— 埋在地面以下，像基础圈梁那样（不露出地面）；"
                     "沿墙一圈通长 ⇒ 转角处连成闭合圈"));
  add("① 地圈梁 · 明做式（坐在基础上）", [this] { _gen_ring("ground", "up"); },
      QStringLiteral("基础圈梁（240×300）：**梁底坐在地基上表面** —— 梁身露出地面，做勒脚 / 台明；同样沿墙一圈通长"));
  add("② 立柱（墙接头处）", [this] { _gen_pillars(); },
      QStringLiteral("框架柱 / 构造柱：外墙四角 + 横纵墙交接处（= 墙的接头处）；柱高跟随层高，通长到上层楼面"));
  add("③ 柱间填墙（二次结构）", [this] { _gen_walls_between(); },
      QStringLiteral("相邻柱之间还没有墙的，补一道填充墙 —— “柱与柱之间才是墙”"));
  add("④ 层间圈梁（柱顶 / 楼板处）", [this] { _gen_top_ring(); },
      QStringLiteral("与柱整浇的框架梁 / 圈梁：梁顶齐上层楼面，梁高按跨高比"));
  m->addSeparator();
  add("楼板做法：现浇板 / 预制板（切换）", [this] { _toggle_slab_kind(); },
      lines({"**预制板**按现行标准规格排板：板宽 500 / 600、板长按 300mm 模数",
             "（1800~4200）、板缝 10mm 灌缝 ⇒ 平面上画出板缝与现浇补板带，",
             "并可按规格统计块数用于报料；**现浇板**按面积 × 板厚算混凝土量。"}));
  add("楼板排板与用料统计…", [this] { _slab_report(); });
  add("木楼用料统计（方木/圆木搁栅）…", [this] { _woodfloor_report(); },
      lines({"**木楼** = 用条形方木或圆木做横向搁栅、上面铺木板：",
             "左栏「建筑模型 → 木楼」选款摆放（名称即 跨度×楼面宽）；",
             "这里按图上摆好的木楼汇总 **搁栅根数/下料长 · 剪刀撑根数 · 面板张数 · 木材体积**。"}));
  m->addSeparator();
  add("屋顶（选样式 · 自动计算 · 建造）…", [this] { _roof_settings(); },
      lines({"**按画好的户型自动生成房顶**：选预设款式（现代 / 中式 / 欧式 / 日式），",
             "程序按现行规范自动算坡度、出挑、天沟与檩椽屋架，并生成屋面与山墙。",
             "屋顶是**方案级**参数 + 实时几何 ⇒ 改墙、改参数它立刻跟着变。"}));
  add("屋顶用料统计与规范核对…", [this] { _roof_report(); },
      lines({"屋面（斜/投影）面积 · 屋脊与天沟长度 · 瓦与混凝土 · 檩条/椽条/屋架，",
             "并逐条列出**规范符合性**（坡度下限、固定加强、施工防滑、雪荷载、",
             "天沟构造、女儿墙与泛水…都注明条文出处）"}));
  m->addSeparator();
  add("清除本层圈梁", [this] { _clear_rings(); });
  m->addSeparator();
  QAction* note = m->addAction(QStringLiteral("梁搭在柱上，不必在墙中间"));
  note->setEnabled(false);
  menu_struct = m;
  return m;
}

// Undo snapshot, the project operation, regeneration and refresh, then the message.
void MainWindow::_struct_edit(const std::function<QString()>& op, int ms) {
  _canvas->_push();
  const QString msg = op();
  _canvas->_regenerate();
  _on_changed();
  statusBar()->showMessage(msg, ms);
}

void MainWindow::_gen_ring(std::string_view level, std::string_view mode) {
  const auto straight = project.ring_walls().size();
  if (straight == 0) {
    statusBar()->showMessage(QStringLiteral("先画墙 —— 圈梁是沿墙一圈生成的"), 5000);
    return;
  }
  _struct_edit(
      [&] {
        const int n = project.gen_ring_beam(level, mode);
        const QString what = level == "top"  ? QStringLiteral("层间圈梁（梁顶齐上层楼面）")
                             : mode == "up" ? QStringLiteral("地圈梁·明做式（梁底坐地基上表面、梁身露出地面）")
                                            : QStringLiteral("地圈梁·下沉式（梁顶与地基上表面相平、埋在地面以下）");
        const QString arcs =
            project.walls().size() == straight ? QString() : QStringLiteral("（弧墙没参与，需单独处理）");
        return QStringLiteral("已生成 %1 根%2：沿墙一圈通长 ⇒ 转角处连成闭合圈%3").arg(n).arg(what, arcs);
      },
      8000);
}

void MainWindow::_gen_ground_ring() { _gen_ring("ground", "sunk"); }
void MainWindow::_gen_top_ring() { _gen_ring("top"); }

void MainWindow::_gen_pillars() {
  if (project.walls().empty()) {
    statusBar()->showMessage(QStringLiteral("先画墙 —— 柱位取墙的接头处（四角 + 交接处）"), 5000);
    return;
  }
  _struct_edit(
      [&] {
        const int n = project.gen_pillars();
        return n > 0 ? QStringLiteral("已生成 %1 根柱（墙接头处）；柱高跟随层高、通长到上层楼面 —— "
                                      "梁可以搭在这些柱上（梁属性面板「横跨房间」）")
                           .arg(n)
                     : QStringLiteral("各接头处都已经有柱了（没有新增）");
      },
      8000);
}

void MainWindow::_gen_walls_between() {
  const auto& furn = project.furnitures();
  const auto pillars = std::count_if(furn.begin(), furn.end(), [](const auto& f) { return f && D::is_pillar(f->key); });
  if (pillars < 2) {
    statusBar()->showMessage(QStringLiteral("先立柱 —— 柱间填墙是在柱与柱之间补墙"), 5000);
    return;
  }
  _struct_edit(
      [&] {
        const int n = project.gen_walls_between_pillars();
        return n > 0 ? QStringLiteral("已补 %1 面填充墙（柱与柱之间）；墙端落在柱心上").arg(n)
                     : QStringLiteral("柱与柱之间都已经有墙了（没有补）");
      },
      7000);
}

void MainWindow::_clear_rings() {
  _struct_edit(
      [&] {
        auto& furn = project.furnitures();
        const auto before = furn.size();
        std::erase_if(furn, [](const auto& f) { return f && truthy(get(f->attrs, "ring")); });
        const auto n = static_cast<long long>(before - furn.size());
        return n > 0 ? QStringLiteral("已清除本层圈梁 %1 根").arg(n) : QStringLiteral("本层没有圈梁");
      },
      5000);
}

// ---- slab, timber-floor and roof commands

void MainWindow::_toggle_slab_kind() {
  project.slab_kind = project.slab_kind == "precast" ? "cast" : "precast";
  _canvas->update();
  _set_dirty(true);
  const QString msg =
      project.slab_kind == "precast"
          ? QStringLiteral("楼板做法：预制板 —— 平面图按 %1mm 板宽、%2mm 板缝画排板缝；「楼板排板与用料统计…」可按规格报块数")
                .arg(mm_trunc(project.slab_board_w))
                .arg(mm_round(project.slab_gap))
          : QStringLiteral("楼板做法：现浇板 —— 用料按面积 × 板厚算混凝土量（不画板缝）");
  statusBar()->showMessage(msg, 9000);
}

void MainWindow::_show_report(const std::function<std::string()>& make, const QString& title,
                              const QString& fail_title) {
  QString text;
  try {
    text = QString::fromStdString(make());
  } catch (const std::exception& e) {
    prompts::prompts().warn(this, fail_title, QStringLiteral("统计失败：%1").arg(QString::fromUtf8(e.what())));
    return;
  }
  prompts::prompts().inform(this, title, text);
}

void MainWindow::_slab_report() {
  _show_report([this] { return SL::report(project); }, QStringLiteral("楼板排板与用料统计"),
               QStringLiteral("用料统计"));
}

void MainWindow::_woodfloor_report() {
  _show_report([this] { return WLF::report(project); }, QStringLiteral("木楼用料统计"), QStringLiteral("用料统计"));
}

void MainWindow::_roof_report() {
  _show_report([this] { return RFF::report(project); }, QStringLiteral("屋顶用料统计与规范核对"),
               QStringLiteral("屋顶用料统计"));
}

void MainWindow::_roof_settings() {
  _RoofDialog dlg(*this);
  prompts::prompts().run_dialog(dlg);
}

Value MainWindow::_set_roof(const Value& kw) {
  RFF::set_param(project, kw);
  _set_dirty(true);
  _canvas->update();
  if (_roof_busy) return RFF::params(project);
  _roof_busy = true;
  try {
    panel_prop->refresh(_canvas->selection);
  } catch (const std::exception&) {
    // The parameters stand; a panel that cannot show them is no reason to undo them.
  }
  _roof_busy = false;
  return RFF::params(project);
}

void MainWindow::_build_roof() {
  _canvas->_push();
  const auto [n, text] = RFF::build(project);
  // Rooms follow the walls: found again only when the build changed wall tops.
  if (n > 0)
    _canvas->_regenerate();
  else
    _canvas->update();
  _on_changed();
  statusBar()->showMessage(QString::fromStdString(text), 9000);
}

}  // namespace orvu::mainwin
