// The typed settings file: values keep their type through a save and a reload, damaged lines are
// skipped one by one, and a failed write leaves the previous file whole.
#include "engine/settings_document.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "core/log.h"
#include "engine/qt_test_print.h"

namespace brotelia {
namespace {

using Value = SettingsDocument::Value;
using IntPair = SettingsDocument::IntPair;

QString s(const char* text) {
  return QString::fromUtf8(text);
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller.
QString read_all(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

TEST(SettingsDocumentTest, ValuesKeepTheirTypeThroughSaveAndLoad) {
  QTemporaryDir tmp;
  QString path = tmp.filePath(QStringLiteral("nested/preferences.cfg"));  // the folder is made on save
  SettingsDocument doc;
  // The same sixty is stored as an integer, a real and a text. Each must be written differently,
  // as 60, 60.0 and "60", or the type would be lost on reload.
  doc.set(s("graphics"), s("fps"), Value(60));
  doc.set(s("graphics"), s("fps_real"), Value(60.0));
  doc.set(s("graphics"), s("fps_text"), Value(s("60")));
  doc.set(s("window"), s("size"), Value(IntPair{1280, 800}));
  doc.set(s("window"), s("position"), Value(IntPair{-20, 0}));
  doc.set(s("window"), s("maximized"), Value(false));
  doc.set(s("audio"), s("Master"), Value(0.1));
  // A fixed number of decimals would write this as zero.
  doc.set(s("audio"), s("tiny"), Value(1e-300));
  // The file is read line by line, so the line break, the quotes and the backslash must be
  // escaped. The equals sign, the brackets and the comma must not be taken for syntax inside a
  // text.
  doc.set(s("display"), s("language"), Value(s("pt_BR \"quoted\" \\ back\nnew line\tção = [1, 2]")));
  doc.set(s("display"), s("empty"), Value(QString()));
  // This is 2^53 + 1, the first whole number a double cannot hold. Reading it by way of a double
  // would give ...992.
  doc.set(s("misc"), s("big"), Value(9007199254740993LL));
  doc.set(s("misc"), s("nan"), Value(std::nan("")));
  doc.set(s("misc"), s("true_text"), Value(s("true")));
  ASSERT_TRUE(doc.save(path));

  SettingsDocument back;
  ScopedLogCapture log;
  ASSERT_TRUE(back.load(path));
  EXPECT_TRUE(log.warnings().empty());
  for (const char* sec_key :
       {"graphics/fps", "graphics/fps_real", "graphics/fps_text", "window/size", "window/position",
        "window/maximized", "audio/Master", "audio/tiny", "display/language", "display/empty", "misc/big",
        "misc/nan", "misc/true_text"}) {
    QStringList parts = s(sec_key).split(QLatin1Char('/'));
    auto a = doc.value(parts[0], parts[1]);
    auto b = back.value(parts[0], parts[1]);
    ASSERT_TRUE(b.has_value()) << sec_key;
    // The comparison has to treat two NaN values as equal, which plain double comparison does not;
    // otherwise misc/nan would fail here.
    EXPECT_TRUE(*a == *b) << sec_key << ": " << b->to_text().toStdString();
  }
  EXPECT_TRUE(back.value(s("graphics"), s("fps"))->is_int());
  EXPECT_TRUE(back.value(s("graphics"), s("fps_real"))->is_real());
  EXPECT_TRUE(back.value(s("graphics"), s("fps_text"))->is_text());
  EXPECT_TRUE(back.value(s("window"), s("size"))->is_pair());
  // The typed getters do not convert. The fallback of -1 coming back shows that the stored type
  // was refused.
  EXPECT_EQ(back.get_int(s("graphics"), s("fps_real"), -1), -1);  // a real is not an integer
  EXPECT_EQ(back.get_real(s("graphics"), s("fps"), -1.0), -1.0);  // nor an integer a real
  EXPECT_EQ(back.get_bool(s("misc"), s("true_text"), false), false);
  EXPECT_EQ(back.to_text(), doc.to_text());
  EXPECT_TRUE(read_all(path).contains(QStringLiteral("fps_real = 60.0\n")));
}

TEST(SettingsDocumentTest, DamagedLinesAreSkippedAndTheRestIsRead) {
  SettingsDocument doc;
  ScopedLogCapture log;
  int skipped = doc.parse(s("orphan = 1\n"
                            "[display]\n"
                            "; a comment\n"
                            "language = \"en\"\n"
                            "ui_size = \"125\n"
                            "fullscreen = yes\n"
                            "bad key = 1\n"
                            "noequals\n"
                            "\n"
                            "[window]\n"
                            "size = [1280, 800, 3]\n"
                            "position = [99999999999, 0]\n"
                            "screen = 99999999999999999999\n"
                            "maximized = true\n"
                            "[broken\n"
                            "lost = 1\n"
                            "[audio]\n"
                            "  Master   =   .5  \n"
                            "FarmMusic = 1e-2\n"
                            "FarmMusic = 0.25\n"
                            "text = \"a\\qb\"\n"
                            "split = \"a\" \"b\"\n"),
                          s("preferences.cfg"));
  // The count is 1 for the orphan, 4 in display, 3 in window, 2 for the broken header and the line
  // under it, and 2 in audio for the unknown escape and the doubled text. Comments and blank lines
  // are not damage and do not count.
  EXPECT_EQ(skipped, 12);
  EXPECT_EQ(log.warnings().size(), 12u);
  EXPECT_EQ(log.warnings().front(), "preferences.cfg:1: value outside a section, line skipped");
  EXPECT_EQ(doc.get_text(s("display"), s("language"), {}), s("en"));
  EXPECT_FALSE(doc.has(s("display"), s("ui_size")));
  EXPECT_TRUE(doc.get_bool(s("window"), s("maximized"), false));
  // A broken header closes the section before it. Its lines are skipped instead of landing in
  // window, where they could overwrite good values.
  EXPECT_FALSE(doc.has(s("window"), s("lost")));
  // The spaces around the key and the value are dropped, and a real may start with its decimal
  // point.
  EXPECT_DOUBLE_EQ(doc.get_real(s("audio"), s("Master"), 0), 0.5);
  EXPECT_DOUBLE_EQ(doc.get_real(s("audio"), s("FarmMusic"), 0), 0.25);  // the later line wins
}

TEST(SettingsDocumentTest, AFailedWriteKeepsThePreviousFile) {
  QTemporaryDir tmp;
  QString path = tmp.filePath(QStringLiteral("preferences.cfg"));
  SettingsDocument doc;
  doc.set(s("audio"), s("Master"), Value(0.5));
  ASSERT_TRUE(doc.save(path));
  QString before = read_all(path);
  // A file where the folder should be: nothing can be written below it.
  QFile blocker(tmp.filePath(QStringLiteral("blocked")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The save would have to create a folder named blocked, but a file already has that name.
  EXPECT_FALSE(doc.save(tmp.filePath(QStringLiteral("blocked/preferences.cfg"))));
  // Saving over a folder fails too, and leaves no temporary file around.
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("dir.cfg")));
  EXPECT_FALSE(doc.save(tmp.filePath(QStringLiteral("dir.cfg"))));
  EXPECT_EQ(read_all(path), before);
  // Hidden files are listed too, so a leftover temporary file would raise the count. The folder
  // dir.cfg is not a file and stays out of it.
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // preferences.cfg, blocked
}

TEST(SettingsDocumentTest, TakenAsBoolean) {
  struct Case {
    const char* line;
    bool fallback;
    bool expected;
  };
  // Where a value is understood, the fallback is the opposite of the expected result, so a pass
  // cannot come from the fallback. "maybe" and the absent key are run with both fallbacks, because
  // there the answer must follow it. Texts are matched without regard to case or outer spaces, and
  // NaN counts as false.
  const Case cases[] = {
      {"v = true", false, true},
      {"v = false", true, false},
      {"v = 1", false, true},
      {"v = 0", true, false},
      {"v = -3", false, true},
      {"v = 0.0", true, false},
      {"v = 0.5", false, true},
      {"v = nan", true, false},
      {"v = \"True\"", false, true},
      {"v = \" on \"", false, true},
      {"v = \"sim\"", false, true},
      {"v = \"false\"", true, false},
      {"v = \"NÃO\"", true, false},
      {"v = \"\"", true, false},
      {"v = \"maybe\"", true, true},
      {"v = \"maybe\"", false, false},
      {"v = [1, 1]", true, true},
      {"", true, true},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SettingsDocument doc;
    // The header comes first because a value outside a section is skipped. An empty case line
    // leaves the section without the key.
    doc.parse(QStringLiteral("[guide]\n") + QString::fromUtf8(c.line));
    EXPECT_EQ(doc.taken_as_bool(s("guide"), s("v"), c.fallback), c.expected) << c.line << " / " << c.fallback;
  }
}

}  // namespace
}  // namespace brotelia
