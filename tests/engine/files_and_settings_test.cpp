// The per-user folder, the packaged project settings, the command line split and the log file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include "core/log.h"
#include "engine/command_line.h"
#include "engine/engine_log.h"
#include "engine/project_settings.h"
#include "engine/qt_test_print.h"
#include "engine/user_data_folder.h"

namespace brotelia {
namespace {

QStringList words(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* w : list) out.push_back(QString::fromUtf8(w));
  return out;
}

TEST(CommandLineTest, SplitsAtTheFirstLoneSeparator) {
  struct Case {
    QStringList args;
    QStringList platform;
    QStringList user;
  };
  // The program name at the front lands in neither list, and an empty list is accepted too. Just
  // the first exact "--" splits: {"brotelia", "--", "a", "--", "b"} gives the user {"a", "--",
  // "b"}, while "---" counts as an ordinary platform argument.
  const Case cases[] = {
      {words({"brotelia"}), {}, {}},
      {words({"brotelia", "--verbose"}), words({"--verbose"}), {}},
      {words({"brotelia", "-platform", "offscreen", "--", "--export-smoke=write", "--output=/tmp/x"}),
       words({"-platform", "offscreen"}), words({"--export-smoke=write", "--output=/tmp/x"})},
      {words({"brotelia", "--", "a", "--", "b"}), {}, words({"a", "--", "b"})},
      {words({"brotelia", "---", "--x"}), words({"---", "--x"}), {}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    CommandLine line(c.args);
    // The joined arguments are printed on failure because the loop gives no other hint as to which
    // case broke.
    EXPECT_EQ(line.platform_arguments(), c.platform) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(line.user_arguments(), c.user) << c.args.join(QLatin1Char(' ')).toStdString();
  }
  EXPECT_EQ(CommandLine(words({"/usr/bin/brotelia"})).program(), QStringLiteral("/usr/bin/brotelia"));
}

TEST(UserDataFolderTest, PlatformFolderOverrideAndFilesStayInside) {
  // This check needs the real platform folder, so it has to run before the override is set.
  EXPECT_TRUE(UserDataFolder::path().endsWith(QStringLiteral("/Brotelia")));
  QTemporaryDir tmp;
  // The root is a subfolder that does not exist yet, so the exists() check passes only if ensure()
  // really creates it.
  QString root = tmp.path() + QStringLiteral("/user");
  UserDataFolder::set_override(root);
  EXPECT_EQ(UserDataFolder::path(), root);
  EXPECT_TRUE(UserDataFolder::ensure());
  EXPECT_TRUE(QDir(root).exists());
  EXPECT_EQ(UserDataFolder::file(QStringLiteral("saves/farm_v1.json")),
            root + QStringLiteral("/saves/farm_v1.json"));
  // A name that climbs out of the root ends up inside it, here with just its last part left. The
  // absolute name on the next line is taken as relative to the root and keeps its "etc" folder.
  EXPECT_EQ(UserDataFolder::file(QStringLiteral("../../etc/passwd")), root + QStringLiteral("/passwd"));
  EXPECT_EQ(UserDataFolder::file(QStringLiteral("/etc/passwd")), root + QStringLiteral("/etc/passwd"));
  // The override is static and outlives the test. Left set, it would point later tests at a
  // temporary folder that is deleted when tmp goes out of scope.
  UserDataFolder::set_override(QString());
  EXPECT_NE(UserDataFolder::path(), root);
}

// The settings are static, so what one test loads would leak into the next. TearDown runs even
// after a failed ASSERT, which a reset at the end of a test body would not.
struct ProjectSettingsTest : ::testing::Test {
  void TearDown() override { ProjectSettings::reset(); }
};

TEST_F(ProjectSettingsTest, PackagedFileHoldsTheBuildsSettings) {
  ProjectSettings::reset();
  // The capture must exist before the getters run, so that the last check can show that reading
  // these settings logs no warning.
  ScopedLogCapture log;
  EXPECT_FALSE(ProjectSettings::game_version().isEmpty());
  EXPECT_FALSE(ProjectSettings::beta_preview());  // a release never merges the preview crops
  EXPECT_EQ(ProjectSettings::services_provider(), QStringLiteral("null"));
  EXPECT_EQ(ProjectSettings::steam_app_id(), 0);
  EXPECT_EQ(ProjectSettings::min_window_size(), QSize(960, 640));
  EXPECT_TRUE(log.warnings().empty());
}

TEST_F(ProjectSettingsTest, DefaultsForMissingAndMistypedValues) {
  // An empty object makes each key missing, so the getters below show their built-in defaults.
  ProjectSettings::use_values(QJsonObject{});
  EXPECT_EQ(ProjectSettings::game_version(), QStringLiteral("dev"));
  EXPECT_FALSE(ProjectSettings::beta_preview());
  EXPECT_EQ(ProjectSettings::privacy_url(), QString());
  EXPECT_EQ(ProjectSettings::services_provider(), QStringLiteral("null"));
  EXPECT_EQ(ProjectSettings::min_window_size(), QSize(960, 640));
  EXPECT_FALSE(ProjectSettings::has(QLatin1String(ProjectSettings::VERSION)));

  // Each value fails in its own way: a number for text, the text "true" for a flag, a fraction for
  // a whole number, and a width too large for an int. Each falls back alone, so the valid height
  // 700 is kept beside the default width, giving 960x700. The address is well-typed and is only
  // trimmed.
  ProjectSettings::use_values(
      QJsonObject{{QLatin1String(ProjectSettings::VERSION), 3},
                  {QLatin1String(ProjectSettings::BETA_PREVIEW), QStringLiteral("true")},
                  {QLatin1String(ProjectSettings::PRIVACY_URL), QStringLiteral("  https://x/ ")},
                  {QLatin1String(ProjectSettings::STEAM_APP_ID), 480.5},
                  {QLatin1String(ProjectSettings::MIN_WIDTH), 1e12},
                  {QLatin1String(ProjectSettings::MIN_HEIGHT), 700}});
  EXPECT_EQ(ProjectSettings::game_version(), QStringLiteral("dev"));
  EXPECT_FALSE(ProjectSettings::beta_preview());
  EXPECT_EQ(ProjectSettings::privacy_url(), QStringLiteral("https://x/"));
  EXPECT_EQ(ProjectSettings::steam_app_id(), 0);
  EXPECT_EQ(ProjectSettings::min_window_size(), QSize(960, 700));
}

TEST_F(ProjectSettingsTest, OverrideFileAndDamagedFile) {
  QTemporaryDir tmp;
  QString path = tmp.filePath(QStringLiteral("settings.json"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(R"({"brotelia/content/beta_preview": true, "platform/steam/app_id": 480})");
  f.close();
  ProjectSettings::use_file(path);
  EXPECT_TRUE(ProjectSettings::beta_preview());
  EXPECT_EQ(ProjectSettings::steam_app_id(), 480);

  // The same path now holds damaged content. The flag going from true back to false shows that a
  // failed load does not keep the values of the file loaded before it.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("[1, 2");
  f.close();
  // Capturing starts after the good file was used, so the count covers the damaged one alone. Two
  // getters follow and still just one warning is expected.
  ScopedLogCapture log;
  ProjectSettings::use_file(path);
  EXPECT_FALSE(ProjectSettings::beta_preview());
  EXPECT_EQ(ProjectSettings::game_version(), QStringLiteral("dev"));
  EXPECT_EQ(log.warnings().size(), 1u);  // once, not on every read
}

TEST(EngineLogTest, CoreLinesReachTheLogFile) {
  QTemporaryDir tmp;
  // The "logs" folder is not there yet, so install() has to create it for the file to be readable
  // below.
  QString path = tmp.filePath(QStringLiteral("logs/session.log"));
  EngineLog::install(path);
  EXPECT_EQ(EngineLog::file_path(), path);
  log_error("Configuration fault: no crops");
  // The accented letters check that the text reaches the file as UTF-8, since it is decoded as
  // such below.
  log_warning("Não foi possível salvar as preferências.");
  // Uninstalling comes before the read, so the log is finished when its text is checked and no
  // longer points into the temporary folder when that is removed.
  EngineLog::uninstall();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(f.readAll());
  // The search includes the line break, so it fails if anything is added after the message on its
  // line.
  EXPECT_TRUE(text.contains(QStringLiteral("ERROR: Configuration fault: no crops\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("WARNING: Não foi possível salvar as preferências.\n")));
  EXPECT_EQ(EngineLog::file_path(), QString());
}

}  // namespace
}  // namespace brotelia
