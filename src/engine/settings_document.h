#pragma once
// A sectioned document of typed settings, kept in a small text file:
//
//   [audio]
//   Master = 0.5
//   [window]
//   size = [1280, 800]
//   maximized = false
//   [display]
//   language = "en"
//
// Every value keeps its type through a save and a reload: true/false are booleans, 60 an integer,
// 60.0 a real (reals are always written with a decimal point), "60" a text (double quotes, with \" \\ \n
// \r \t escapes), [1280, 800] an integer pair. Lines starting with '#' or ';' are comments. A line that
// cannot be read is skipped with a warning naming the file and line, and the rest is still read. The
// file is written whole through a temporary file and a rename, so a crash mid-write never leaves half a
// file behind.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace brotelia {

class SettingsDocument {
 public:
  struct IntPair {
    int first = 0;
    int second = 0;
    bool operator==(const IntPair&) const = default;
  };

  class Value {
   public:
    Value(bool v) : _v(v) {}  // NOLINT: implicit on purpose, as the literals read
    Value(int v) : _v(static_cast<std::int64_t>(v)) {}
    Value(long v) : _v(static_cast<std::int64_t>(v)) {}
    Value(long long v) : _v(static_cast<std::int64_t>(v)) {}
    Value(double v) : _v(v) {}
    Value(QString v) : _v(std::move(v)) {}
    Value(IntPair v) : _v(v) {}
    Value(const char*) = delete;  // say QStringLiteral: a pointer must not become a boolean

    bool is_bool() const { return std::holds_alternative<bool>(_v); }
    bool is_int() const { return std::holds_alternative<std::int64_t>(_v); }
    bool is_real() const { return std::holds_alternative<double>(_v); }
    bool is_text() const { return std::holds_alternative<QString>(_v); }
    bool is_pair() const { return std::holds_alternative<IntPair>(_v); }
    bool as_bool() const { return std::get<bool>(_v); }
    std::int64_t as_int() const { return std::get<std::int64_t>(_v); }
    double as_real() const { return std::get<double>(_v); }
    const QString& as_text() const { return std::get<QString>(_v); }
    IntPair as_pair() const { return std::get<IntPair>(_v); }
    bool operator==(const Value& o) const;
    // The value as it is written in the file.
    QString to_text() const;

   private:
    std::variant<bool, std::int64_t, double, QString, IntPair> _v;
  };

  bool has(const QString& section, const QString& key) const;
  std::optional<Value> value(const QString& section, const QString& key) const;
  void set(const QString& section, const QString& key, const Value& value);
  void clear() { _sections.clear(); }
  bool empty() const { return _sections.empty(); }

  // Typed reads: the stored value when it has the type asked for, else the default.
  bool get_bool(const QString& section, const QString& key, bool fallback) const;
  std::int64_t get_int(const QString& section, const QString& key, std::int64_t fallback) const;
  double get_real(const QString& section, const QString& key, double fallback) const;
  QString get_text(const QString& section, const QString& key, const QString& fallback) const;
  std::optional<IntPair> get_pair(const QString& section, const QString& key) const;
  // A value taken as a boolean, for hand-edited files: a boolean as it is; an integer or a real is true
  // when not zero (NaN is false); a text is true for "true", "1", "yes", "on" and "sim" and false for
  // "false", "0", "no", "off", "não" and the empty text (any letter case, blanks around ignored); any
  // other text, a pair or a missing key gives the default.
  bool taken_as_bool(const QString& section, const QString& key, bool fallback) const;

  // The whole document as the file's text, sections and keys in the order they were first set.
  QString to_text() const;
  // Replaces the document by what `text` holds; unreadable lines are skipped, each with a warning
  // "<source>:<line>: ...". Returns the number of lines skipped.
  int parse(const QString& text, const QString& source = QStringLiteral("settings"));
  // Reads a file into a fresh document; false when it could not be opened (the document is then empty).
  bool load(const QString& path);
  // Writes the whole document; false when the file could not be written (the old file is left as it was).
  bool save(const QString& path) const;

 private:
  struct Section {
    QString name;
    std::vector<std::pair<QString, Value>> entries;
  };
  const Value* find(const QString& section, const QString& key) const;
  std::vector<Section> _sections;
};

}  // namespace brotelia
