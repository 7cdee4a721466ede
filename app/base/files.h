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

// Far above any real project or index (a 50 MB project is already huge), low
// enough that a stray huge file cannot exhaust memory.
inline constexpr long long MAX_READ_BYTES = 512LL * 1024 * 1024;

// Reads the whole file as bytes. Only a regular file (links followed) of at
// most MAX_READ_BYTES is read: a pipe, device or folder is refused at once,
// never waited on. Throws ValueError (Chinese) when it is missing, a link
// loop, not a regular file, too large or unreadable.
std::string read_file(const QString& path);

// read_file's rules with another size cap, for readers whose callers tell a
// file they cannot get (FileError: missing, not regular, unreadable) from one
// that is too large (ValueError with `too_large`); `no_memory` words a failed
// allocation (ValueError).
std::string read_file_capped(const QString& path, long long max_bytes, const std::string& too_large,
                             const std::string& no_memory);

}  // namespace orvu::files
