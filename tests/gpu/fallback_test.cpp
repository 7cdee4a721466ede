// The 3D window where no GPU view can draw: a child process opens it under
// each graphics set-up that breaks the GPU view; the screen must show the
// software view's picture (not a white window, not a crash) and the status
// line must say why.

#include "gpu/gpu_fixture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

struct GraphicsEnv {
  const char* var;
  const char* value;
  const char* why;  // in the status line
};

bool near(QColor a, QColor b, int tol) {
  return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
         std::abs(a.blue() - b.blue()) <= tol;
}

}  // namespace

TEST(GpuFallback, WithoutAWorkingGpuViewTheWindowShowsTheSoftwarePicture) {
  if (!orvu::gpu3d::test::renders()) GTEST_SKIP() << "needs a display";
  const GraphicsEnv setups[] = {
      {"QT_XCB_GL_INTEGRATION", "none", "没有可用的 OpenGL"},
      {"QT_QUICK_BACKEND", "software", "Qt Quick 正使用软件渲染"},
  };
  for (const GraphicsEnv& s : setups) {
    SCOPED_TRACE(s.var);
    QTemporaryDir tmp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(s.var), QString::fromLatin1(s.value));
    env.insert(QStringLiteral("LOCALAPPDATA"), tmp.path());
    QProcess probe;
    probe.setProcessEnvironment(env);
    const QString png = tmp.filePath(QStringLiteral("shot.png"));
    probe.start(QStringLiteral(ORVU_FALLBACK_PROBE), {png});
    ASSERT_TRUE(probe.waitForFinished(180000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit) << probe.readAllStandardError().toStdString();
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("view orvu::view3d::View3D\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("已改用软件 3D 视图"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8(s.why))) << out.toStdString();

    const QImage shot(png);
    ASSERT_FALSE(shot.isNull());
    ASSERT_GT(shot.width(), 400);
    ASSERT_GT(shot.height(), 300);
    // The software view's sky at the top left, away from the toolbar.
    EXPECT_TRUE(near(shot.pixelColor(30, 50), QColor(203, 216, 227), 14)) << shot.pixelColor(30, 50).name().toStdString();
    // The flat in the middle: many colours and little white.
    const QRect mid(shot.width() / 4, shot.height() / 4, shot.width() / 2, shot.height() / 2);
    QSet<QRgb> colours;
    int white = 0, all = 0;
    for (int y = mid.top(); y <= mid.bottom(); y += 2)
      for (int x = mid.left(); x <= mid.right(); x += 2) {
        const QRgb c = shot.pixel(x, y);
        colours.insert(c);
        white += qRed(c) > 248 && qGreen(c) > 248 && qBlue(c) > 248;
        ++all;
      }
    EXPECT_GT(colours.size(), 40);
    EXPECT_LT(white * 4, all);
  }
}
