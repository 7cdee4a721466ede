#pragma once
// The constant texts the root scene document is composed from.

namespace orvu::gpu3d {

// The document: "@@ROOT_BODY@@" (list models and root functions),
// "@@CONTENT@@" (what the 3D scene holds) and "@@ENVMAP@@" (light probe lines).
extern const char* const QML_TEMPLATE;
// The data-driven parts of the view's document.
extern const char* const ROOT_BODY;
extern const char* const ROOT_LAYER;
// The thumbnail renderer's scene: a transparent view of one model.
extern const char* const THUMB_QML;

}  // namespace orvu::gpu3d
