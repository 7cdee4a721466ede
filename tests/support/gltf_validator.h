#pragma once
// The Khronos glTF validator (tests/gltf/validate.js, installed by
// `npm ci --prefix tests/gltf`) run on a file through Node.js.

#include "build_config.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace gltf_check {

inline const QString& script() {
  static const QString s = QStringLiteral(ORVU_SOURCE_ROOT "/tests/gltf/validate.js");
  return s;
}

struct NodeRun {
  int exit = -1;
  QString out;
};

inline NodeRun run_node(const QString& node, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(node, QStringList{script()} + args);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return {-1, p.errorString()};
  return {p.exitCode(), QString::fromUtf8(p.readAll()).trimmed()};
}

// The Node.js program, or empty when it is not installed.
inline QString find_node() {
  QString node = QStandardPaths::findExecutable("node");
  if (node.isEmpty()) node = QStandardPaths::findExecutable("nodejs");
  return node;
}

// Why the validator cannot run here, a reason to skip: no Node.js or no
// validator module. Empty when it can.
inline QString missing(const QString& node) {
  if (node.isEmpty()) return QStringLiteral("Node.js is not installed");
  if (run_node(node, {"--version"}).exit == 3)
    return QStringLiteral("the glTF validator module is missing (npm ci --prefix tests/gltf)");
  return {};
}

// The validator's verdict on one file: exit 0 when it found no error; `out`
// holds its counts line ("errors 0 warnings 0 infos 0 hints 0") or its report.
inline NodeRun validate(const QString& node, const QString& file) { return run_node(node, {file}); }

}  // namespace gltf_check
