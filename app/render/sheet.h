#pragma once
// Sheet extras of plan images: the drawing frame with its title block, the title
// band and the copyright line. All draw in device pixels on an untransformed painter.

#include "base/value.h"

#include <array>
#include <optional>
#include <string>

class QPainter;

namespace orvu::render {

// The printed drawing sheet in millimetres on paper: A3 landscape, binding
// margin on the left, edge margin elsewhere, title block size.
inline constexpr double A3_W = 420.0;
inline constexpr double A3_H = 297.0;
inline constexpr double A3_BIND = 25.0;
inline constexpr double A3_EDGE = 5.0;
inline constexpr double TB_W = 180.0;
inline constexpr double TB_H = 27.0;

// The title block's fields as (label, key), in the order the project form offers them.
struct TitleBlockField {
  const char* label;
  const char* key;
};
inline constexpr std::array<TitleBlockField, 8> _TB_FIELDS{{{"设计单位", "company"},
                                                            {"联系方式", "contact"},
                                                            {"图名", "name"},
                                                            {"图号", "no"},
                                                            {"比例", "scale"},
                                                            {"日期", "date"},
                                                            {"设计", "designer"},
                                                            {"审核", "checker"}}};

// The copyright line painted by paint_copyright. Read at every call, so a
// caller may blank it for a while and put it back.
extern std::string APP_COPYRIGHT;

// Sets APP_COPYRIGHT (blank by default) for the guard's lifetime and puts the
// previous text back when the guard ends, however the scope is left.
class CopyrightOverride {
 public:
  explicit CopyrightOverride(std::string text = {});
  ~CopyrightOverride();
  CopyrightOverride(const CopyrightOverride&) = delete;
  CopyrightOverride& operator=(const CopyrightOverride&) = delete;

 private:
  std::string saved_;
};

struct Rect4 {
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
};

// Text of the title block's date cell: the stored date, else today's as %Y-%m-%d.
std::string title_block_date(const Value& tb);

// Frame (x0, y0, x1, y1) and title block (x, y, width, height) in pixels.
// Paints nothing when the record's `enabled` is false.
void paint_title_block(QPainter& painter, double w, double h, const Value& tb, const Rect4& frame,
                       const Rect4& title_rect, const std::optional<std::string>& floor_tag = std::nullopt);

void paint_plan_title(QPainter& painter, double w, double h, const std::string& title,
                      const std::string& sub = "", double band = 0, double x0 = 0.0,
                      std::optional<double> x1 = std::nullopt, double y0 = 0.0);

void paint_copyright(QPainter& painter, double w, double h, double size = 11.0, int alpha = 170);

}  // namespace orvu::render
