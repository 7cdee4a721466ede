#pragma once
// What a painting prints as text, caught where the painter hands text to its
// device: each line's ink box in device pixels, and the pairs of boxes that
// lie over each other. It reads nothing the painting
// code keeps about its own labels.

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QTextItem>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace orvu::test {

// One printed text: the corners of its ink box in device pixels, in order.
struct TextBox {
  QString text;
  std::array<QPointF, 4> q;
  QPointF centre() const { return (q[0] + q[2]) / 2.0; }
};

namespace label_boxes_detail {

// One run of glyphs as the device got it: its frame, its baseline start and
// advance, and its ink box about that start.
struct Run {
  QString text;
  QTransform t;
  QPointF at;
  double width;
  QRectF ink;
};

class Engine : public QPaintEngine {
 public:
  explicit Engine(std::vector<Run>* out) : QPaintEngine(QPaintEngine::AllFeatures), out_(out) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawLines(const QLineF*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawTextItem(const QPointF& p, const QTextItem& ti) override {
    const QRectF ink = QFontMetricsF(ti.font()).boundingRect(ti.text());
    out_->push_back({ti.text(), painter()->combinedTransform(), p, ti.width(), ink});
  }
  Type type() const override { return QPaintEngine::User; }

 private:
  std::vector<Run>* out_;
};

class Device : public QPaintDevice {
 public:
  Device(int w, int h, std::vector<Run>* out) : w_(w), h_(h), engine_(out) {}
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return w_;
      case PdmHeight: return h_;
      case PdmWidthMM: return int(w_ * 25.4 / 96.0);
      case PdmHeightMM: return int(h_ * 25.4 / 96.0);
      case PdmNumColors: return 1 << 24;
      case PdmDepth: return 32;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  int w_, h_;
  mutable Engine engine_;
};

// The box's projection on the unit axis n.
inline std::pair<double, double> span(const std::array<QPointF, 4>& q, QPointF n) {
  double lo = 1e300, hi = -1e300;
  for (const QPointF& p : q) {
    const double d = p.x() * n.x() + p.y() * n.y();
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  return {lo, hi};
}

}  // namespace label_boxes_detail

// The texts `paint` prints on a w x h device: a halo's or ring's copies of one
// text (the same string within two pixels) kept once, and the runs one line
// falls into where its glyphs come from several fonts (each starting exactly
// where the last ended, on its baseline) joined into one.
inline std::vector<TextBox> printed_texts(int w, int h, const std::function<void(QPainter&)>& paint) {
  std::vector<label_boxes_detail::Run> runs;
  {
    label_boxes_detail::Device dev(w, h, &runs);
    QPainter painter(&dev);
    paint(painter);
  }
  std::vector<label_boxes_detail::Run> joined;
  for (const auto& r : runs) {
    if (!joined.empty()) {
      auto& last = joined.back();
      if (last.t == r.t && std::fabs(last.at.y() - r.at.y()) < 1e-6 &&
          std::fabs(last.at.x() + last.width - r.at.x()) < 1e-6) {
        last.text += r.text;
        last.ink = last.ink.united(r.ink.translated(r.at - last.at));
        last.width += r.width;
        continue;
      }
    }
    joined.push_back(r);
  }
  std::vector<TextBox> lines;
  for (const auto& r : joined) {
    const QRectF b = r.ink.translated(r.at);
    lines.push_back({r.text, {r.t.map(b.topLeft()), r.t.map(b.topRight()), r.t.map(b.bottomRight()),
                              r.t.map(b.bottomLeft())}});
  }
  std::vector<TextBox> out;
  for (const TextBox& b : lines) {
    const bool copy = std::any_of(out.begin(), out.end(), [&](const TextBox& o) {
      const QPointF d = o.centre() - b.centre();
      return o.text == b.text && std::fabs(d.x()) <= 2.0 && std::fabs(d.y()) <= 2.0;
    });
    if (!copy) out.push_back(b);
  }
  return out;
}

// Two boxes lie over each other when they share more than half a pixel
// across every axis of either (separating axes of two parallelograms). Two
// texts on one line (parallel, sharing their height) also run together when
// less than `gap` pixels lie between them: 「2970」 and 「2570」 read as one number.
inline bool boxes_overlap(const TextBox& a, const TextBox& b, double gap = 3.0) {
  using label_boxes_detail::span;
  const auto unit = [](QPointF e) {
    const double len = std::hypot(e.x(), e.y());
    return len > 0.0 ? e / len : QPointF();
  };
  bool apart = false;
  for (const auto* box : {&a.q, &b.q})
    for (int i = 0; i < 2; ++i) {
      const QPointF e = unit((*box)[i + 1] - (*box)[i]);
      const QPointF n(-e.y(), e.x());
      const auto [a0, a1] = span(a.q, n);
      const auto [b0, b1] = span(b.q, n);
      if (std::min(a1, b1) - std::max(a0, b0) <= 0.5) apart = true;
    }
  if (!apart) return true;
  const QPointF ea = unit(a.q[1] - a.q[0]), eb = unit(b.q[1] - b.q[0]);
  if (std::fabs(ea.x() * eb.y() - ea.y() * eb.x()) > 1e-3) return false;  // not one line
  const QPointF na(-ea.y(), ea.x());
  const auto [a0, a1] = span(a.q, na);
  const auto [b0, b1] = span(b.q, na);
  if (std::min(a1, b1) - std::max(a0, b0) <= 0.5) return false;  // lines above one another
  const auto [c0, c1] = span(a.q, ea);
  const auto [d0, d1] = span(b.q, ea);
  return std::max(c0, d0) - std::min(c1, d1) < gap;
}

// Every pair of printed texts that lie over each other.
inline std::vector<std::pair<TextBox, TextBox>> overlapping_texts(const std::vector<TextBox>& boxes) {
  std::vector<std::pair<TextBox, TextBox>> out;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes_overlap(boxes[i], boxes[j])) out.emplace_back(boxes[i], boxes[j]);
  return out;
}

}  // namespace orvu::test
