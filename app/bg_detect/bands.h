#pragma once
// Wall bands of an ink mask: straight, axis-parallel strips of ink told by
// their extent along the axis, the cross position of their centre line and
// their thickness, all in working pixels. A band's orientation is the list
// that holds it: `bh` runs along image x, `bv` along image y.

#include <opencv2/core.hpp>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace orvu::bg_detect {

struct Band {
  double a0 = 0.0, a1 = 0.0;  // first and last position along the axis
  double c = 0.0;             // cross position of the centre (or face) line
  double h = 0.0;             // thickness across the axis
  friend bool operator==(const Band&, const Band&) = default;
};
using Bands = std::vector<Band>;

// Section heights seen by a scan: every section counts in `tot`, those too
// thick for a wall also in `bad`.
struct ScanStat {
  long long tot = 0, bad = 0;
};

// Scanning (columns of `mask` are the scan lines): (thick, thin) bands.
std::pair<Bands, Bands> _scan_sections(const cv::Mat& mask, double lmin, double tmin_px, double tmax_px,
                                       ScanStat* stat = nullptr);
// Bands along the x axis of `mask`, thin line pairs turned into wall bands.
Bands _bands(const cv::Mat& mask, double lmin, double tmin_px, double tmax_px, double ref_px,
             ScanStat* stat = nullptr);
// Closing and opening per orientation, then (bh, bv).
std::pair<Bands, Bands> _bands_both(const cv::Mat& src, double k_open, double lmin, double tmin_px, double tmax_px,
                                    double ref_px, double k_close = 0.0, ScanStat* stat = nullptr);

// Whether band b continues band k on one line.
bool _colinear(const Band& k, const Band& b, double ctol, double cap, double slope = 0.12,
               std::optional<double> dx_max = std::nullopt);
bool _thick_near(double ha, double hb, double ratio);
// The pieces of each line drawn as one band.
Bands _redraw(const Bands& bands, double ctol, double gap_px, double cap, double slope = 0.12,
              std::optional<double> dx_max = std::nullopt);

// Overlapping or touching pieces of one line fused; repeated bands dropped.
Bands _merge(const Bands& bands, double gap_px, double off_px);
Bands _dedupe(const Bands& bands);

// Pieces of one line joined across gaps up to gap_px.
Bands _join_bands(const Bands& bands, double gap_px, double ctol = 3.0, std::optional<double> cap = std::nullopt,
                  double slope = 0.12, std::optional<double> dx_max = std::nullopt);
// Band ends of `src` moved onto the line of a crossing band of `tgts`.
void _snap(Bands& src, const Bands& tgts, double tol);
std::pair<Bands, Bands> _prune_short(const Bands& bh, const Bands& bv, double snap, double min_len,
                                     double min_any = 0.0);
// Outlying thicknesses replaced by the median of both lists: (bh, bv, med).
std::tuple<Bands, Bands, double> _unify_thick(const Bands& bh, const Bands& bv, double u);

// Median of a list (mean of the middle two for an even count); 0 when empty.
double median(std::vector<double> v);

}  // namespace orvu::bg_detect
