/*
 * Draws the picture that explains the toolbar icons, each with a lead line down to its label set
 * vertically. The SECTIONS table drives everything: _legend_layout measures it, then render_legend
 * walks it in the same order with the same spacing constants. A change to the vertical steps or to
 * how labels split therefore has to reach both measuring and drawing. The font is looked up first,
 * because its line spacing decides the label heights.
 */
#include "menu_legend/legend.h"

#include "mainwin/icon_canvas.h"
#include "mainwin/icon_painter.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace orvu::menu_legend {

namespace {

// Returns an optional so that a section's list can mix icons with std::nullopt, which stands for a
// separator.
std::optional<LegendEntry> entry(const char* kind, const char* label) {
  return LegendEntry{QString::fromUtf8(kind), QString::fromUtf8(label)};
}

// Separators are left out because they take no width in the bar.
int icon_count(const LegendSection& s) {
  return static_cast<int>(
      std::count_if(s.entries.begin(), s.entries.end(), [](const auto& e) { return e.has_value(); }));
}

// In order of preference: the first installed name wins. Some fonts appear under both an English
// and a Chinese name, since a system may list either.
const char* const CJK_FAMILIES[] = {"Microsoft YaHei UI",
                                    "Microsoft YaHei",
                                    "微软雅黑",
                                    "DengXian",
                                    "SimHei",
                                    "黑体",
                                    "SimSun",
                                    "宋体",
                                    "NSimSun"};

// Windows font paths name no file on other systems (there they would be read
// relative to the working folder), so only the Windows build tries them.
QStringList cjk_font_files() {
  QStringList files;
#ifdef Q_OS_WIN
  files << QStringLiteral("C:\\Windows\\Fonts\\msyh.ttc") << QStringLiteral("C:\\Windows\\Fonts\\msyhl.ttc")
        << QStringLiteral("C:\\Windows\\Fonts\\simhei.ttf")
        << QStringLiteral("C:\\Windows\\Fonts\\simsun.ttc");
#endif
  files << QStringLiteral("/usr/share/fonts/truetype/arphic/uming.ttc");
  return files;
}

QStringList register_font_file(const QString& path) {
  const int id = QFontDatabase::addApplicationFont(path);
  // A file the font database rejects gives an empty list, which the caller remembers as "no family
  // here".
  if (id < 0) return {};
  return QFontDatabase::applicationFontFamilies(id);
}

}  // namespace

// The counts in the titles are typed by hand and must follow the entries. The second section has 4
// + 6 + 5 = 15 icons, its separator not counted.
const std::vector<LegendSection> SECTIONS = {
    {QString::fromUtf8("① 左端 · 文件（8）"),
     {entry("new", "新建方案"), entry("open", "打开方案"), entry("save", "保存方案"),
      entry("save_as", "另存为"), entry("export_plan", "导出平面效果图"),
      entry("export_3d", "导出 3D 效果图"), entry("bg", "导入户型图纸"), entry("print", "打印")}},
    {QString::fromUtf8("② 中间 · 视图 4 | 户型工具 6 + 撤销/重做 + 家具 + 文字 + 结构体检（共 15）"),
     {entry("labels", "显示房间标签"), entry("grid", "显示网格"), entry("fit", "适应视图"),
      entry("maximize", "全屏显示"), std::nullopt, entry("wall", "直墙"), entry("rect", "矩形"),
      entry("arc", "弧墙"), entry("poly", "多边形/圆"), entry("measure", "测量"), entry("dim", "尺寸标注"),
      entry("undo", "撤销"), entry("redo", "重做"), entry("furniture", "显示家具"), entry("text", "文字"),
      entry("diag", "结构体检")}},
    {QString::fromUtf8("③ 右端 · 帮助 + 退出（2）"), {entry("help", "帮助"), entry("exit", "退出")}},
    {QString::fromUtf8("④ 编辑区右上角 · 浮标（4）"),
     {entry("auto", "一键装修"), entry("3d", "3D 效果预览"), entry("floor", "楼层"),
      entry("struct", "结构")}},
};

const QString HELP_SUB = QString::fromUtf8("帮助下拉：") +
                         QStringList{QString::fromUtf8("操作说明"), QString::fromUtf8("检查更新"),
                                     QString::fromUtf8("用户许可协议"), QString::fromUtf8("关于")}
                             .join(QStringLiteral(" / "));

// Splits a label into the lines of a vertical text: a run of ASCII characters shares one line,
// every other character gets its own, and spaces vanish. "导出 3D 效果图" becomes 导, 出, 3D, 效, 果, 图, so
// six lines. A space does not end a run: "A B" would give "AB".
QStringList _units(const QString& label) {
  QStringList lines;
  QString run;
  // Going through UCS-4 keeps a character outside the basic plane in one piece instead of two
  // surrogates.
  for (const char32_t ch : label.toUcs4()) {
    if (ch == U' ') continue;
    if (ch < 128) {
      run += QChar(static_cast<char16_t>(ch));
      continue;
    }
    // The pending run goes out before the character that ends it, and exchange leaves it empty for
    // the next one.
    if (!run.isEmpty()) lines << std::exchange(run, QString());
    lines << QString::fromUcs4(&ch, 1);
  }
  if (!run.isEmpty()) lines << run;
  return lines;
}

int _label_h(const QString& label, int line_h) { return static_cast<int>(_units(label).size()) * line_h; }

// Installed families come first; font files are tried only when none matches. An empty result
// means that neither gave a family, and _mk_font then keeps the default one. The cache is keyed by
// path alone, so a later call with another `add` still gets the first call's families. It has no
// lock, so calls must not overlap across threads.
QString _cjk_family_among(const QStringList& installed, const QStringList& files,
                          const FontFileRegistrar& add) {
  for (const char* name : CJK_FAMILIES) {
    const QString family = QString::fromUtf8(name);
    if (installed.contains(family)) return family;
  }
  // Registering a file again would add a second copy to the font database at
  // every help opening; what a file gave is kept by its path instead.
  static QHash<QString, QStringList> registered;
  for (const QString& path : files) {
    auto it = registered.find(path);
    if (it == registered.end()) {
      // A missing file is not remembered and is looked for again next time, whereas a file that
      // yielded no family is remembered and skipped.
      if (!QFileInfo(path).isFile()) continue;
      it = registered.insert(path, add(path));
    }
    if (!it->isEmpty()) return it->first();
  }
  return {};
}

QString _cjk_family() {
  return _cjk_family_among(QFontDatabase::families(), cjk_font_files(), register_font_file);
}

QFont _mk_font(const QString& family, int point_size) {
  QFont font;
  if (!family.isEmpty()) font.setFamily(family);
  font.setPointSize(point_size);
  return font;
}

LegendLayout _legend_layout(const std::vector<LegendSection>& sections, int lh) {
  LegendLayout out;
  for (const auto& s : sections) out.cols = std::max(out.cols, icon_count(s));
  out.width = 2 * M + out.cols * STEP + 2 * PAD;
  // The subtraction takes back the gap the loop adds after the last section, so the help line,
  // drawn at height - M - SUB_H, starts right where that section's labels end.
  out.height = M + SUB_H + M - GAP;
  for (const auto& s : sections) {
    // A section without icons still reserves one line; otherwise the longest label decides.
    int label_h = lh;
    if (icon_count(s) > 0) {
      label_h = 0;
      for (const auto& e : s.entries)
        if (e) label_h = std::max(label_h, _label_h(e->label, lh));
    }
    out.bar_widths.push_back(icon_count(s) * STEP + 2 * PAD);
    out.label_heights.push_back(label_h);
    out.height += TITLE_H + BAR_H + LEAD + label_h + GAP;
  }
  return out;
}

QPixmap render_legend() {
  const QString family = _cjk_family();
  const QFont title_font = _mk_font(family, FS_TITLE);
  const QFont label_font = _mk_font(family, FS_LABEL);
  const QFont sub_font = _mk_font(family, FS_LABEL - 1);
  const int lh = QFontMetrics(label_font).lineSpacing();

  // Holds one picture per icon in table order, with no slot for separators; the drawing loop below
  // takes them by a running index and must visit the entries in the same order.
  std::vector<QPixmap> cells;
  for (const auto& s : SECTIONS)
    for (const auto& e : s.entries)
      if (e)
        cells.push_back(mainwin::_mk_pix(ICON * SCALE, ICON * SCALE, [&](QPainter& p, int w, int h) {
          mainwin::_draw_icon(p, e->kind, w, h);
        }));

  const LegendLayout lay = _legend_layout(SECTIONS, lh);
  QPixmap pix(QSize(lay.width * SCALE, lay.height * SCALE));
  pix.fill(Qt::white);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // From here on coordinates are in layout units, while the pixmap has SCALE times as many pixels
  // each way. The icons were rendered at ICON * SCALE to match.
  p.scale(SCALE, SCALE);

  const QColor ink{QLatin1String(INK)}, bar_bd{QLatin1String(BAR_BD)}, lead_c{QLatin1String(LEAD_C)};
  std::size_t cell = 0;
  int y = M;
  for (std::size_t si = 0; si < SECTIONS.size(); ++si) {
    const LegendSection& s = SECTIONS[si];
    p.setFont(title_font);
    p.setPen(ink);
    p.drawText(QRect(M, y, lay.width - 2 * M, TITLE_H), Qt::AlignLeft | Qt::AlignVCenter, s.title);
    y += TITLE_H;

    p.setPen(bar_bd);
    p.setBrush(QColor(QLatin1String(BAR_BG)));
    p.drawRoundedRect(QRect(M, y, lay.bar_widths[si], BAR_H), 8, 8);
    p.setBrush(Qt::NoBrush);

    int x = M + PAD;
    for (const auto& e : s.entries) {
      if (!e) {
        // A separator takes no width: it stands on the boundary of two slots.
        p.setPen(bar_bd);
        // x is left alone, so the next icon starts at this same line. In the second section it
        // stands four STEPs after the first slot's left edge.
        p.drawLine(x, y + 9, x, y + BAR_H - 9);
        continue;
      }
      const double cx = x + STEP / 2.0;
      const QPixmap& icon = cells[cell++];
      p.drawPixmap(QRectF(cx - ICON / 2.0, y + (BAR_H - ICON) / 2.0, ICON, ICON), icon, QRectF(icon.rect()));
      p.setPen(lead_c);
      p.drawLine(static_cast<int>(cx), y + BAR_H + 1, static_cast<int>(cx), y + BAR_H + LEAD);
      const QStringList lines = _units(e->label);
      p.setFont(label_font);
      p.setPen(ink);
      // The box is centred on the icon's middle and as tall as its lines need, plus 4.
      p.drawText(QRectF(cx - 10, y + BAR_H + LEAD + 1, 20, static_cast<double>(lh) * lines.size() + 4),
                 Qt::AlignHCenter | Qt::AlignTop, lines.join(QLatin1Char('\n')));
      x += STEP;
    }
    // Together with TITLE_H above, this must add up to what _legend_layout counts per section, or
    // the later sections drift towards the help line.
    y += BAR_H + LEAD + lay.label_heights[si] + GAP;
  }

  p.setFont(sub_font);
  p.setPen(QColor(QLatin1String(SUB_INK)));
  p.drawText(QRect(M, lay.height - M - SUB_H, lay.width - 2 * M, SUB_H), Qt::AlignLeft | Qt::AlignVCenter,
             HELP_SUB);
  // Painting ends explicitly because p would otherwise still be active on the pixmap when it is
  // returned.
  p.end();
  return pix;
}

}  // namespace orvu::menu_legend
