// Every character of every text the game can show (string literals in src/, strings in data/ and the
// English catalogue) is drawn by one of the bundled fonts, so no player ever sees a missing-glyph box.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRawFont>
#include <QRegularExpression>
#include <map>
#include <set>

#include "features/ui/farm_skin.h"

namespace brotelia {
namespace {

// Gathers every code point found in the quoted texts of src/ and data/ and in the whole catalogue,
// then asks the two fonts for each one. The repository root, taken as the parent of the assets
// folder, anchors the scan, and used_characters() pairs each code point with a file so that a
// failure can say where to look. Gaps are collected and reported together at the end. A second
// test checks the family order and pixel size of the theme font.
QString repository() {
  return QDir(QString::fromUtf8(BROTELIA_ASSETS_DIR)).absoluteFilePath(QStringLiteral(".."));
}

// code point -> the first file that uses it
std::map<char32_t, QString> used_characters() {
  std::map<char32_t, QString> used;
  // An escape is taken as a pair, so \" does not end the literal. The captured text stays
  // undecoded: "a\n" yields a, a backslash and n.
  static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
  for (const char* folder : {"src", "data", "translations"}) {
    QDirIterator it(
        QDir(repository()).filePath(QString::fromLatin1(folder)),
        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.json"), QStringLiteral("*.ts")},
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QString path = it.next();
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      QString text = QString::fromUtf8(file.readAll());
      bool whole = path.endsWith(QStringLiteral(".ts"));  // the catalogue is all player text
      auto take = [&](const QString& part) {
        for (char32_t c : part.toUcs4()) {
          // Control characters have no glyph to look for. emplace keeps the first file found for a
          // code point.
          if (c >= 0x20 && c != 0x7f) used.emplace(c, QDir(repository()).relativeFilePath(path));
        }
      };
      if (whole) {
        take(text);
        continue;
      }
      for (auto match = literal.globalMatch(text); match.hasNext();) take(match.next().captured(1));
    }
  }
  return used;
}

TEST(FontCoverage, BundledFontsDrawEveryCharacterTheGameShows) {
  std::vector<QRawFont> fonts;
  for (const char* file : {"fonts/DejaVuSans-Bold.ttf", "fonts/FreeSerif.ttf"}) {
    QRawFont font(FarmSkin::asset(QString::fromLatin1(file)), 16);
    ASSERT_TRUE(font.isValid()) << file;
    fonts.push_back(font);
  }
  auto used = used_characters();
  // A scan that found nothing would leave no character to miss and the test would pass, so a
  // minimum is required.
  ASSERT_GT(used.size(), 100u);
  for (char32_t symbol : {U'×', U'·', U'→', U'▦', U'▶', U'↻', U'⌖', U'✓', U'✦', U'✕', U'ã', U'ç'}) {
    used.emplace(symbol, QStringLiteral("the symbols the screens use"));
  }
  std::vector<std::string> missing;
  for (const auto& [code, where] : used) {
    // One font with the glyph is enough.
    bool drawn = std::any_of(fonts.begin(), fonts.end(),
                             [c = code](const QRawFont& f) { return f.supportsCharacter(c); });
    if (!drawn)
      missing.push_back("U+" + QString::number(code, 16).toUpper().toStdString() + " in " +
                        where.toStdString());
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(FontCoverage, TheThemeFontPutsTheMainFontFirst) {
  EXPECT_TRUE(FarmSkin::load_fonts());
  QFont font = FarmSkin::theme_font(15);
  EXPECT_EQ(font.families().value(0), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(font.pixelSize(), 15);
}

}  // namespace
}  // namespace brotelia
