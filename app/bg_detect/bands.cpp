// Band scanning, collinear runs, merging, joining, end snapping, pruning and
// thickness unification. Every list operation returns new bands except
// `_snap`, which moves the ends of its first list in place; sorts are stable
// and the first partner that passes in list order wins.

#include "bg_detect/bands.h"

#include "base/num.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace orvu::bg_detect {

// Sorts its own copy, so the caller's order stays. An even count gives the mean of the middle two:
// {2, 4, 10, 20} gives 7.
double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) * 0.5;
}

namespace {

// One run of set pixels on a scan line, both ends inclusive, so h is y1 - y0 + 1.
struct Section {
  int y0, y1, h;
};

// A band still growing along the scan. cs and hs hold one centre and thickness per scan line from
// a0 to a1; ly0 and ly1 are its latest section, the one the next line is matched against.
struct Active {
  int a0, a1;
  std::vector<double> cs, hs;
  int ly0, ly1;
};

// Closes a band. Medians keep a few odd scan lines, such as those at a crossing, from shifting its
// centre or thickness.
void emit_band(const Active& b, double lmin, double tmin_px, Bands& thick, Bands& thin) {
  if (double(b.a1 - b.a0 + 1) < lmin) return;
  const Band out{double(b.a0), double(b.a1), median(b.cs), median(b.hs)};
  (out.h < tmin_px ? thin : thick).push_back(out);
}

// One less than the number of scan lines covered, since both ends are pixel positions; emit_band
// adds the 1 back.
double len(const Band& b) { return b.a1 - b.a0; }

}  // namespace

std::pair<Bands, Bands> _scan_sections(const cv::Mat& mask, double lmin, double tmin_px, double tmax_px,
                                       ScanStat* stat) {
  Bands thick, thin;
  if (mask.empty()) return {thick, thin};
  // Each scan line (a column of the mask) becomes one contiguous row.
  cv::Mat t;
  cv::transpose(mask, t);
  std::vector<Active> act, next;
  std::vector<Section> secs;
  std::vector<char> taken;
  for (int a = 0; a < t.rows; ++a) {
    const unsigned char* row = t.ptr<unsigned char>(a);
    secs.clear();
    for (int y = 0; y < t.cols;) {
      if (!row[y]) {
        ++y;
        continue;
      }
      const int y0 = y;
      while (y < t.cols && row[y]) ++y;
      const int h = y - y0;
      // tot counts the set pixels of every section, bad those in sections too thick to be used, so
      // bad never exceeds tot.
      if (stat) stat->tot += h;
      if (double(h) <= tmax_px)
        secs.push_back({y0, y - 1, h});
      else if (stat)
        stat->bad += h;
    }
    taken.assign(secs.size(), 0);
    next.clear();
    for (auto& b : act) {
      // Sections wholly above the band's last one cannot overlap it.
      auto it = std::lower_bound(secs.begin(), secs.end(), b.ly0,
                                 [](const Section& s, int v) { return s.y1 < v; });
      std::ptrdiff_t found = -1;
      for (; it != secs.end() && it->y0 <= b.ly1; ++it) {
        const auto i = it - secs.begin();
        if (taken[i]) continue;
        const int ov = std::min(b.ly1, it->y1) - std::max(b.ly0, it->y0);
        // ov is a difference of inclusive ends, one less than the shared pixels: two equal
        // sections of 10 give 9, which passes 4.5.
        if (double(ov) > 0.45 * double(std::min(b.ly1 - b.ly0 + 1, it->h))) {
          found = i;
          break;
        }
      }
      // A single scan line without a match ends the band; gaps are left to the later merging
      // steps.
      if (found < 0) {
        emit_band(b, lmin, tmin_px, thick, thin);
        continue;
      }
      taken[found] = 1;
      const Section& s = secs[found];
      b.a1 = a;
      b.cs.push_back((s.y0 + s.y1) * 0.5);
      b.hs.push_back(s.h);
      b.ly0 = s.y0;
      b.ly1 = s.y1;
      next.push_back(std::move(b));
    }
    for (std::size_t i = 0; i < secs.size(); ++i)
      if (!taken[i])
        next.push_back({a, a, {(secs[i].y0 + secs[i].y1) * 0.5}, {double(secs[i].h)}, secs[i].y0, secs[i].y1});
    std::swap(act, next);
  }
  // Bands that reach the last scan line have not been closed by the loop.
  for (const auto& b : act) emit_band(b, lmin, tmin_px, thick, thin);
  return {thick, thin};
}

// Returns thick bands as they are and pairs thin lines as the two faces of one wall. Thin lines
// that find no partner are dropped, except in the long-line case below.
Bands _bands(const cv::Mat& mask, double lmin, double tmin_px, double tmax_px, double ref_px, ScanStat* stat) {
  auto [thick, thin_all] = _scan_sections(mask, lmin, tmin_px, tmax_px, stat);
  Bands thin;
  for (const auto& b : thin_all)
    if (len(b) >= std::max(lmin, 3.0 * b.h)) thin.push_back(b);

  // With fewer than three thick bands, long thin lines count as walls themselves, and the result
  // holds only them.
  if (thick.size() < 3 && !thin.empty()) {
    Bands long_thin;
    for (const auto& b : thin)
      if (len(b) >= std::max(4.0 * lmin, 8.0 * b.h)) long_thin.push_back(b);
    if (!long_thin.empty()) {
      const double R = ref_px != 0.0 ? ref_px : tmin_px;
      // The thickness given to thinner lines, at least 2: ref_px 4 with tmin_px 6 gives 4, and
      // without a reference it is tmin_px.
      const double t_def = std::max(2.0, std::min(R, tmin_px));
      for (auto& b : long_thin) b.h = std::max(b.h, t_def);
      return long_thin;
    }
  }

  std::stable_sort(thin.begin(), thin.end(), [](const Band& x, const Band& y) { return x.c < y.c; });
  std::vector<char> paired(thin.size(), 0);
  Bands out = thick;
  for (std::size_t i = 0; i < thin.size(); ++i) {
    if (paired[i]) continue;
    const Band& bi = thin[i];
    for (std::size_t j = i + 1; j < thin.size(); ++j) {
      if (paired[j]) continue;
      const Band& bj = thin[j];
      const double gap = bj.c - bi.c;
      // Lines are sorted by centre, so the later ones lie even farther away.
      if (gap > tmax_px) break;
      if (gap < tmin_px || (ref_px > 0.0 && gap < 0.5 * ref_px)) continue;
      const double ov = std::min(bi.a1, bj.a1) - std::max(bi.a0, bj.a0);
      if (ov < 0.5 * std::min(len(bi), len(bj))) continue;
      paired[i] = paired[j] = 1;
      // The wall spans the outer edges of both lines: centres 10 and 20, each 2 thick, give edges
      // 9 and 21, so centre 15 and thickness 12.
      const double e_lo = bi.c - 0.5 * bi.h, e_hi = bj.c + 0.5 * bj.h;
      out.push_back({std::min(bi.a0, bj.a0), std::max(bi.a1, bj.a1), (e_lo + e_hi) * 0.5, e_hi - e_lo});
      break;
    }
  }
  return out;
}

std::pair<Bands, Bands> _bands_both(const cv::Mat& src, double k_open, double lmin, double tmin_px, double tmax_px,
                                    double ref_px, double k_close, ScanStat* stat) {
  const int ko = std::max(1, int(k_open));
  const int kc = int(k_close);
  const cv::Mat kh = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(ko, 1));
  cv::Mat sh = src, sv = src;
  if (kc >= 3) {
    cv::morphologyEx(src, sh, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(1, kc)));
    cv::morphologyEx(src, sv, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kc, 1)));
  }
  cv::Mat oh, ov, ovt;
  cv::morphologyEx(sh, oh, cv::MORPH_OPEN, kh);
  Bands bh = _bands(oh, lmin, tmin_px, tmax_px, ref_px, stat);
  sh.release();
  oh.release();
  cv::morphologyEx(sv, ov, cv::MORPH_OPEN, kh.t());
  sv.release();
  // Transposed so that the same scan serves vertical bands: in bv the ends a0 and a1 are y
  // positions and c is x.
  cv::transpose(ov, ovt);
  ov.release();
  Bands bv = _bands(ovt, lmin, tmin_px, tmax_px, ref_px, stat);
  return {std::move(bh), std::move(bv)};
}

// A thickness of 0 matches anything. With ratio 0.5, 10 and 20 match but 9 and 20 do not.
bool _thick_near(double ha, double hb, double ratio) {
  const double lo = std::fabs(ha), hi = std::fabs(hb);
  if (lo <= 0.0 || hi <= 0.0) return true;
  return std::min(lo, hi) >= ratio * std::max(lo, hi);
}

// Overlapping bands must nearly share a centre line. Past dx_max a fixed offset limit and similar
// thickness are asked for; for shorter gaps the limit grows with the distance between midpoints,
// which allows for a slightly tilted line. With ctol 3, slope 0.02 and midpoints 200 apart it is
// 7, unless cap is lower.
bool _colinear(const Band& k, const Band& b, double ctol, double cap, double slope, std::optional<double> dx_max) {
  const double ov = std::min(k.a1, b.a1) - std::max(k.a0, b.a0);
  const double dy = std::fabs(k.c - b.c);
  if (ov > 0.0) return dy <= std::max(2.0, 0.5 * std::min(k.h, b.h));
  const double dx = -ov;
  if (dx_max && dx > *dx_max) return dy <= 1.6 * ctol && _thick_near(k.h, b.h, 0.5);
  const double daxis = std::fabs((k.a0 + k.a1) * 0.5 - (b.a0 + b.a1) * 0.5);
  return dy <= std::min(cap, ctol + slope * daxis);
}

// Gathers pieces into lines from left to right. Among the lines that pass, the one with the
// nearest midpoint takes the piece, not the first found; on a tie the earlier line keeps it.
Bands _redraw(const Bands& bands, double ctol, double gap_px, double cap, double slope, std::optional<double> dx_max) {
  struct Line {
    double lo, hi, c, h, hlen, wsum, wlen;
  };
  Bands sorted = bands;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Band& x, const Band& y) { return x.a0 < y.a0; });
  std::vector<Line> lines;
  for (const auto& b : sorted) {
    const double mid = (b.a0 + b.a1) * 0.5;
    Line* best = nullptr;
    double bd = 1e18;
    for (auto& L : lines) {
      if (std::max({0.0, L.lo - b.a1, b.a0 - L.hi}) > gap_px) continue;
      if (!_colinear({L.lo, L.hi, L.c, L.h}, b, ctol, cap, slope, dx_max)) continue;
      const double daxis = std::fabs(mid - (L.lo + L.hi) * 0.5);
      if (daxis < bd) {
        best = &L;
        bd = daxis;
      }
    }
    // The added 1 gives a piece of zero length some weight.
    const double wl = b.a1 - b.a0 + 1.0;
    if (!best) {
      lines.push_back({b.a0, b.a1, b.c, b.h, b.a1 - b.a0, b.c * wl, wl});
      continue;
    }
    Line& L = *best;
    L.lo = std::min(L.lo, b.a0);
    L.hi = std::max(L.hi, b.a1);
    L.wsum += b.c * wl;
    L.wlen += wl;
    // Length-weighted mean of all pieces so far: centre 100 with weight 10 and centre 103 with
    // weight 20 give 102.
    L.c = L.wsum / std::max(1e-6, L.wlen);
    // Thickness comes from the longest single piece, not from an average.
    if (b.a1 - b.a0 > L.hlen) {
      L.hlen = b.a1 - b.a0;
      L.h = b.h;
    }
  }
  Bands out;
  out.reserve(lines.size());
  for (const auto& L : lines) out.push_back({L.lo, L.hi, L.c, L.h});
  return out;
}

Bands _merge(const Bands& bands, double gap_px, double off_px) {
  Bands sorted = bands;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Band& x, const Band& y) { return x.c < y.c; });
  Bands keep;
  for (const auto& b : sorted) {
    Band* hit = nullptr;
    for (auto& k : keep) {
      if (std::fabs(k.c - b.c) > std::max(2.0, std::min(off_px, 0.5 * std::min(k.h, b.h)))) continue;
      // Checked from both sides because the order is by centre, so b may lie before or after k.
      if (b.a0 - k.a1 <= gap_px && k.a0 - b.a1 <= gap_px) {
        hit = &k;
        break;
      }
    }
    if (!hit) {
      keep.push_back(b);
      continue;
    }
    Band& k = *hit;
    const double la = len(k), lb = len(b), tot = la + lb;
    // Two bands of zero length would divide by zero; the kept one then retains its centre and
    // thickness.
    if (tot > 0.0) {
      k.c = (k.c * la + b.c * lb) / tot;
      k.h = (k.h * la + b.h * lb) / tot;
    }
    k.a0 = std::min(k.a0, b.a0);
    k.a1 = std::max(k.a1, b.a1);
  }
  return keep;
}

// Longest first, so a band is tested against kept ones at least as long. A covered band is dropped
// without changing the one that covers it.
Bands _dedupe(const Bands& bands) {
  Bands sorted = bands;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Band& x, const Band& y) { return len(x) > len(y); });
  Bands out;
  for (const auto& b : sorted) {
    bool covered = false;
    for (const auto& k : out) {
      if (std::fabs(k.c - b.c) > std::max(2.0, 0.5 * std::min(k.h, b.h))) continue;
      const double ov = std::min(k.a1, b.a1) - std::max(k.a0, b.a0);
      if (ov >= 0.9 * std::min(len(k), len(b))) {
        covered = true;
        break;
      }
    }
    if (!covered) out.push_back(b);
  }
  return out;
}

Bands _join_bands(const Bands& bands, double gap_px, double ctol, std::optional<double> cap, double slope,
                  std::optional<double> dx_max) {
  // Sorting by the rounded centre lets pieces whose centres differ by a fraction of a pixel follow
  // each other by start.
  std::vector<std::pair<std::int64_t, Band>> keyed;
  keyed.reserve(bands.size());
  for (const auto& b : bands) keyed.emplace_back(num::round_int(b.c), b);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second.a0 < y.second.a0;
  });
  // Without a cap the limit for short gaps stays at ctol, and a positive slope has no effect.
  const double cp = cap.value_or(ctol);
  Bands out;
  for (const auto& [key, b] : keyed) {
    Band* hit = nullptr;
    for (auto& k : out)
      if (_colinear(k, b, ctol, cp, slope, dx_max) && b.a0 - k.a1 <= gap_px) {
        hit = &k;
        break;
      }
    if (!hit) {
      out.push_back(b);
      continue;
    }
    Band& k = *hit;
    // At least 1 each, so the weighted mean never divides by zero.
    const double la = std::max(1.0, len(k)), lb = std::max(1.0, len(b));
    k.c = (k.c * la + b.c * lb) / (la + lb);
    k.h = la >= lb ? k.h : b.h;
    // A piece that starts before the kept band widens it too: no wall piece is lost.
    k.a0 = std::min(k.a0, b.a0);
    k.a1 = std::max(k.a1, b.a1);
  }
  return out;
}

namespace {

// The nearest target line within tol of end value e, for a band on line c.
const Band* snap_target(double c, double e, const Bands& tgts, double tol) {
  const Band* best = nullptr;
  double bd = 0.0;
  for (const auto& o : tgts) {
    // The target must reach the band's line, give or take tol; being near the end value alone is
    // not enough.
    if (!(o.a0 - tol <= c && c <= o.a1 + tol)) continue;
    const double d = std::fabs(o.c - e);
    if (d <= tol && (!best || d < bd)) {
      best = &o;
      bd = d;
    }
  }
  return best;
}

// True when either end of b meets a band of the other direction within snap.
bool corner(const Band& b, const Bands& other, double snap) {
  for (const double e : {b.a0, b.a1})
    for (const auto& o : other)
      if (o.a0 - snap <= b.c && b.c <= o.a1 + snap && std::fabs(o.c - e) <= snap) return true;
  return false;
}

}  // namespace

void _snap(Bands& src, const Bands& tgts, double tol) {
  for (auto& b : src) {
    for (int end = 0; end < 2; ++end) {
      const double e = end == 0 ? b.a0 : b.a1;
      const Band* o = snap_target(b.c, e, tgts, tol);
      if (!o) continue;
      // Tried on a copy, so a move that would leave the band shorter than 2, or turn its ends
      // round, is discarded. The second end is judged against the already moved first one.
      Band trial = b;
      (end == 0 ? trial.a0 : trial.a1) = o->c;
      if (trial.a1 - trial.a0 >= 2.0) b = trial;
    }
  }
}

std::pair<Bands, Bands> _prune_short(const Bands& bh, const Bands& bv, double snap, double min_len, double min_any) {
  Bands nh, nv;
  for (const auto& b : bh)
    if (len(b) >= min_len || (len(b) >= min_any && corner(b, bv, snap))) nh.push_back(b);
  // Tested against nh, not bh, so a short vertical band cannot stay because of a horizontal one
  // just dropped. Swapping the two loops would change the result.
  for (const auto& b : bv)
    if (len(b) >= min_len || (len(b) >= min_any && corner(b, nh, snap))) nv.push_back(b);
  return {nh, nv};
}

// Replaces only outlying thicknesses by the common median: at median 10, 4 and 19 become 10 while
// 5 and 18 stay. The median is returned as the new unit; u comes back only when there are no
// bands.
std::tuple<Bands, Bands, double> _unify_thick(const Bands& bh, const Bands& bv, double u) {
  std::vector<double> hs;
  for (const auto& b : bh) hs.push_back(b.h);
  for (const auto& b : bv) hs.push_back(b.h);
  if (hs.empty()) return {bh, bv, u};
  const double med = median(hs);
  const auto fix = [med](const Bands& arr) {
    Bands out;
    out.reserve(arr.size());
    for (const auto& b : arr)
      out.push_back({b.a0, b.a1, b.c, (b.h < 0.45 * med || b.h > 1.8 * med) ? med : b.h});
    return out;
  };
  return {fix(bh), fix(bv), med};
}

}  // namespace orvu::bg_detect
