#pragma once
// Answers the core's `tr` for the chosen language. The Portuguese source texts are the keys; English
// comes from the catalogue built from translations/brotelia_en.ts and embedded in the program. A text
// the catalogue lacks is shown in Portuguese, never as an empty line.
#include <QString>

namespace brotelia {

class Translation {
 public:
  Translation() = delete;

  // All texts share one context, whatever class they are written in (tools/update_translations keeps
  // the catalogue so).
  static constexpr const char* CONTEXT = "brotelia";
  static constexpr const char* ENGLISH = "en";
  static constexpr const char* PORTUGUESE = "pt_BR";

  // Switches the language: "en" loads the English catalogue, anything else shows the sources. The
  // lookup is installed on first use and stays; switching is safe while another thread translates.
  // False when the English catalogue could not be loaded (the sources are shown then).
  static bool set_locale(const QString& locale);
  static QString locale();
  // The embedded catalogue of a language; tests may point it elsewhere (empty: the embedded one).
  static QString catalogue_path(const QString& locale);
  static void set_catalogue_folder(const QString& folder);
};

}  // namespace brotelia
