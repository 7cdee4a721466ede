// The stand-in services and dialogs the main window works with until their
// own subsystems land, and the prompts the window's dialogs go through.

#include "cloud_ui/cloud_ui.h"
#include "guard/guard.h"
#include "diag/diag.h"
#include "mainwin/main_window.h"
#include "mainwin/zone_dialog.h"
#include "models/project.h"
#include "zone/zone.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"
#include "roof/roof_service.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QPushButton>
#include <QRegularExpression>

#include "roof/geometry.h"

#include <stdexcept>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;
using orvu::Value;

TEST(MwServices, RoofParametersMergeAndEngineGivesTheReason) {
  orvu::models::Project pr("x");
  pr.roof = Value::object({{"style", "gable"}, {"pitch", 30}});
  // Merging goes key by key: pitch 30 becomes 25.5, eave is added and style, which is not
  // mentioned, stays.
  orvu::roof::set_param(pr, Value::object({{"pitch", 25.5}, {"eave", 600}}));
  // The text also fixes the key order: the replaced pitch keeps its place and the new key goes
  // last.
  EXPECT_EQ(pr.roof.dump(), R"({"style":"gable","pitch":25.5,"eave":600})");
  EXPECT_EQ(orvu::roof::params(pr).at("pitch"), 25.5);
  pr.roof = Value();  // a missing dictionary counts as empty
  orvu::roof::set_param(pr, Value::object({{"eave", 500}}));
  EXPECT_EQ(pr.roof.dump(), R"({"eave":500})");
  // No rooms to cover: every answer carries the roof's own reason.
  const std::string why = orvu::roof::geometry(pr)->why;
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(orvu::roof::report(pr), "屋顶：" + why);
  EXPECT_EQ(orvu::roof::build(pr), std::make_pair(0, why));
  // The plan is still a proper object, with ok set to false and the same reason as the report and
  // the build.
  EXPECT_EQ(orvu::roof::plan(pr), Value({{"ok", false}, {"why", why}}));
}

TEST(MwServices, RoomFunctionsAndDiagnosisCountStayEmpty) {
  orvu::models::Project pr("x");
  const Value res = orvu::zone::analyze(pr, false);
  // With no rooms the result still holds an array, so callers can loop over it without checking
  // for the key; applying it changes nothing and returns 0.
  ASSERT_TRUE(res.at("rooms").is_array());
  EXPECT_TRUE(res.at("rooms").empty());
  EXPECT_EQ(orvu::zone::apply(pr, res), 0);
  EXPECT_EQ(orvu::diag::count(pr), std::make_pair(0, 0));
}

TEST_F(MwTest, GuardLogsATimedLineAndCountsNoLibrary) {
  const orvu::guard::Status st = orvu::guard::status();
  EXPECT_FALSE(st.lib_present);
  EXPECT_FALSE(st.quick_ok);
  orvu::guard::log("封印异常：测试");
  QFile f(QDir(QString::fromStdString(orvu::appinfo::USER_DATA_DIR())).filePath("model_guard.log"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString line = QString::fromUtf8(f.readAll());
  // Anchored at both ends, the pattern needs the file to hold exactly one line: a bracketed date
  // and time, the text and a line break. The log must therefore not exist before this test.
  EXPECT_TRUE(QRegularExpression(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] 封印异常：测试\n$)").match(line).hasMatch())
      << line.toStdString();
}

TEST(MwServices, AgreementWindowIsModalThroughThePrompts) {
  P::ScriptedPrompts s;
  P::ScopedPrompts scope(s);
  QSize seen;
  QString text;
  s.answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    // Size and text are read inside the callback, while the dialog is certain to be alive.
    seen = d.size();
    if (auto* b = d.findChild<QTextBrowser*>()) text = b->toPlainText();
    return int(QDialog::Rejected);
  }));
  orvu::cloud_ui::show_agreement(nullptr);
  EXPECT_EQ(s.asked().back().title, "用户许可协议与免责声明");
  EXPECT_EQ(seen, QSize(660, 640));
  EXPECT_TRUE(text.contains("一、定义"));
}

TEST(MwPrompts, ScriptedFilesChoicesAndDialogs) {
  P::ScriptedPrompts s;
  P::ScopedPrompts scope(s);
  auto& p = P::prompts();
  s.answer(QStringList{"/a.obj", "/b.glb"});
  EXPECT_EQ(p.open_files(nullptr, "导入 3D 模型", {}, {}), (QStringList{"/a.obj", "/b.glb"}));
  // The single queued answer was used by the call above, so this one returns an empty list.
  EXPECT_TRUE(p.open_files(nullptr, "导入 3D 模型", {}, {}).isEmpty());  // nothing left: cancelled

  const QStringList buttons = {"保存", "不保存", "取消"};
  s.answer(QStringLiteral("不保存"));
  // The answer is matched by its text, and the result is its position in the list: 不保存 is button
  // 1.
  EXPECT_EQ(p.choose(nullptr, "未保存", "?", buttons, 0, 2), 1);
  s.answer(QStringLiteral("别的"));
  EXPECT_EQ(p.choose(nullptr, "未保存", "?", buttons, 0, 2), 2);  // unknown answer: the escape button
  // An empty queue ends the same way as an unknown answer, with button 2.
  EXPECT_EQ(p.choose(nullptr, "未保存", "?", buttons, 0, 2), 2);

  QDialog dlg;
  dlg.setWindowTitle("楼层设置");
  // A queued true means Accepted for a dialog and yes for confirm(); with nothing queued the
  // dialog is rejected. The record takes its title from the window title.
  s.answer(true);
  EXPECT_EQ(p.run_dialog(dlg), QDialog::Accepted);
  EXPECT_EQ(p.run_dialog(dlg), QDialog::Rejected);
  EXPECT_EQ(s.asked().back().what, "dialog");
  EXPECT_EQ(s.asked().back().title, "楼层设置");
  s.answer(true);
  EXPECT_TRUE(p.confirm(nullptr, "校正比例", "?"));
}

TEST(MwDialogs, ZoneResultAcceptsOnlyThroughItsApplyButton) {
  // The project lives only until the end of this statement, so the dialog has to work from the
  // analysis result alone.
  MW::_ZoneDialog dlg(nullptr, orvu::zone::analyze(*std::make_unique<orvu::models::Project>("x"), false));
  EXPECT_EQ(dlg.windowTitle(), "户型功能区分析");
  EXPECT_EQ(dlg.size(), QSize(640, 580));
  EXPECT_TRUE(dlg.text->isReadOnly());
  EXPECT_EQ(dlg.text->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(dlg.btn_apply->isDefault());
  // The dialog is not run modally; the clicks set its result directly. Close goes first, so the
  // change to Accepted can come only from the apply button.
  dlg.btn_close->click();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  dlg.btn_apply->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

