#pragma once
// File access of the model readers: the model file itself, and the companion
// files it names (MTL libraries, glTF buffers), which stay inside the model's
// folder whatever the file says.

#include "mesh/mesh.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace orvu::mesh {

// Reads a whole model or buffer file. Only a regular file of at most
// MAX_MODEL_BYTES is read. Throws FileError when the file system refuses
// (missing, a folder, a pipe, unreadable) and ValueError when it is too large.
std::string read_model_file(const QString& path);

// The companion `name` of a model in `folder`, or nothing when it is refused or
// missing. Windows-made models are understood: "\" separates folders, an
// absolute name is looked up by its file name in the folder, and when the exact
// name is missing each component is matched ignoring letter case. A name that
// climbs out of the folder (also through a link) or is no regular file is refused.
std::optional<QString> find_companion(const QString& folder, std::string_view name);

// The text with every byte sequence that is not valid UTF-8 dropped.
std::string drop_invalid_utf8(std::string_view bytes);

// The lower-cased extension of a path: from the file name's last dot on, the
// name's leading dots not counting; empty when there is none.
QString extension_of(const QString& path);

// The folder part of a path ("" gives ".").
QString folder_of(const QString& path);

// Throw ValueError when `more` triangles (vertices) would pass MAX_TRIS (MAX_VERTS).
void room_for_tris(std::size_t have, std::size_t more);
void room_for_verts(std::size_t have, std::size_t more);

// The mesh of what a reader gathered, without the triangles (and their colours)
// that index outside `verts`, and without the vertices no triangle uses.
Mesh finish_mesh(std::vector<Vec3> verts, std::vector<Tri> tris, std::vector<Rgb> cols, std::string path);

}  // namespace orvu::mesh
