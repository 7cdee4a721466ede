#pragma once
// Furniture plan symbols and fence marks. Least versions (symbols_least.cpp)
// until the symbol dispatch is built.

#include <QColor>

#include <optional>
#include <string>

class QPainter;

namespace orvu::models {
struct FurnitureItem;
struct Wall;
}  // namespace orvu::models

namespace orvu::render {

// Fence marks along the wall-like segment `seg`: bays of `seg_len` mm in `main` and `acc`.
void _fence_marks(QPainter& painter, const models::Wall& seg, const QColor& main, const QColor& acc,
                  const std::string& kind, std::optional<double> seg_len = std::nullopt);

// One placed item's top-view symbol at its centre, turned by its `rot`.
void _paint_furniture(QPainter& painter, const models::FurnitureItem& f);

}  // namespace orvu::render
