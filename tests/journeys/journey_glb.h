#pragma once
// The scenes a GPU 3D view wrote (its struct.glb and every scene.glb and
// struct.glb under the cache) through the Khronos glTF validator.

#include "appinfo/appinfo.h"
#include "gpu3d/quick_view.h"
#include "support/gltf_validator.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

namespace orvu::journeys {

// Expects no validator error in any of them; the reason when the validator
// cannot run here (the caller skips), else empty.
inline QString expect_view_glbs_valid(const gpu3d::QuickView3D& view) {
  const QDir shown = QFileInfo(QUrl(QString::fromStdString(view._struct_url)).toLocalFile()).dir();
  const QString scene_glb = QDir(shown.absolutePath() + "/..").absoluteFilePath("struct.glb");
  EXPECT_TRUE(QFileInfo::exists(scene_glb)) << scene_glb.toStdString();
  const QString node = gltf_check::find_node();
  if (const QString why = gltf_check::missing(node); !why.isEmpty()) return why;
  QStringList checked;
  QDirIterator it(QString::fromStdString(appinfo::CACHE_DIR()), {"scene.glb", "struct.glb"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString glb = QFileInfo(it.next()).absoluteFilePath();
    checked << glb;
    const gltf_check::NodeRun r = gltf_check::validate(node, glb);
    EXPECT_EQ(r.exit, 0) << glb.toStdString() << ":\n" << r.out.toStdString();
  }
  EXPECT_TRUE(checked.contains(QFileInfo(scene_glb).absoluteFilePath())) << checked.join(", ").toStdString();
  return {};
}

}  // namespace orvu::journeys
