// The core's tr answered from the embedded English catalogue, and back to the Portuguese sources.
#include "engine/translation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <atomic>
#include <thread>

#include "core/log.h"
#include "core/text.h"

namespace brotelia {
namespace {

// The locale and the catalogue folder are set through static calls, so a change made in one test
// would reach the next. TearDown puts both back, even after an ASSERT has cut a test short.
struct TranslationTest : ::testing::Test {
  void TearDown() override {
    Translation::set_catalogue_folder(QString());
    Translation::set_locale(QLatin1String(Translation::PORTUGUESE));
  }
};

TEST_F(TranslationTest, EnglishFromTheEmbeddedCatalogueAndBack) {
  ASSERT_TRUE(Translation::set_locale(QStringLiteral("en")));
  EXPECT_EQ(Translation::locale(), QStringLiteral("en"));
  EXPECT_EQ(tr("Moedas insuficientes."), "Not enough coins.");
  EXPECT_EQ(trf("Sem %s no celeiro", "trigo"), "No trigo in the barn");  // looked up, then filled
  EXPECT_EQ(tr("Um texto que o catálogo não tem."), "Um texto que o catálogo não tem.");
  // Only the exact code "en" selects English here. "EN" and "en_US" end in pt_BR like the empty
  // string, and set_locale still returns true, so false is not the sign of an unknown code.
  for (const char* other : {"pt_BR", "EN", "en_US", ""}) {
    EXPECT_TRUE(Translation::set_locale(QString::fromUtf8(other)));
    EXPECT_EQ(Translation::locale(), QStringLiteral("pt_BR")) << other;
    EXPECT_EQ(tr("Moedas insuficientes."), "Moedas insuficientes.") << other;
  }
}

TEST_F(TranslationTest, AMissingCatalogueKeepsThePortugueseTexts) {
  // With an empty folder there is no catalogue to load. The switch then reports failure, leaves
  // the Portuguese locale in place and logs one warning.
  QTemporaryDir empty;
  Translation::set_catalogue_folder(empty.path());
  ScopedLogCapture log;
  EXPECT_FALSE(Translation::set_locale(QStringLiteral("en")));
  EXPECT_EQ(Translation::locale(), QStringLiteral("pt_BR"));
  EXPECT_EQ(tr("Moedas insuficientes."), "Moedas insuficientes.");
  EXPECT_EQ(log.warnings().size(), 1u);
}

TEST_F(TranslationTest, SwitchingWhileAnotherThreadTranslates) {
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  // The reader may see either language at any moment, but no third text. It counts mismatches in
  // an atomic, which is compared after the join.
  std::thread reader([&] {
    while (!stop) {
      std::string t = tr("Moedas insuficientes.");
      if (t != "Moedas insuficientes." && t != "Not enough coins.") ++bad;
    }
  });
  for (int i = 0; i < 200; ++i) {
    Translation::set_locale(i % 2 ? QStringLiteral("en") : QStringLiteral("pt_BR"));
  }
  // The reader loops until it sees this flag, so setting it after join would wait forever.
  stop = true;
  reader.join();
  EXPECT_EQ(bad, 0);
}

// A translation that drops or reorders a placeholder would fill the wrong value into the text.
TEST(TranslationCatalogueTest, EveryTranslationKeepsItsPlaceholders) {
  QFile file(QStringLiteral(BROTELIA_FIXTURES_DIR "/../../translations/brotelia_en.ts"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // "%%" is tried first, so "%%s" counts as an escaped percent sign and not as "%s". A form such
  // as "%05.2f" matches whole, width and precision included, so a changed precision also fails the
  // comparison.
  static const QRegularExpression placeholder(QStringLiteral("%(?:%|0?\\d*(?:\\.\\d+)?[sdif])"));
  auto placeholders = [](const QString& text) {
    QStringList out;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) out << it.next().captured();
    return out;
  };
  QXmlStreamReader xml(&file);
  QString source;
  int translated = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("source")) {
      // Remembered until the translation element that follows it in the same message.
      source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
      // The text is read before unfinished entries are skipped, so the reader has already moved
      // past the element either way.
      QString text = xml.readElementText();
      if (!finished) continue;
      ++translated;
      EXPECT_FALSE(text.trimmed().isEmpty()) << source.toStdString();
      EXPECT_EQ(placeholders(text), placeholders(source))
          << source.toStdString() << " -> " << text.toStdString();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // Without this, a catalogue with no finished entry would pass with nothing compared.
  EXPECT_GT(translated, 0);
}

}  // namespace
}  // namespace brotelia
