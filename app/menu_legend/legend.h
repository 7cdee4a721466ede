#pragma once
// The picture the help dialog shows to explain the window's icon strips: per
// strip a title, a bar repeating its icons, and each icon's name written
// vertically under it.

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace orvu::menu_legend {

inline constexpr int M = 20;        // margin on all four sides
inline constexpr int STEP = 44;     // width of one icon slot
inline constexpr int PAD = 8;       // inner margin at both ends of a bar
inline constexpr int BAR_H = 40;    // height of a bar
inline constexpr int ICON = 26;     // edge of an icon's square
inline constexpr int LEAD = 12;     // band of the leader lines under a bar
inline constexpr int TITLE_H = 20;  // height of a title row
inline constexpr int GAP = 22;      // space after a section's labels
inline constexpr int SUB_H = 18;    // height of the sub-title row
inline constexpr int FS_TITLE = 11;
inline constexpr int FS_LABEL = 10;
inline constexpr int LINE_H = 12;  // default line height of _label_h
inline constexpr int SCALE = 2;    // device pixels per logical pixel
inline constexpr char INK[] = "#2B3038";
inline constexpr char SUB_INK[] = "#8A9099";
inline constexpr char BAR_BG[] = "#F2F3F5";
inline constexpr char BAR_BD[] = "#DCDFE3";
inline constexpr char LEAD_C[] = "#C6CAD1";

// One icon of a strip: its icon kind and its name.
struct LegendEntry {
  QString kind;
  QString label;
};

// A strip: its title and its entries in order; an empty entry separates two groups.
struct LegendSection {
  QString title;
  std::vector<std::optional<LegendEntry>> entries;
};

extern const std::vector<LegendSection> SECTIONS;
extern const QString HELP_SUB;

// Sizes of the legend in logical pixels for the given sections and label line height.
struct LegendLayout {
  int cols = 0;
  int width = 0;
  int height = 0;
  std::vector<int> bar_widths;     // per section
  std::vector<int> label_heights;  // per section
};
LegendLayout _legend_layout(const std::vector<LegendSection>& sections, int lh);

// Paints the whole legend, SCALE device pixels per logical pixel.
QPixmap render_legend();

// The lines of a label stacked vertically: spaces dropped, every non-ASCII
// character on its own line, runs of ASCII kept together ("3D").
QStringList _units(const QString& label);

// Height of a stacked label: its number of lines times `line_h`.
int _label_h(const QString& label, int line_h = LINE_H);

// A font family that shows Chinese text, or the empty string. A font file is
// registered at most once per session; its families are remembered.
QString _cjk_family();

// Registers a font file with the application's font database and gives the
// families it names (none when it does not register).
using FontFileRegistrar = std::function<QStringList(const QString& path)>;

// _cjk_family over given installed families and candidate files: the first
// preferred family installed, else the first family of the first file that
// exists and registers. Each file is handed to `add` once per session.
QString _cjk_family_among(const QStringList& installed, const QStringList& files,
                          const FontFileRegistrar& add);

// A default font with the family (when not empty) and the point size.
QFont _mk_font(const QString& family, int point_size);

}  // namespace orvu::menu_legend
