#include "canvas/canvas.h"

#include <QTimer>

namespace orvu::canvas {

QString tool_help(std::string_view m) {
  if (m == SELECT)
    return QStringLiteral(
        "选择工具 · 单击墙/家具/房间选中 · 选中后再按住即拖动、松手落位 · 按住 Ctrl 拖动 = 复制一件模型"
        "(原件留在原处，可 Ctrl+Z 退回) · 选中模型后拖四周的尺寸抓手改宽深(角点=等比、Shift=自由、"
        "边中点=只改一维，对面不动) · 右键单击/Esc 取消选中 · 拖空白处或右键/中键平移 · 滚轮缩放 · "
        "Shift+滚轮旋转视图 · R 旋转");
  if (m == WALL)
    return QStringLiteral(
        "直墙工具 · 单击起点 → 单击下一点连续画墙(接近水平/竖直时自动取正) · 落点吸附墙端点/墙面/网格 · "
        "画时可直接键入长度回车 · 右键/双击中断当前一笔 · Esc 退出");
  if (m == RECT)
    return QStringLiteral(
        "矩形墙工具 · 单击一个角 → 单击对角 → 自动生成四面临接直墙(闭合矩形房间) · 有底图时四边自动对齐图纸墙线 · "
        "可连续画多个 · 右键/双击中断当前一笔 · Esc 退出");
  if (m == ARC)
    return QStringLiteral(
        "弧墙工具 · 单击起点(橙色虚线实时跟随鼠标并显示弦长) → 单击第二点 → 移动鼠标出圆弧虚线预览(标弧长/半径) → "
        "单击确定 · 右键中断当前一笔 · Esc 退出");
  if (m == POLY)
    return QStringLiteral(
        "多边形/圆墙工具 · 点空白 = 定圆心(再点一下定外接圆半径：正 3/4/5/6/8/12 边形或整圆) · "
        "点已有墙 = 靠边(那面墙当多边形的一条边——再点一下沿墙定边长、鼠标在哪一侧就往哪一侧长；"
        "形状选「圆」时以它为直径出半圆) · R 换形状 · 数字键 3~9 选边数、0 = 圆 · 右键中断当前一笔 · Esc 退出");
  if (m == MEASURE)
    return QStringLiteral("测量 · 单击起点再单击终点显示距离(自动吸附墙体端点/网格) · 可连续测量 · 右键/Esc 退出");
  if (m == BG)
    return QStringLiteral("底图 · 拖动图纸到与已有墙线对齐的位置 · Ctrl+滚轮缩放图纸 · 「两点标定」校正比例 · Esc 退出");
  if (m == TEXT)
    return QStringLiteral("文字 · 在图中单击放置文字标注（可继续点别处加字） · 滚轮调字号 · R 旋转 · Esc/右键 退出");
  if (m == DIM)
    return QStringLiteral(
        "尺寸标注 · 单击起点再单击终点落一条尺寸线（落点自动吸附墙角/洞口边/已标注点/线中点，一律吸在墙中线上，"
        "Shift+单击=不吸；第二点还会正交对齐）· 随方案保存 · 可连续标注 · 选中后 Delete 删除 · Esc/右键 退出");
  if (m == PICK)
    return QStringLiteral("吸色墙 · 在图纸上点一下墙的颜色 → 自动生成同色墙（可继续点其它颜色追加）· Esc/右键 结束");
  return {};
}

void Canvas::_status(const QString& s) {
  _last_status = s;
  Q_EMIT status_changed(s);
}

void Canvas::_tool_status() { _status(tool_help(mode)); }

void Canvas::set_mode(std::string_view m, bool keep_pending) {
  if (m != BG) {
    bg_cal_on = false;
    bg_cal.clear();
  }
  mode = std::string(m);
  if (m != PICK) pick_tool.reset();
  _pick_cur.reset();
  building.reset();
  arc_mid.reset();
  poly_c.reset();
  poly_ref.reset();
  dim_from.reset();
  dim_to.reset();
  hover.reset();
  _close_dim_edit();
  _clear_press();
  if (!keep_pending) {
    pending_furn.reset();
    pending_model.clear();
    pending_part.reset();
    pending_fence.reset();
  }
  update();
  _tool_status();
  Q_EMIT mode_changed(QString::fromStdString(mode));
}

}  // namespace orvu::canvas
