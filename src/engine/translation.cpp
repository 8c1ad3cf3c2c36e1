/*
 * Keeps one process-wide language state behind a mutex and installs lookup as the function that
 * translates texts. set_locale loads the English catalogue when first needed and points active at
 * it, or sets active to null so that lookup returns the source text itself.
 */
#include "engine/translation.h"

#include <QTranslator>
#include <memory>
#include <mutex>
#include <vector>

#include "core/log.h"
#include "core/text.h"

namespace brotelia {

namespace {

struct State {
  std::mutex mutex;
  // Loaded once and kept for the process: a lookup on another thread may still be reading it.
  std::unique_ptr<QTranslator> english;
  QString english_path;
  const QTranslator* active = nullptr;  // null: the Portuguese sources
  QString locale = QLatin1String(Translation::PORTUGUESE);
  QString folder;
  bool installed = false;
};

State& state() {
  static State s;
  return s;
}

// The lock covers only the copying of the pointer; translating runs outside it. That works because
// a loaded catalogue is never freed while the program runs, even after a switch.
std::string lookup(std::string_view source) {
  const QTranslator* catalogue = nullptr;
  {
    std::lock_guard lock(state().mutex);
    catalogue = state().active;
  }
  if (!catalogue) return std::string(source);
  // A string_view need not end in a null character, which translate relies on, so the text is
  // copied first.
  QByteArray key(source.data(), static_cast<qsizetype>(source.size()));
  QString found = catalogue->translate(Translation::CONTEXT, key.constData());
  if (found.isEmpty()) return std::string(source);
  return found.toStdString();
}

}  // namespace

QString Translation::catalogue_path(const QString& locale) {
  QString folder;
  {
    std::lock_guard lock(state().mutex);
    folder = state().folder;
  }
  if (folder.isEmpty()) folder = QStringLiteral(":/i18n");
  return folder + QStringLiteral("/brotelia_") + locale + QStringLiteral(".qm");
}

void Translation::set_catalogue_folder(const QString& folder) {
  std::lock_guard lock(state().mutex);
  state().folder = folder;
}

bool Translation::set_locale(const QString& requested) {
  bool english = requested == QLatin1String(ENGLISH);
  // Worked out before locking: catalogue_path takes the same mutex, which is not recursive, and
  // would deadlock below.
  QString path = catalogue_path(QLatin1String(ENGLISH));
  std::lock_guard lock(state().mutex);
  State& st = state();
  bool ok = true;
  if (english && (!st.english || st.english_path != path)) {
    auto loaded = std::make_unique<QTranslator>();
    if (loaded->load(path)) {
      if (st.english) {
        // Another catalogue folder (tests): the old one stays alive, unused, for late readers.
        static std::vector<std::unique_ptr<QTranslator>> retired;
        retired.push_back(std::move(st.english));
      }
      st.english = std::move(loaded);
      st.english_path = path;
    } else {
      // The stored catalogue and its path stay as they were, so the next request for English tries
      // this path again.
      ok = false;
    }
  }
  st.active = english && ok ? st.english.get() : nullptr;
  st.locale = st.active ? QLatin1String(ENGLISH) : QLatin1String(PORTUGUESE);
  if (!st.installed) {
    st.installed = true;
    set_translator(lookup);
  }
  if (!ok) log_warning("The English text catalogue could not be loaded; texts stay in Portuguese.");
  return ok;
}

QString Translation::locale() {
  std::lock_guard lock(state().mutex);
  return state().locale;
}

}  // namespace brotelia
