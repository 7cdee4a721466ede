// The JSON reader: any bytes end in a Value or ValueError, and what it reads
// writes back to text that reads to the same text again.

#include "base/json_text.h"
#include "fuzz_util.h"

namespace json = orvu::json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvu::Value v;
  if (!fuzz::reads([&] { v = json::parse(fuzz::bytes_of(data, size)); })) return 0;
  std::string once, again;
  fuzz::must("json dump/parse round trip:", [&] {
    once = json::dump(v);
    again = json::dump(json::parse(once));
  });
  if (once != again) fuzz::finding("json round trip changed the text");
  // The one-line forms read back as well.
  fuzz::must("json compact form:", [&] {
    json::parse(json::dump(v, json::DumpOptions{.compact = true}));
    json::parse(json::dump(v, json::DumpOptions{.ensure_ascii = true, .sort_keys = true}));
  });
  return 0;
}
