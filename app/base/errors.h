#pragma once
// Error types of the program's own call paths. Messages are UTF-8 and, where a
// user reads them, Chinese.

#include <stdexcept>
#include <string>

namespace orvu {

// A bad value from outside (project file, model file, user input): the text is shown to the user.
class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file system refused a file (missing, unreadable, not a regular file).
// Kept apart from ValueError: the file's content is not at fault.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The operating system refused a write for lack of permission (EACCES, EPERM,
// EROFS): the user has to pick another place, so callers tell it apart.
class PermissionError : public ValueError {
 public:
  using ValueError::ValueError;
};

}  // namespace orvu
