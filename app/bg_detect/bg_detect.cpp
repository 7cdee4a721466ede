// The colour-pick pipeline: colour mask, working scale, band scan, clean-up,
// redraw and the bands turned into walls in plan millimetres.

#include "bg_detect/bg_detect.h"

#include "base/num.h"
#include "bg_detect/bands.h"
#include "bg_detect/image_prep.h"
#include "plan_bg/plan_bg.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>

namespace orvu::bg_detect {

namespace PB = orvu::plan_bg;

std::pair<bool, QString> available() { return {true, QString()}; }

namespace {

using Result = std::pair<std::vector<DetectedWall>, Value>;

// A failure has one shape: no walls, and an object whose one entry is "error".
Result fail(const QString& text) { return {{}, Value{{"error", text.toStdString()}}}; }

double rnd(double x) { return double(num::round_int(x)); }

// Runs as a single pass: the picked colour becomes a mask, the mask is enlarged until strokes are
// near REF_TARGET pixels, bands are found and cleaned in working pixels, and the survivors become
// millimetres at the end. Limits are multiples of the stroke width u, or millimetres divided by
// mpp_w.
Result detect(const Value& bg, const QImage& img, const geom::Point& click_world, double tol,
              std::optional<double> min_len_mm) {
  if (const auto [ok, why] = available(); !ok)
    return fail(QStringLiteral("缺少数组计算库或 OpenCV（%1），吸色识别墙体无法运行").arg(why));
  const auto t0 = std::chrono::steady_clock::now();

  auto rgb0 = _rgb(&img);
  if (!rgb0) return fail(QStringLiteral("底图读不出来（格式不支持或文件已损坏）"));
  const cv::Mat rgb = _auto_contrast(*rgb0);
  // The contrast step returns either the same buffer or a new one; dropping this handle frees the
  // original when a stretched copy was made.
  rgb0.reset();
  const int H0 = rgb.rows, W0 = rgb.cols;

  const auto [px, py] = PB::world_to_px(bg, click_world);
  // Positions that are no number, or far off any image, are simply outside.
  const bool near = std::isfinite(px) && std::isfinite(py) && std::fabs(px) < 1e12 && std::fabs(py) < 1e12;
  // Rounding can still carry a point over the edge: in an image 100 pixels wide, x = 99.6 becomes
  // 100 and is rejected below.
  const std::int64_t sx = near ? num::round_int(px) : -1, sy = near ? num::round_int(py) : -1;
  if (!(sx >= 0 && sx < W0 && sy >= 0 && sy < H0)) return fail(QStringLiteral("没点在图纸上（点在图纸范围外了）"));

  // NaN is mapped to 4 explicitly, since the min and max comparisons alone would turn it into 120,
  // the widest tolerance.
  tol = std::max(4.0, std::min(120.0, std::isnan(tol) ? 4.0 : tol));
  // The seed is read after contrast stretching, so it matches the pixels it is compared with; the
  // reported "color" can therefore differ from the underlay's own value.
  const cv::Vec3b sp = rgb.at<cv::Vec3b>(int(sy), int(sx));
  const int seed[3] = {sp[0], sp[1], sp[2]};

  cv::Mat ink0(H0, W0, CV_8U);
  for (int y = 0; y < H0; ++y) {
    const cv::Vec3b* row = rgb.ptr<cv::Vec3b>(y);
    uchar* out = ink0.ptr<uchar>(y);
    for (int x = 0; x < W0; ++x) {
      // The largest channel difference decides, not the sum: with tol 45 and seed (30, 30, 30),
      // the pixel (70, 60, 30) differs by 40 and counts as ink.
      const int d = std::max({std::abs(row[x][0] - seed[0]), std::abs(row[x][1] - seed[1]),
                              std::abs(row[x][2] - seed[2])});
      out[x] = double(d) <= tol ? 255 : 0;
    }
  }
  const double frac = double(cv::countNonZero(ink0)) / (double(W0) * double(H0));
  if (frac < MIN_INK || frac > MAX_INK)
    return fail(QStringLiteral("吸到的区域太小/太大（墨迹占比 %1%）：换一个墙色更均匀的位置再点，或调小「魔棒容差」")
                    .arg(QString::fromStdString(num::fixed(frac * 100.0, 2))));

  // Working scale: strokes about REF_TARGET pixels thick, within the pixel budget.
  double ref0 = _thick_ref(ink0);
  // Also catches the 0.0 that means no width could be told, which would otherwise be a divisor
  // below.
  if (ref0 < 3.0) ref0 = 6.0;
  // A 5 px stroke asks for 12 / 5 = 2.4. At 5000 x 4000 that exceeds MAX_WORK_PX, so the factor
  // drops to sqrt(24 / 20), about 1.10. It stays at 1 or more, so an image already over the budget
  // keeps its own size.
  double scale = std::min(3.0, std::max(1.0, REF_TARGET / ref0));
  const double area = double(W0) * double(H0);
  if (area * scale * scale > MAX_WORK_PX) scale = std::max(1.0, std::sqrt(MAX_WORK_PX / area));
  cv::Mat ink = ink0;
  // Nearest-neighbour sampling keeps the mask at 0 and 255, with no grey edge values.
  if (scale > 1.01)
    cv::resize(ink0, ink, cv::Size(int(rnd(W0 * scale)), int(rnd(H0 * scale))), 0, 0, cv::INTER_NEAREST);
  ink0.release();
  const double mpp_w = PB::mpp_of(bg) / scale;
  // Measured again on the working mask, because the limits on the scale can leave strokes well
  // away from the target width.
  double u = _thick_ref(ink);
  if (u == 0.0) u = REF_TARGET;
  u = std::max(4.0, std::min(40.0, u));

  cv::Mat walls_mask;
  cv::morphologyEx(ink, walls_mask, cv::MORPH_OPEN, cv::Mat::ones(3, 3, CV_8U));
  // Opening removes specks and lines under 3 px. If less than 0.4% of the image survives, the
  // drawing is mostly thin lines and the unopened mask is used instead.
  const bool solid = double(cv::countNonZero(walls_mask)) / double(walls_mask.total()) >= 0.004;
  const cv::Mat src = solid ? walls_mask : ink;

  // For u = 12 these come to k_open 13, k_min 7, tmin_px 3, tmax_px 41 and k_close 7. The lower
  // bounds keep them usable when u is small.
  const double k_open = std::max(10.0, rnd(1.1 * u));
  const double k_min = std::max(5.0, rnd(0.55 * u));
  const double tmin_px = std::max(2.0, rnd(0.28 * u));
  const double tmax_px = std::max(tmin_px + 2.0, rnd(3.4 * u));
  const double k_close = std::max(3.0, rnd(0.6 * u));
  const double m_gap = std::max(3.0, 0.8 * u), m_off = std::max(2.0, 0.4 * u);
  // Bridges openings up to 3000 mm or 12 stroke widths, whichever is longer: with u = 12 and 10 mm
  // per working pixel, 300 px rather than 144.
  const double gap_bridge = std::max(12.0 * u, 3000.0 / mpp_w);
  const double ctol = std::max(2.0, 0.6 * u), cap = std::max(2.0, 1.2 * u), dx_max = std::max(4.0, 2.0 * u);
  const double slope = 0.12;
  const double snap_px = std::max(2.0, 1.8 * u);
  const double want_mm = min_len_mm && std::isfinite(*min_len_mm) && *min_len_mm != 0.0 ? *min_len_mm
                                                                                           : DEFAULT_MIN_LEN_MM;
  // The clamp keeps a huge quotient within what the integer rounding can hold.
  const double min_len_px = rnd(std::clamp(want_mm / mpp_w, -1e15, 1e15));
  const double min_wall = std::max(min_len_px, rnd(0.8 * u));
  const double min_any = std::max(std::trunc(0.5 * min_wall), rnd(150.0 / mpp_w));

  ScanStat stat;
  auto [bh, bv] = _bands_both(src, k_open, k_min, tmin_px, tmax_px, u, k_close, &stat);
  walls_mask.release();
  ink.release();
  const double blk = double(stat.bad) / double(std::max<long long>(1, stat.tot));

  // Overlapping pieces are fused before gaps are bridged, and short bands are pruned after that,
  // so a wall broken by openings is judged by its joined length.
  bh = _dedupe(_merge(bh, m_gap, m_off));
  bv = _dedupe(_merge(bv, m_gap, m_off));
  bh = _dedupe(_join_bands(bh, gap_bridge, ctol, cap, slope, dx_max));
  bv = _dedupe(_join_bands(bv, gap_bridge, ctol, cap, slope, dx_max));
  _snap(bh, bv, snap_px);
  _snap(bv, bh, snap_px);
  std::tie(bh, bv) = _prune_short(bh, bv, snap_px, min_wall, min_any);
  // Pruning changes which bands remain as targets, so ends are snapped again.
  _snap(bh, bv, snap_px);
  _snap(bv, bh, snap_px);
  double th_med = 0.0;
  std::tie(bh, bv, th_med) = _unify_thick(bh, bv, u);
  bh = _redraw(bh, ctol, gap_bridge, cap, slope, dx_max);
  bv = _redraw(bv, ctol, gap_bridge, cap, slope, dx_max);
  // Face lines: the lower edge of a horizontal band, the left edge of a vertical one.
  for (auto& b : bh) b.c += b.h * 0.5;
  // Image y grows downwards, so with c = 100 and h = 12 a horizontal band's line moves to 106 and
  // a vertical one's to 94. The lines have shifted by half a thickness, hence another round of
  // snapping.
  for (auto& b : bv) b.c -= b.h * 0.5;
  _snap(bh, bv, snap_px);
  _snap(bv, bh, snap_px);

  const auto world = [&](double x, double y) { return PB::px_to_world(bg, x / scale, y / scale); };
  std::vector<DetectedWall> walls;
  const auto add = [&](const Band& b, bool horiz) {
    // Tested again here because the steps since the scan may have moved the ends.
    if (b.a1 - b.a0 < k_min) return;
    const double th = std::max(THICK_MIN_MM, std::min(THICK_MAX_MM, b.h * mpp_w));
    const geom::Point pa = horiz ? world(b.a0, b.c) : world(b.c, b.a0);
    const geom::Point pb = horiz ? world(b.a1, b.c) : world(b.c, b.a1);
    walls.push_back({pa, pb, th, (b.a1 - b.a0) * mpp_w});
  };
  for (const auto& b : bh) add(b, true);
  for (const auto& b : bv) add(b, false);
  // Longest first is relied on below, where front() stands for the longest wall; equal lengths
  // keep horizontal before vertical.
  std::stable_sort(walls.begin(), walls.end(),
                   [](const DetectedWall& a, const DetectedWall& b) { return a.length > b.length; });

  if (walls.empty() || walls.front().length < 1000.0)
    return fail(QStringLiteral("这儿不像墙（最长的一段才 %1m）：请点在图上黑粗实心的墙身上；地面 / 家具 / 阴影 / 标注上的颜色别点")
                    .arg(QString::fromStdString(num::fixed(walls.empty() ? 0.0 : walls.front().length / 1000.0, 2))));
  const auto n_short = std::count_if(walls.begin(), walls.end(), [](const DetectedWall& w) { return w.length < 1500.0; });
  // Rejects colour areas, where over half the scanned sections are too thick, and scattered
  // fragments: 12 short walls out of 14 (0.857) fail, 11 out of 13 (0.846) pass.
  if (blk > 0.5 || (n_short >= 10 && double(n_short) > 0.85 * double(walls.size())))
    return fail(QStringLiteral(
        "这儿不像墙（吸到的是成片色块 / 碎线条，不是墙带）：请点在图上黑粗实心的墙身上，别点地面 / 家具 / 阴影"));

  Value info = Value::object();
  info["n"] = std::int64_t(walls.size());
  // "h" and "v" count bands before the k_min cut in add, so their sum can exceed "n".
  info["h"] = std::int64_t(bh.size());
  info["v"] = std::int64_t(bv.size());
  info["ink"] = frac;
  info["tol"] = tol;
  info["u"] = u;
  info["scale"] = scale;
  info["blk"] = num::round_to(blk, 3);
  info["th"] = num::round_to(th_med * mpp_w, 1);
  info["minlen"] = num::round_int(min_wall * mpp_w);
  info["color"] = Value::array({seed[0], seed[1], seed[2]});
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  info["ms"] = std::int64_t(secs * 1000.0);
  return {std::move(walls), std::move(info)};
}

}  // namespace

// Turns OpenCV errors and exhausted memory into the usual error record; other exceptions pass
// through to the caller.
std::pair<std::vector<DetectedWall>, Value> detect_walls_by_color(const Value& bg, const QImage& img,
                                                                  const geom::Point& click_world, double tol,
                                                                  std::optional<double> min_len_mm) {
  // The image library can fail on a huge scan (memory); the plan stays as it is.
  try {
    return detect(bg, img, click_world, tol, min_len_mm);
  } catch (const cv::Exception& e) {
    return fail(QStringLiteral("识别失败：图纸太大或图像库出错（%1），请换一张小一些的图纸再试")
                    .arg(QString::fromStdString(e.err)));
  } catch (const std::bad_alloc&) {
    return fail(QStringLiteral("识别失败：内存不足，请换一张小一些的图纸再试"));
  }
}

}  // namespace orvu::bg_detect
