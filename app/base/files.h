#pragma once
// Whole-file reads and atomic, fully checked whole-file writes. Every file the
// program writes for the user (project, indexes, settings) goes through here.

#include <string>
#include <string_view>

class QString;

namespace orvu::files {

// Writes `bytes` to `path` atomically: a temporary file beside the target
// replaces it only once every byte is written. Throws ValueError (Chinese)
// when the file cannot be opened, written or committed; the old file is then untouched.
void write_file(const QString& path, std::string_view bytes);

// Reads the whole file as bytes. Throws ValueError when it is missing or unreadable.
std::string read_file(const QString& path);

}  // namespace orvu::files
