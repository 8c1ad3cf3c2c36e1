/*
 * Turns typed settings into lines of text and back. parse cuts the text into lines, parse_value
 * finds a value's type from its spelling alone, and set stores it under the section last opened;
 * to_text goes the other way. The two directions must stay in step: whatever spelling the writer
 * produces, parse_value has to take for the same type. The typed getters share find and do not
 * convert; only taken_as_bool does.
 */
#include "engine/settings_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>

#include "core/log.h"
#include "core/text.h"

namespace brotelia {

namespace {

// Names are read only when made of these characters. set stores a name as given, so callers must
// keep to them for a saved line to read back: a '=' inside would split the line too early, and a
// leading '#' would make it a comment.
bool is_name(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_./-]+$"));
  return re.match(name).hasMatch();
}

QString quote(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out += QLatin1Char('"');
  for (QChar c : text) {
    switch (c.unicode()) {
      case '"':
        out += QLatin1String("\\\"");
        break;
      case '\\':
        out += QLatin1String("\\\\");
        break;
      // parse splits at raw line breaks before it looks at values, so a break inside a text has to
      // be written as an escape.
      case '\n':
        out += QLatin1String("\\n");
        break;
      case '\r':
        out += QLatin1String("\\r");
        break;
      case '\t':
        out += QLatin1String("\\t");
        break;
      default:
        out += c;
    }
  }
  out += QLatin1Char('"');
  return out;
}

// Undoes quote and refuses any escape that quote does not write.
std::optional<QString> unquote(const QString& text) {
  if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"'))) return {};
  QString out;
  for (qsizetype i = 1; i + 1 < text.size(); ++i) {
    QChar c = text[i];
    if (c == QLatin1Char('"')) return {};  // an unescaped quote inside: not one text
    if (c != QLatin1Char('\\')) {
      out += c;
      continue;
    }
    // In the four characters "a\" the backslash is at index 2, and 2 + 2 reaches the size, so no
    // character is left for it to escape.
    if (i + 2 >= text.size()) return {};  // a lone backslash escapes the closing quote
    QChar e = text[++i];
    switch (e.unicode()) {
      case '"':
        out += QLatin1Char('"');
        break;
      case '\\':
        out += QLatin1Char('\\');
        break;
      case 'n':
        out += QLatin1Char('\n');
        break;
      case 'r':
        out += QLatin1Char('\r');
        break;
      case 't':
        out += QLatin1Char('\t');
        break;
      default:
        return {};
    }
  }
  return out;
}

QString real_text(double v) {
  if (std::isnan(v)) return QStringLiteral("nan");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
  QString t = QString::fromStdString(format_number(v));
  // A real must read back as a real, never as the integer it happens to equal.
  if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')) && !t.contains(QLatin1Char('E'))) {
    // 60 becomes 60.0, while 1e+20 is left alone because its exponent already marks it as a real.
    t += QLatin1String(".0");
  }
  return t;
}

// Gives no value for unreadable text. The order matters: the integer pattern is tried before the
// real one, which also matches plain digits, so 60 stays an integer while 60.0 and 6e1 become
// reals.
std::optional<SettingsDocument::Value> parse_value(const QString& text) {
  if (text == QLatin1String("true")) return SettingsDocument::Value(true);
  if (text == QLatin1String("false")) return SettingsDocument::Value(false);
  if (text.startsWith(QLatin1Char('"'))) {
    auto t = unquote(text);
    if (!t) return {};
    return SettingsDocument::Value(*t);
  }
  if (text.startsWith(QLatin1Char('['))) {
    static const QRegularExpression pair(QStringLiteral("^\\[\\s*([+-]?\\d+)\\s*,\\s*([+-]?\\d+)\\s*\\]$"));
    auto m = pair.match(text);
    if (!m.hasMatch()) return {};
    // The pattern allows any number of digits, so [3000000000, 1] matches but fails in toInt, and
    // the whole pair is refused.
    bool ok_a = false, ok_b = false;
    int a = m.captured(1).toInt(&ok_a);
    int b = m.captured(2).toInt(&ok_b);
    if (!ok_a || !ok_b) return {};
    return SettingsDocument::Value(SettingsDocument::IntPair{a, b});
  }
  static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
  if (integer.match(text).hasMatch()) {
    bool ok = false;
    qlonglong v = text.toLongLong(&ok);
    // Digits too large for 64 bits are refused here; falling through to the real pattern would
    // change the value's type.
    if (!ok) return {};
    return SettingsDocument::Value(v);
  }
  static const QRegularExpression real(QStringLiteral("^[+-]?(\\d+\\.\\d*|\\.\\d+|\\d+)([eE][+-]?\\d+)?$"));
  if (real.match(text).hasMatch()) {
    bool ok = false;
    double v = text.toDouble(&ok);  // QString::toDouble is locale-independent
    if (!ok) return {};
    return SettingsDocument::Value(v);
  }
  if (text == QLatin1String("nan")) return SettingsDocument::Value(std::nan(""));
  if (text == QLatin1String("inf")) return SettingsDocument::Value(HUGE_VAL);
  if (text == QLatin1String("-inf")) return SettingsDocument::Value(-HUGE_VAL);
  return {};
}

}  // namespace

// NaN counts as equal to NaN, unlike in a plain double comparison, so such a value still equals
// itself after a reload. Types must match too: the integer 60 differs from the real 60.0.
bool SettingsDocument::Value::operator==(const Value& o) const {
  if (is_real() && o.is_real()) {
    double a = as_real(), b = o.as_real();
    return a == b || (std::isnan(a) && std::isnan(b));
  }
  return _v == o._v;
}

QString SettingsDocument::Value::to_text() const {
  if (is_bool()) return as_bool() ? QStringLiteral("true") : QStringLiteral("false");
  if (is_int()) return QString::number(as_int());
  if (is_real()) return real_text(as_real());
  if (is_text()) return quote(as_text());
  IntPair p = as_pair();
  return QStringLiteral("[%1, %2]").arg(p.first).arg(p.second);
}

// The pointer leads into a section's vector, so use it before the next set, clear, parse or load.
// Null means the section or the key is absent.
const SettingsDocument::Value* SettingsDocument::find(const QString& section, const QString& key) const {
  for (const Section& s : _sections) {
    if (s.name != section) continue;
    for (const auto& [k, v] : s.entries) {
      if (k == key) return &v;
    }
  }
  return nullptr;
}

bool SettingsDocument::has(const QString& section, const QString& key) const {
  return find(section, key) != nullptr;
}

std::optional<SettingsDocument::Value> SettingsDocument::value(const QString& section,
                                                               const QString& key) const {
  const Value* v = find(section, key);
  if (!v) return {};
  return *v;
}

// A known key keeps its place and takes the new value, so the last of two equal keys in a file
// wins, and a section opened twice is merged into one.
void SettingsDocument::set(const QString& section, const QString& key, const Value& value) {
  Section* target = nullptr;
  for (Section& s : _sections) {
    if (s.name == section) target = &s;
  }
  if (!target) {
    _sections.push_back(Section{section, {}});
    // Taken after the push_back, which may move all the sections and leave earlier pointers
    // dangling.
    target = &_sections.back();
  }
  for (auto& [k, v] : target->entries) {
    if (k == key) {
      v = value;
      return;
    }
  }
  target->entries.emplace_back(key, value);
}

bool SettingsDocument::get_bool(const QString& section, const QString& key, bool fallback) const {
  const Value* v = find(section, key);
  return v && v->is_bool() ? v->as_bool() : fallback;
}

std::int64_t SettingsDocument::get_int(const QString& section, const QString& key,
                                       std::int64_t fallback) const {
  const Value* v = find(section, key);
  return v && v->is_int() ? v->as_int() : fallback;
}

double SettingsDocument::get_real(const QString& section, const QString& key, double fallback) const {
  const Value* v = find(section, key);
  return v && v->is_real() ? v->as_real() : fallback;
}

QString SettingsDocument::get_text(const QString& section, const QString& key,
                                   const QString& fallback) const {
  const Value* v = find(section, key);
  return v && v->is_text() ? v->as_text() : fallback;
}

std::optional<SettingsDocument::IntPair> SettingsDocument::get_pair(const QString& section,
                                                                    const QString& key) const {
  const Value* v = find(section, key);
  if (!v || !v->is_pair()) return {};
  return v->as_pair();
}

bool SettingsDocument::taken_as_bool(const QString& section, const QString& key, bool fallback) const {
  const Value* v = find(section, key);
  if (!v) return fallback;
  if (v->is_bool()) return v->as_bool();
  if (v->is_int()) return v->as_int() != 0;
  // NaN compares unequal to zero, so without its own test it would count as true.
  if (v->is_real()) return !std::isnan(v->as_real()) && v->as_real() != 0.0;
  if (v->is_text()) {
    QString t = v->as_text().trimmed().toLower();
    for (const char* on : {"true", "1", "yes", "on"}) {
      if (t == QLatin1String(on)) return true;
    }
    if (t == QStringLiteral("sim")) return true;
    for (const char* off : {"false", "0", "no", "off", ""}) {
      if (t == QLatin1String(off)) return false;
    }
    // In UTF-8 the ã takes two bytes, which QLatin1String would read as two characters;
    // QStringLiteral keeps it whole.
    if (t == QStringLiteral("não")) return false;
  }
  return fallback;
}

// Comments and skipped lines are not stored, and a section without a readable key never enters the
// document, so saving a loaded file drops them.
QString SettingsDocument::to_text() const {
  QString out;
  for (const Section& s : _sections) {
    if (!out.isEmpty()) out += QLatin1Char('\n');
    out += QLatin1Char('[') + s.name + QLatin1String("]\n");
    for (const auto& [k, v] : s.entries) out += k + QLatin1String(" = ") + v.to_text() + QLatin1Char('\n');
  }
  return out;
}

int SettingsDocument::parse(const QString& text, const QString& source) {
  _sections.clear();
  int skipped = 0;
  QString section;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Trimming also removes the carriage return left by Windows line ends.
    QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))) continue;
    QString problem;
    if (line.startsWith(QLatin1Char('['))) {
      QString name = line.endsWith(QLatin1Char(']')) ? line.mid(1, line.size() - 2).trimmed() : QString();
      if (is_name(name)) {
        section = name;
        continue;
      }
      section.clear();  // keys under a broken header must not land in the section before it
      problem = QStringLiteral("unreadable section header; its keys are skipped");
    } else {
      // The first '=' divides the line, so a text value may hold more of them. Everything after it
      // is the value: Master = 0.5 # loud is unreadable, since a comment needs its own line.
      qsizetype eq = line.indexOf(QLatin1Char('='));
      QString key = eq < 0 ? QString() : line.left(eq).trimmed();
      std::optional<Value> value = eq < 0 ? std::nullopt : parse_value(line.mid(eq + 1).trimmed());
      if (section.isEmpty()) {
        problem = QStringLiteral("value outside a section");
      } else if (!is_name(key)) {
        problem = QStringLiteral("unreadable key");
      } else if (!value) {
        problem = QStringLiteral("unreadable value");
      } else {
        set(section, key, *value);
        continue;
      }
    }
    ++skipped;
    log_warning(QStringLiteral("%1:%2: %3, line skipped").arg(source).arg(i + 1).arg(problem).toStdString());
  }
  return skipped;
}

bool SettingsDocument::load(const QString& path) {
  // Cleared before opening, so a failed load does not leave the earlier settings in place.
  _sections.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  parse(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
  return true;
}

bool SettingsDocument::save(const QString& path) const {
  // The folder must exist first, since QSaveFile puts its temporary file beside the target.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray bytes = to_text().toUtf8();
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace brotelia
