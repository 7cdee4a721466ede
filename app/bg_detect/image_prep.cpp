// Image preparation and stroke width of the colour-pick detector.

#include "bg_detect/image_prep.h"

#include "base/num.h"

#include <opencv2/imgproc.hpp>

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace orvu::bg_detect {

// The result owns its pixels, so it stays valid after the QImage copies here are gone.
std::optional<cv::Mat> _rgb(const QImage* img) {
  if (!img || img->isNull()) return std::nullopt;
  QImage src = *img;
  if (img->hasAlphaChannel()) {
    // Transparency shows the paper: draw over opaque white.
    QImage flat(img->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it must be filled before anything is blended over
    // it.
    flat.fill(QColor(255, 255, 255, 255));
    QPainter p(&flat);
    p.drawImage(0, 0, *img);
    // The painter has to finish before its image is shared with src.
    p.end();
    src = flat;
  }
  const QImage c = src.convertToFormat(QImage::Format_RGB888);
  const int w = c.width(), h = c.height();
  if (w <= 0 || h <= 0) return std::nullopt;
  const qsizetype bpl = c.bytesPerLine();
  const uchar* bits = c.constBits();
  if (!bits || bpl < qsizetype(3) * w || c.sizeInBytes() < bpl * h) return std::nullopt;
  cv::Mat out(h, w, CV_8UC3);
  // Copied row by row because QImage pads its lines: 5 pixels take 15 bytes, but the next row
  // starts at 16.
  for (int y = 0; y < h; ++y) std::memcpy(out.ptr<uchar>(y), bits + bpl * y, std::size_t(3) * w);
  return out;
}

// Counts values instead of sorting them. For 10, 20, 30, 40 and q = 50 the position is 1.5,
// halfway between 20 and 30, giving 25.
double _percentile_u8(const cv::Mat& grey, double q) {
  std::array<std::uint64_t, 256> hist{};
  for (int y = 0; y < grey.rows; ++y) {
    const uchar* row = grey.ptr<uchar>(y);
    for (int x = 0; x < grey.cols; ++x) ++hist[row[x]];
  }
  const std::uint64_t n = std::uint64_t(grey.total());
  if (n == 0) return 0.0;
  const double pos = double(n - 1) * q / 100.0;
  const auto i0 = std::uint64_t(std::floor(pos));
  // At q = 100 the position is already the last one, so the upper neighbour must not run past it.
  const std::uint64_t i1 = std::min(i0 + 1, n - 1);
  const double frac = pos - double(i0);
  // The values at sorted positions i0 and i1, read off the cumulative counts.
  auto at = [&hist](std::uint64_t idx) {
    std::uint64_t cum = 0;
    for (int v = 0; v < 256; ++v) {
      cum += hist[v];
      if (idx < cum) return double(v);
    }
    return 255.0;
  };
  const double a = at(i0), b = at(i1);
  return a + (b - a) * frac;
}

cv::Mat _auto_contrast(const cv::Mat& rgb) {
  cv::Mat g;
  cv::cvtColor(rgb, g, cv::COLOR_RGB2GRAY);
  const double lo = _percentile_u8(g, 2.0), hi = _percentile_u8(g, 98.0);
  // A wide range needs no stretching, and a nearly flat one would mostly amplify noise; the lower
  // limit also keeps the divisor below away from zero. The returned Mat then shares the input's
  // pixels.
  if (hi - lo >= 110.0 || hi - lo < 12.0) return rgb;
  // Every 8-bit value maps the same way: one table, in single precision, the fraction dropped.
  const float lof = float(lo), s = float(255.0 / (hi - lo));
  cv::Mat lut(1, 256, CV_8U);
  for (int v = 0; v < 256; ++v) {
    // With lo = 100 and hi = 151 the factor is 5, so 120 becomes 100, and values outside the range
    // saturate at 0 or 255.
    const float o = std::clamp((float(v) - lof) * s, 0.0f, 255.0f);
    lut.at<uchar>(v) = uchar(int(o));
  }
  cv::Mat out;
  cv::LUT(rgb, lut, out);
  return out;
}

// Takes pixels whose distance to the background is the largest in their 3 x 3 neighbourhood as
// stroke ridges, and builds a histogram of the widths they imply.
double _thick_ref(const cv::Mat& ink, double min_px) {
  if (ink.empty()) return 0.0;
  cv::Mat d, mx;
  cv::distanceTransform(ink, d, cv::DIST_L2, 3);
  cv::dilate(d, mx, cv::Mat::ones(3, 3, CV_8U));
  const int floor_w = std::max(3, int(min_px));
  std::vector<std::uint64_t> hist;
  std::uint64_t count = 0;
  for (int y = 0; y < d.rows; ++y) {
    const float* dr = d.ptr<float>(y);
    const float* mr = mx.ptr<float>(y);
    for (int x = 0; x < d.cols; ++x) {
      const float v = dr[x];
      if (!(v > 0.5f) || !(v >= mr[x] - 1e-6f)) continue;
      // Twice the distance on a stroke's ridge is its width across.
      const auto wdt = num::round_int(double(2.0f * v));
      if (wdt < floor_w) continue;
      if (std::size_t(wdt) >= hist.size()) hist.resize(std::size_t(wdt) + 1, 0);
      ++hist[std::size_t(wdt)];
      ++count;
    }
  }
  // Too few ridge pixels make no reliable histogram.
  if (count < 30) return 0.0;
  std::size_t k = 0;
  for (std::size_t i = 0; i < hist.size(); ++i)
    if (hist[i] > hist[k]) k = i;
  if (hist.size() <= k + 3) return double(k);
  // Thin lines and lettering can outnumber walls, so a second peak at least 3 px wider wins if it
  // has 25 or more ridge pixels: 900 at width 4 and 60 at width 12 give 12, but with 20 at width
  // 12 the answer is 4.
  std::size_t t = k + 3;
  for (std::size_t i = k + 3; i < hist.size(); ++i)
    if (hist[i] > hist[t]) t = i;
  return hist[t] < 25 ? double(k) : double(t);
}

}  // namespace orvu::bg_detect
