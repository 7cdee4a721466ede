#include "appinfo/appinfo.h"
#include "splash/startup.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  orvu::appinfo::ignore_file_size_signal();
  try {
    // Folder values first: before the application object and any window exist.
    orvu::appinfo::init_paths();
    return orvu::splash::run_app(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "unknown error\n");
  }
  return 1;
}
