/*
 * Reads typed fields out of JSON objects and loads the files that hold them. A RecordReader notes
 * each key it is asked for and keeps only the first error, so reading can carry on with fallback
 * values and be judged once at the end. finish() then compares the noted keys with the object and
 * must come after all the reads. RecordLoader finds files under one root, parses them and caches
 * the results by path.
 */
#include "features/content/record_loader.h"

#include <fstream>
#include <sstream>

#include "core/log.h"

namespace brotelia {

RecordReader::RecordReader(const Json& object, std::string file, std::string prefix, RecordLoader* loader)
    : RecordReader(object, std::move(file), std::move(prefix), loader, std::make_shared<std::string>()) {}

// Readers given the same error pointer share one message, so whichever fails first is the one
// reported and the others keep quiet after it.
RecordReader::RecordReader(const Json& object, std::string file, std::string prefix, RecordLoader* loader,
                           std::shared_ptr<std::string> error)
    : _object(object),
      _file(std::move(file)),
      _prefix(std::move(prefix)),
      _loader(loader),
      _error(std::move(error)) {
  if (!_object.is_object() && ok())
    *_error = _file + ": expected a JSON object" + (_prefix.empty() ? "" : " at '" + _prefix + "'") + ".";
}

// The prefix is joined as it is, so it must bring its own separator: "a." and "id" give "a.id".
std::string RecordReader::where(std::string_view key) const {
  return _prefix + std::string(key);
}

void RecordReader::fail(std::string_view key, std::string_view problem) {
  if (!ok()) return;
  *_error = _file + ": field '" + where(key) + "': " + std::string(problem) + ".";
}

// Does not note the key as read, so a field that is only tested here is still reported by
// finish().
bool RecordReader::has(std::string_view key) const {
  return find_field(_object, key) != nullptr;
}

// Notes the key even when it is absent, which does no harm because finish() looks only at keys the
// object has.
const Json* RecordReader::take(std::string_view key) {
  _read.insert(std::string(key));
  return find_field(_object, key);
}

const Json& RecordReader::raw(std::string_view key) {
  // One shared null stands in for absent keys, so the returned reference is valid either way, but
  // the caller cannot tell an absent key from a null one.
  static const Json null_value;
  const Json* v = take(key);
  return v ? *v : null_value;
}

// An absent key gives the fallback silently, while a value of the wrong kind gives it and records
// an error. The other single-value readers follow the same rule.
std::string RecordReader::text(std::string_view key, std::string fallback) {
  const Json* v = take(key);
  if (!v) return fallback;
  if (!v->is_string()) {
    fail(key, "expected a text");
    return fallback;
  }
  return v->get<std::string>();
}

std::int64_t RecordReader::integer(std::string_view key, std::int64_t fallback) {
  const Json* v = take(key);
  if (!v) return fallback;
  auto i = as_integer(*v);
  if (!i) {
    fail(key, "expected an integer");
    return fallback;
  }
  return *i;
}

double RecordReader::number(std::string_view key, double fallback) {
  const Json* v = take(key);
  if (!v) return fallback;
  auto d = as_number(*v);
  if (!d) {
    fail(key, "expected a number");
    return fallback;
  }
  return *d;
}

bool RecordReader::boolean(std::string_view key, bool fallback) {
  const Json* v = take(key);
  if (!v) return fallback;
  if (!v->is_boolean()) {
    fail(key, "expected true or false");
    return fallback;
  }
  return v->get<bool>();
}

std::vector<std::string> RecordReader::texts(std::string_view key) {
  std::vector<std::string> out;
  const Json* v = take(key);
  if (!v) return out;
  if (!v->is_array()) {
    fail(key, "expected a list of texts");
    return out;
  }
  for (const Json& e : *v) {
    if (!e.is_string()) {
      fail(key, "expected a list of texts");
      // One bad entry drops the whole list: ["a", 3] gives an empty vector and an error, not a
      // list holding "a". The other list and map readers do the same.
      return {};
    }
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::vector<std::int64_t> RecordReader::integers(std::string_view key) {
  std::vector<std::int64_t> out;
  const Json* v = take(key);
  if (!v) return out;
  if (!v->is_array()) {
    fail(key, "expected a list of integers");
    return out;
  }
  for (const Json& e : *v) {
    auto i = as_integer(e);
    if (!i) {
      fail(key, "expected a list of integers");
      return {};
    }
    out.push_back(*i);
  }
  return out;
}

std::vector<double> RecordReader::numbers(std::string_view key) {
  std::vector<double> out;
  const Json* v = take(key);
  if (!v) return out;
  if (!v->is_array()) {
    fail(key, "expected a list of numbers");
    return out;
  }
  for (const Json& e : *v) {
    auto d = as_number(e);
    if (!d) {
      fail(key, "expected a list of numbers");
      return {};
    }
    out.push_back(*d);
  }
  return out;
}

std::vector<std::pair<std::string, std::int64_t>> RecordReader::integer_map(std::string_view key) {
  std::vector<std::pair<std::string, std::int64_t>> out;
  const Json* v = take(key);
  if (!v) return out;
  if (!v->is_object()) {
    fail(key, "expected an object of integers");
    return out;
  }
  for (auto it = v->begin(); it != v->end(); ++it) {
    auto i = as_integer(it.value());
    if (!i) {
      // The message names both levels, the field through fail() and the entry inside it, so a bad
      // entry can be found in a long map.
      fail(key, "expected an integer for '" + it.key() + "'");
      return {};
    }
    out.emplace_back(it.key(), *i);
  }
  return out;
}

std::vector<std::pair<std::string, double>> RecordReader::number_map(std::string_view key) {
  std::vector<std::pair<std::string, double>> out;
  const Json* v = take(key);
  if (!v) return out;
  if (!v->is_object()) {
    fail(key, "expected an object of numbers");
    return out;
  }
  for (auto it = v->begin(); it != v->end(); ++it) {
    auto d = as_number(it.value());
    if (!d) {
      fail(key, "expected a number for '" + it.key() + "'");
      return {};
    }
    out.emplace_back(it.key(), *d);
  }
  return out;
}

void RecordReader::finish() {
  // After an error some fields may never have been asked for, and they would wrongly be called
  // unknown here.
  if (!ok() || !_object.is_object()) return;
  for (auto it = _object.begin(); it != _object.end(); ++it) {
    // "type" is accepted in any record without having been read.
    if (it.key() == "type") continue;
    if (!_read.count(it.key())) {
      *_error = _file + ": unknown field '" + where(it.key()) + "'.";
      return;
    }
  }
}

RecordLoader::RecordLoader(std::filesystem::path data_root) : _root(std::move(data_root)) {}

std::filesystem::path RecordLoader::default_root() {
  return std::filesystem::path(BROTELIA_DATA_DIR);
}

// Accepts lower-case letters, digits, '_', '-' and single inner slashes: "crops/carrot" passes,
// while "Crops", "a//b" and "/a" fail. As dots are not allowed, ".." cannot appear and the
// extension must be left off.
bool RecordLoader::is_valid_record_path(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  char previous = '/';
  for (char c : path) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '/';
    if (!ok) return false;
    if (c == '/' && previous == '/') return false;
    previous = c;
  }
  return true;
}

// Only the first line is kept, but every one is logged.
void RecordLoader::note_error(const std::string& line) {
  if (_first_error.empty()) _first_error = line;
  log_error(line);
}

const Json* RecordLoader::read_file(const std::string& path, std::string& file_name) {
  // Set before the cache lookup, so the caller has a name for its messages on every outcome,
  // including nullptr.
  file_name = "data/" + path + ".json";
  auto cached = _files.find(path);
  if (cached != _files.end()) return &cached->second;
  std::ifstream in(_root / (path + ".json"), std::ios::binary);
  if (!in) {
    note_error(file_name + ": file not found.");
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::optional<Json> parsed = parse_json(buffer.str());
  if (!parsed) {
    note_error(file_name + ": not valid JSON.");
    return nullptr;
  }
  // Only parsed files are cached. A missing or malformed one is tried and logged again on the next
  // request. The returned pointer refers to the cached entry, so it must not outlive the loader.
  auto [it, inserted] = _files.emplace(path, std::move(*parsed));
  return &it->second;
}

}  // namespace brotelia
