#pragma once
// The command line of both bake tools: "--seal-key KEYFILE [FOLDER]". The key
// file is the private key that seals the library; the build names it.

#include <QStringList>

#include <optional>
#include <string>

namespace orvu::bake {

struct ToolArgs {
  std::string seal_key;
  std::string dir;  // empty: the folder a development run reads
};

// The arguments after the program name; none when they do not fit the form.
inline std::optional<ToolArgs> tool_args(const QStringList& args) {
  if (args.size() < 2 || args.size() > 3 || args[0] != QLatin1String("--seal-key") || args[1].isEmpty()) return std::nullopt;
  if (args.size() == 3 && (args[2].isEmpty() || args[2].startsWith(QLatin1Char('-')))) return std::nullopt;
  return ToolArgs{args[1].toStdString(), args.size() == 3 ? args[2].toStdString() : std::string()};
}

}  // namespace orvu::bake
