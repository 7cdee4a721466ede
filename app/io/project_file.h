#pragma once
// The project file: the project's dictionary form as one UTF-8 JSON document
// in the project-file layout. Saving is atomic: the text goes to a temporary
// file beside the target, which replaces the target only once every byte is
// written, so a failed save leaves the previous file as it was.

#include "base/value.h"

#include <string>
#include <string_view>
#include <vector>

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
// the file is missing, not a regular file, too large, unreadable, not UTF-8,
// not JSON, not an object, or holds a record that lacks a required key or has
// a value of the wrong type. Imported 3D models that the project's items use
// are made known to the model library, as opening a project does; a model
// that fails does not fail the load: its text goes to `model_failures`, or to
// the error stream when that is null.
models::Project load_project(const QString& path, std::vector<std::string>* model_failures = nullptr);

// Opens the file at `path` into the live project: the file is read into a new
// project first, and only when that succeeds does the live project take over
// its contents (it keeps its address). On failure the live project is unchanged.
// Returns the texts of the imported models that could not be registered, for
// the caller to show (the main window's status bar).
[[nodiscard]] std::vector<std::string> open_project(const QString& path, models::Project& project);

}  // namespace orvu::io
