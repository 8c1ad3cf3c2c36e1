#pragma once
// Loads content records from JSON files under the data folder. The record "features/tools/hoe" lives in
// "<data>/features/tools/hoe.json". Every authored record becomes exactly one immutable object: two
// references to the same path give the same object, so "the same record" can be tested by identity.
//
// A record type T provides:
//   static constexpr std::string_view RECORD_TYPE = "ToolDefinition";
//   static T from_record(RecordReader& reader);
// A field that holds another record is either the path of its file (a text) or an inline object, which
// is a record of its own. A JSON object may name its type in "type"; when it does, it must match.
// Unknown fields are refused, so a misspelt field is a load error rather than a silent default.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/ref.h"

namespace brotelia {

class RecordLoader;

class RecordReader {
 public:
  RecordReader(const Json& object, std::string file, std::string prefix, RecordLoader* loader);

  bool has(std::string_view key) const;
  // Plain values; an absent key gives the default, a present key of the wrong type fails the record.
  std::string text(std::string_view key, std::string fallback = {});
  std::int64_t integer(std::string_view key, std::int64_t fallback = 0);
  double number(std::string_view key, double fallback = 0.0);
  bool boolean(std::string_view key, bool fallback = false);
  std::vector<std::string> texts(std::string_view key);
  std::vector<std::int64_t> integers(std::string_view key);
  std::vector<double> numbers(std::string_view key);
  // Dictionaries kept in file order.
  std::vector<std::pair<std::string, std::int64_t>> integer_map(std::string_view key);
  std::vector<std::pair<std::string, double>> number_map(std::string_view key);
  // Any JSON value, unchecked (null when absent).
  const Json& raw(std::string_view key);

  // A referenced or inline record; absent or null gives nullptr without failing.
  template <typename T>
  Ref<T> record(std::string_view key);
  // A list of records. Entries that fail to load fail this record.
  template <typename T>
  std::vector<Ref<T>> records(std::string_view key);
  // A list of records where entries of another declared type become nullptr instead of failing, for
  // lists whose validation reports foreign entries itself.
  template <typename T>
  std::vector<Ref<T>> records_or_null(std::string_view key);

  // A plain sub-object (not a record of its own): read with a nested reader sharing this one's errors.
  template <typename F>
  void object(std::string_view key, F&& read_fields);
  template <typename F>
  void objects(std::string_view key, F&& read_each);

  void fail(std::string_view key, std::string_view problem);
  bool ok() const { return _error->empty(); }
  const std::string& error() const { return *_error; }
  // Fails the record when a key was never read.
  void finish();
  RecordLoader* loader() const { return _loader; }

 private:
  RecordReader(const Json& object, std::string file, std::string prefix, RecordLoader* loader,
               std::shared_ptr<std::string> error);
  const Json* take(std::string_view key);
  std::string where(std::string_view key) const;
  template <typename T>
  Ref<T> record_value(const Json& value, const std::string& where_text, bool null_on_foreign_type);
  // A list of records; with `null_on_foreign_type`, entries of another declared type become nullptr,
  // otherwise an entry that fails to load fails this record.
  template <typename T>
  std::vector<Ref<T>> record_list(std::string_view key, bool null_on_foreign_type);

  const Json& _object;
  std::string _file;
  std::string _prefix;
  RecordLoader* _loader;
  std::shared_ptr<std::string> _error;
  std::set<std::string> _read;
};

class RecordLoader {
 public:
  explicit RecordLoader(std::filesystem::path data_root);
  // The packaged data folder of this build.
  static std::filesystem::path default_root();

  template <typename T>
  Ref<T> load(std::string_view path);

  // Builds a record from an in-memory object (inline records, and tests).
  template <typename T>
  Ref<T> from_json(const Json& object, const std::string& file, const std::string& prefix);

  // Every record path is a relative path of lower-case letters, digits, '_', '-' and '/'.
  static bool is_valid_record_path(std::string_view path);
  const std::filesystem::path& root() const { return _root; }
  // The first load error (English), empty when every load succeeded.
  const std::string& first_error() const { return _first_error; }
  void note_error(const std::string& line);

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<const void> value;  // null when the record failed to load
  };
  const Json* read_file(const std::string& path, std::string& file_name);

  std::filesystem::path _root;
  std::map<std::string, Entry, std::less<>> _cache;
  std::set<std::string, std::less<>> _loading;
  std::map<std::string, Json, std::less<>> _files;
  std::string _first_error;
};

// ---- templates ----

template <typename T>
Ref<T> RecordLoader::from_json(const Json& object, const std::string& file, const std::string& prefix) {
  RecordReader reader(object, file, prefix, this);
  if (const Json* type = find_field(object, "type")) {
    if (!type->is_string() || type->get<std::string>() != T::RECORD_TYPE) {
      reader.fail("type", std::string("expected a ") + std::string(T::RECORD_TYPE) + " record");
    }
  }
  if (!reader.ok()) {
    note_error(reader.error());
    return nullptr;
  }
  T value = T::from_record(reader);
  reader.finish();
  if (!reader.ok()) {
    note_error(reader.error());
    return nullptr;
  }
  return std::make_shared<const T>(std::move(value));
}

template <typename T>
Ref<T> RecordLoader::load(std::string_view path) {
  auto it = _cache.find(path);
  if (it != _cache.end()) {
    if (it->second.type != std::type_index(typeid(T))) {
      note_error("Record '" + std::string(path) + "' is used as two different kinds of record.");
      return nullptr;
    }
    return std::static_pointer_cast<const T>(it->second.value);
  }
  if (!is_valid_record_path(path)) {
    note_error("Invalid record path '" + std::string(path) + "'.");
    return nullptr;
  }
  if (_loading.count(path)) {
    note_error("Record '" + std::string(path) + "' refers to itself.");
    return nullptr;
  }
  std::string file_name;
  const Json* json = read_file(std::string(path), file_name);
  Ref<T> value;
  if (json) {
    _loading.insert(std::string(path));
    value = from_json<T>(*json, file_name, "");
    _loading.erase(std::string(path));
  }
  _cache.emplace(std::string(path), Entry{std::type_index(typeid(T)), value});
  return value;
}

template <typename T>
Ref<T> RecordReader::record_value(const Json& value, const std::string& where_text,
                                  bool null_on_foreign_type) {
  if (value.is_null()) return nullptr;
  if (value.is_string()) {
    std::string path = value.get<std::string>();
    Ref<T> loaded = _loader->load<T>(path);
    if (!loaded && ok())
      *_error = _file + ": field '" + where_text + "': record '" + path + "' could not be loaded.";
    return loaded;
  }
  if (value.is_object()) {
    if (null_on_foreign_type) {
      const Json* type = find_field(value, "type");
      if (type && type->is_string() && type->get<std::string>() != T::RECORD_TYPE) return nullptr;
    }
    Ref<T> inline_record = _loader->from_json<T>(value, _file, where_text + ".");
    if (!inline_record && ok()) *_error = _file + ": field '" + where_text + "': invalid inline record.";
    return inline_record;
  }
  if (ok()) *_error = _file + ": field '" + where_text + "': expected a record path or an object.";
  return nullptr;
}

template <typename T>
Ref<T> RecordReader::record(std::string_view key) {
  const Json* v = take(key);
  if (!v) return nullptr;
  return record_value<T>(*v, where(key), false);
}

template <typename T>
std::vector<Ref<T>> RecordReader::record_list(std::string_view key, bool null_on_foreign_type) {
  std::vector<Ref<T>> out;
  const Json* v = take(key);
  if (!v || v->is_null()) return out;
  if (!v->is_array()) {
    fail(key, "expected a list of records");
    return out;
  }
  for (std::size_t i = 0; i < v->size(); ++i) {
    std::string w = where(key) + "[" + std::to_string(i) + "]";
    Ref<T> r = record_value<T>((*v)[i], w, null_on_foreign_type);
    if (!null_on_foreign_type && !r && !(*v)[i].is_null() && ok())
      *_error = _file + ": field '" + w + "': could not be loaded.";
    out.push_back(std::move(r));
  }
  return out;
}

template <typename T>
std::vector<Ref<T>> RecordReader::records(std::string_view key) {
  return record_list<T>(key, false);
}

template <typename T>
std::vector<Ref<T>> RecordReader::records_or_null(std::string_view key) {
  return record_list<T>(key, true);
}

template <typename F>
void RecordReader::object(std::string_view key, F&& read_fields) {
  const Json* v = take(key);
  if (!v || v->is_null()) return;
  if (!v->is_object()) {
    fail(key, "expected an object");
    return;
  }
  RecordReader nested(*v, _file, where(key) + ".", _loader, _error);
  read_fields(nested);
  nested.finish();
}

template <typename F>
void RecordReader::objects(std::string_view key, F&& read_each) {
  const Json* v = take(key);
  if (!v || v->is_null()) return;
  if (!v->is_array()) {
    fail(key, "expected a list of objects");
    return;
  }
  for (std::size_t i = 0; i < v->size(); ++i) {
    const Json& entry = (*v)[i];
    std::string w = where(key) + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      if (ok()) *_error = _file + ": field '" + w + "': expected an object.";
      return;
    }
    RecordReader nested(entry, _file, w + ".", _loader, _error);
    read_each(nested);
    nested.finish();
  }
}

}  // namespace brotelia
