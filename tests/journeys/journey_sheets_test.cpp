// Plan sheets through the window: the PNG export per storey, a second storey
// copied from the first, and the print preview with every paper size.

#include "journey_user.h"

#include "mainwin/print_preview.h"
#include "render/sheet.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace orvu::journeys {
namespace {

namespace R = orvu::render;

// Share of pixels in `r` that are clearly darker than paper.
double ink(const QImage& img, const QRect& r) {
  long long dark = 0, all = 0;
  for (int y = r.top(); y <= r.bottom(); y += 2)
    for (int x = r.left(); x <= r.right(); x += 2) {
      ++all;
      if (qGray(img.pixel(x, y)) < 160) ++dark;
    }
  return all ? double(dark) / double(all) : 0.0;
}

// An A3 sheet in landscape with a plan in its drawing area and a filled title block.
void expect_sheet(const QString& file) {
  SCOPED_TRACE(file.toStdString());
  const QImage img(file);
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.width(), 3600);
  EXPECT_NEAR(double(img.width()) / img.height(), R::A3_W / R::A3_H, 0.002);
  const double s = img.width() / R::A3_W;
  const QRect block(int((R::A3_W - R::A3_EDGE - R::TB_W) * s) + 4,
                    int((R::A3_H - R::A3_EDGE - R::TB_H) * s) + 4, int(R::TB_W * s) - 8,
                    int(R::TB_H * s) - 8);
  EXPECT_GT(ink(img, block), 0.01);
  const QRect drawing(int(R::A3_BIND * s) + 10, int(R::A3_EDGE * s) + 10,
                      int((R::A3_W - R::A3_BIND) * s) - 40, int((R::A3_H - R::TB_H) * s) - 80);
  EXPECT_GT(ink(img, drawing), 0.002);
}

class SheetsJourney : public Journey {
 protected:
  QString path(const QString& name) const { return QDir(tmp_.path()).filePath(name); }
};

TEST_F(SheetsJourney, ExportEachStoreyThenPreviewEveryPaper) {
  // A small plan: two rooms side by side.
  choose_tool(C::RECT);
  click(0, 0);
  click(4000, 3600);
  click(4000, 0);
  click(7600, 3600);
  key(Qt::Key_Escape);
  ASSERT_EQ(win().project.rooms().size(), 2u);

  // One storey: one sheet where the user says.
  answer(path("plan.png"));
  command("导出平面效果图…");
  ASSERT_GE(sp.asked().size(), 2u);
  EXPECT_EQ(sp.asked().at(sp.asked().size() - 2).title, "导出平面效果图");
  EXPECT_EQ(last_asked().title, "导出成功");
  expect_sheet(path("plan.png"));

  // A second storey copied from the first, then one sheet per storey.
  menu_entry(win().menu_floors, "复制当前层");
  ASSERT_EQ(win().project.floor_count(), 2);
  EXPECT_EQ(win().project.cur, 1);
  EXPECT_EQ(win().project.rooms().size(), 2u);
  answer(path("sheets.png"));
  command("导出平面效果图…");
  EXPECT_EQ(sp.asked().at(sp.asked().size() - 2).title, "导出各层平面图（共 2 层，每层一张）");
  EXPECT_EQ(last_asked().title, "导出成功");
  const QStringList made = QDir(tmp_.path()).entryList({"sheets-*.png"}, QDir::Files, QDir::Name);
  ASSERT_EQ(made.size(), 2) << made.join(", ").toStdString();
  for (int i = 0; i < 2; ++i) {
    const QString want = "sheets-" + QString::fromStdString(win().project.floor_name(i)) + ".png";
    EXPECT_TRUE(made.contains(want)) << want.toStdString();
    expect_sheet(path(want));
  }
  EXPECT_EQ(win().project.cur, 1);  // exporting leaves the storey the user is on

  // The print preview: every paper, then every colour mode, without a failure.
  QStringList papers, failures;
  answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    auto* dlg = dynamic_cast<MW::_PrintPreviewDialog*>(&d);
    if (!dlg) return int(QDialog::Rejected);
    for (int i = 0; i < dlg->cb_paper->count(); ++i) {
      dlg->cb_paper->setCurrentIndex(i);
      QCoreApplication::processEvents();
      papers << dlg->cb_paper->currentText();
      if (dlg->_img.isNull()) failures << "no page image on " + dlg->cb_paper->currentText();
    }
    for (int i = 0; i < dlg->cb_color->count(); ++i) {
      dlg->cb_color->setCurrentIndex(i);
      QCoreApplication::processEvents();
      if (dlg->_img.isNull()) failures << "no page image in " + dlg->cb_color->currentText();
    }
    return int(QDialog::Rejected);
  }));
  const auto asked = sp.asked().size();
  shortcut(Qt::Key_P);
  ASSERT_EQ(sp.asked().size(), asked + 1);
  EXPECT_EQ(last_asked().what, "dialog");
  // Five paper sizes, some in both orientations.
  QStringList sizes;
  for (const QString& p : papers)
    if (!sizes.contains(p.section(u' ', 0, 0))) sizes << p.section(u' ', 0, 0);
  EXPECT_EQ(sizes, (QStringList{"A3", "A4", "A5", "B5", "Letter"})) << papers.join(", ").toStdString();
  EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys
