// Bad project files opened through the window: each one is refused with the
// load error box, the open project stays as it was (unsaved edits included)
// and the window goes on repainting and taking clicks.

#include "journey_user.h"

#include "base/json_text.h"
#include "base/value.h"
#include "io/project_file.h"

#include <QDir>
#include <QFile>

#include <limits>

#include <gtest/gtest.h>

namespace orvu::journeys {
namespace {

class BadInputJourney : public Journey {
 protected:
  QString path(const QString& name) const { return QDir(tmp_.path()).filePath(name); }

  static void write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }

  // Draws one room with the rectangle tool and saves it with Ctrl+S.
  void draw_and_save() {
    choose_tool(C::RECT);
    click(0, 0);
    click(4000, 3000);
    right_click(6000, 6000);
    key(Qt::Key_Escape);
    ASSERT_EQ(win().project.rooms().size(), 1u);
    answer(path("home.json"));
    shortcut(Qt::Key_S);
    ASSERT_EQ(win().file_path, path("home.json"));
    ASSERT_FALSE(win().dirty);
  }

  // Opens `file` with Ctrl+O; the unsaved-changes question, when asked, is answered "不保存".
  void open(const QString& file) {
    if (win().dirty) answer(QString("不保存"));
    answer(file);
    shortcut(Qt::Key_O);
  }
};

TEST_F(BadInputJourney, RefusedFilesLeaveTheOpenProjectAndTheWindowWorking) {
  draw_and_save();
  QFile saved(path("home.json"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray good = saved.readAll();

  // An unsaved edit that a refused open must not lose: a second room beside the first.
  choose_tool(C::RECT);
  click(4000, 0);
  click(7000, 3000);
  key(Qt::Key_Escape);
  ASSERT_TRUE(win().dirty);
  const Value before = win().project.to_dict();
  ASSERT_EQ(win().project.rooms().size(), 2u);

  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"truncated.json", good.left(good.size() / 2)},
      {"not_json.json", QByteArray("PK\x03\x04 this is a zip, not a plan \xff\xfe")},
      {"empty.json", QByteArray()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(path(c.name), c.bytes);
    const auto asked = sp.asked().size();
    open(path(c.name));
    ASSERT_GE(sp.asked().size(), asked + 1);
    EXPECT_EQ(last_asked().what, "warn");
    EXPECT_EQ(last_asked().title, "打开失败");
    EXPECT_FALSE(last_asked().text.isEmpty());
    EXPECT_EQ(sp.pending(), 0u);
    EXPECT_EQ(win().project.to_dict(), before);
    EXPECT_EQ(win().project.rooms().size(), 2u);
    EXPECT_EQ(win().file_path, path("home.json"));
    EXPECT_TRUE(win().dirty);
    expect_responsive();
  }
}

// A coordinate no plan can hold (NaN, 1e18, the 1e308 of a damaged file) is
// refused at open with the field named, like a value of the wrong type: the
// open plan stays as it was, its room included, and the window stays usable;
// the good file opens again afterwards.
TEST_F(BadInputJourney, NonFiniteAndHugeCoordinatesAreRefusedWithTheFieldNamed) {
  draw_and_save();
  const Value before = win().project.to_dict();
  const Value saved = io::read_document(path("home.json"));
  struct Case {
    const char* file;
    int wall;
    const char* field;
    double value;
  };
  const Case cases[] = {{"nan.json", 0, "x1", std::numeric_limits<double>::quiet_NaN()},
                        {"huge.json", 0, "y2", 1e18},
                        {"damaged.json", 1, "x1", 1e308}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Value doc = saved;
    doc["floors"][0]["walls"][c.wall][c.field] = c.value;
    write(path(c.file), QByteArray::fromStdString(io::document_text(doc)));
    open(path(c.file));
    EXPECT_EQ(last_asked().what, "warn");
    EXPECT_EQ(last_asked().title, "打开失败");
    EXPECT_TRUE(last_asked().text.contains(QString("墙体的字段“%1”").arg(c.field))) << last_asked().text.toStdString();
    EXPECT_EQ(sp.pending(), 0u);
    EXPECT_EQ(win().project.to_dict(), before);
    EXPECT_EQ(win().project.rooms().size(), 1u);
    EXPECT_EQ(win().file_path, path("home.json"));
    expect_responsive();
  }

  open(path("home.json"));
  EXPECT_EQ(win().project.rooms().size(), 1u);
  EXPECT_FALSE(win().dirty);
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys
