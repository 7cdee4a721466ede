#pragma once
// Constants of the main window module: room types, strip and overlay-button
// sizes and looks, tooltips, wall limits, side-column widths and the print
// preview's zoom limits and papers. Read-only for the life of the process.

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <array>
#include <string>

#include "base/value.h"

namespace orvu::mainwin {

// The room form's type choices, in order.
inline constexpr std::array<const char*, 17> ROOM_TYPES = {
    "客餐厅", "客厅", "主卧", "次卧", "儿童房", "书房", "厨房", "餐厅", "卫生间",
    "阳台",   "玄关", "衣帽间", "储物间", "过道", "地基", "院内", "其他"};

// Icon menu strips.
inline constexpr char MENU_ALIGN[] = "center";
inline constexpr int MENU_PAD = 4;
inline constexpr char MENU_QUICK_QSS[] =
    "#menuQuick QToolButton{background:transparent;border:none;border-radius:6px;padding:2px;}"
    // The drop-down arrow is part of a menu button's icon; the style draws none.
    "#menuQuick QToolButton::menu-indicator{width:0;height:0;image:none;}"
    "#menuQuick QToolButton:hover{background:rgba(47,53,64,0.10);}"
    "#menuQuick QToolButton:pressed{background:rgba(47,53,64,0.20);}"
    "#menuQuick QToolButton:checked{background:rgba(233,96,59,0.20);}"
    "#menuQuick QToolButton:checked:hover{background:rgba(233,96,59,0.30);}";
inline constexpr char MENU_SEP_QSS[] = "background:rgba(47,53,64,0.18);border:none;";

// Canvas overlay buttons.
inline constexpr char CANVAS_QUICK_QSS[] =
    "#canvasQuick{background:transparent;border:0;border-radius:8px;padding:0;}"
    "#canvasQuick:hover{background:rgba(233,96,59,0.16);}"
    "#canvasQuick:pressed{background:rgba(233,96,59,0.30);}";
inline constexpr char CANVAS_MENU_QSS_TAIL[] = "#canvasQuick::menu-indicator{width:0;height:0;image:none;}";
inline constexpr int CANVAS_ICON_BTN = 34;
inline constexpr int CANVAS_ICON_PX = 24;
inline constexpr int CANVAS_ICON_GAP = 6;
inline constexpr int CANVAS_ICON_PAD = 12;

// Tooltips.
inline constexpr char AUTO_TIP[] =
    "一键生成装修方案（档次 × 风格）  Ctrl+G\n"
    "按当前户型自动配地面/墙面材质、吊顶与家具；\n"
    "档次（简装/精装/豪华装）定做到什么程度，\n"
    "风格（现代简约/奶油原木/侘寂/工业/北欧/轻奢/宋式）定长什么样。";
inline constexpr char AUTO_TIP_PREVIEW3D[] =
    "3D 效果预览\n"
    "立体漫游：左键拖动旋转 · 滚轮缩放 · 右键平移；\n"
    "点「人眼漫游 (1.7m)」可切第一人称视角（W/A/S/D 行走）。";
inline constexpr char SAVE_TIP[] =
    "保存方案  Ctrl+S\n"
    "把当前方案写入 .json 设计文件（Ctrl+Shift+S = 另存为…）。";
inline constexpr char SAVE_TIP_AS[] =
    "另存为…  Ctrl+Shift+S\n"
    "换一个文件名 / 位置保存当前方案的 .json 设计文件。";
inline constexpr char AUTO_TIP_FURNITURE[] =
    "显示 / 隐藏家具\n"
    "关掉后 2D 里只留墙/门窗/房间，方便核对结构；\n"
    "只影响编辑区画面，不改方案数据、不影响导出。";
inline constexpr char DIAG_TIP[] =
    "结构体检（**随时自动**，不用手动点）\n"
    "画图时就把有问题的墙直接标成红线：墙画歪零点几度（屏幕上看不出、\n"
    "3D 里吊顶会拉出长刺）、房间内轮廓算不出来、洞口超出墙长、重复墙…\n"
    "修好之后红线自动消失。点这个是开/关红线；\n"
    "「结构问题清单」点底栏右侧的「结构体检」角标打开，\n"
    "可以逐条定位、按建议修复（进撤销栈）、或者「保留」= 我就要这样。";

// Wall limits (mm).
inline constexpr int WALL_H_MIN = 0;
inline constexpr int WALL_H_MAX = 6000;
inline constexpr int DEF_WALL_H_MIN = 1000;
inline constexpr int WALL_T_MIN = 60;
inline constexpr int WALL_T_MAX = 600;

// Side columns of the main splitter (px).
inline constexpr int SIDE_LEFT_W = 250;
inline constexpr int SIDE_RIGHT_W = 250;
inline constexpr int EDIT_MIN_W = 360;

// Print preview.
inline constexpr double _ZOOM_MIN = 0.05;
inline constexpr double _ZOOM_MAX = 10.0;
inline constexpr double _ZOOM_STEP = 1.15;

struct PrintPaper {
  const char* label;
  QPageSize::PageSizeId size;
  QPageLayout::Orientation orient;
};
inline constexpr std::array<PrintPaper, 7> _PRINT_PAPERS = {{
    {"A3 横向", QPageSize::A3, QPageLayout::Landscape},
    {"A3 纵向", QPageSize::A3, QPageLayout::Portrait},
    {"A4 横向", QPageSize::A4, QPageLayout::Landscape},
    {"A4 纵向", QPageSize::A4, QPageLayout::Portrait},
    {"A5 横向", QPageSize::A5, QPageLayout::Landscape},
    {"B5 纵向", QPageSize::B5, QPageLayout::Portrait},
    {"Letter 横向", QPageSize::Letter, QPageLayout::Landscape},
}};

// The elevation text of a storey label: elev_text of the plan model.
QString _elev_text(const Value& z_mm);

}  // namespace orvu::mainwin
