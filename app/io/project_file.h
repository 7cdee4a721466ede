#pragma once
// The project file: the project's dictionary form as one UTF-8 JSON document
// in the project-file layout. Saving is atomic: the text goes to a temporary
// file beside the target, which replaces the target only once every byte is
// written, so a failed save leaves the previous file as it was.

#include "base/value.h"

#include <string>
#include <string_view>

class QString;

namespace orvu::models {
class Project;
}

namespace orvu::io {

// The project-file text of a document: json::dump with the platform's line ends.
std::string document_text(const Value& doc);

// Reads a project document: the file must be UTF-8 JSON whose top level is an
// object. Throws ValueError (Chinese) otherwise.
Value read_document(const QString& path);

// Writes the project's dictionary form to `path` and returns true. The
// dictionary form brings every storey's room data up to date first, which is
// the one change saving makes to the project. Throws ValueError on any
// failure, leaving a file already at `path` untouched.
bool save_project(const QString& path, models::Project& project);

// A new project read from the file at `path`. Throws ValueError (Chinese) when
// the file is missing, unreadable, not UTF-8, not JSON, not an object, or holds
// a record that lacks a required key or has a value of the wrong type.
// Imported 3D models that the project's items use are made known to the model
// library, as opening a project does.
models::Project load_project(const QString& path);

// Opens the file at `path` into the live project: the file is read into a new
// project first, and only when that succeeds does the live project take over
// its contents (it keeps its address). On failure the live project is unchanged.
void open_project(const QString& path, models::Project& project);

}  // namespace orvu::io
