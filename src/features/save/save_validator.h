#pragma once
// What the save store needs from the save codec: a check of a snapshot, and a private copy for the
// writer thread so the thread never touches the main loop's codec.
#include <memory>
#include <string>
#include <utility>

#include "core/json.h"

namespace brotelia {

// The answer of a save check. The kind decides what the store does with a refused file: an invalid one
// is damaged and may be recovered over from the backup; an incompatible one belongs to another version
// of the game or another farm and must be kept as it is. Callers decide on the kind, never on the text,
// which is translated.
struct SaveCheck {
  enum class Kind { VALID, INVALID, INCOMPATIBLE };

  Kind kind = Kind::VALID;
  std::string message;  // empty when valid, else the first failing rule's player text

  static SaveCheck valid() { return {}; }
  static SaveCheck invalid(std::string message) { return {Kind::INVALID, std::move(message)}; }
  static SaveCheck incompatible(std::string message) { return {Kind::INCOMPATIBLE, std::move(message)}; }
  bool is_valid() const { return kind == Kind::VALID; }
};

class SaveValidator {
 public:
  virtual ~SaveValidator() = default;

  virtual SaveCheck check(const Json& data) = 0;
  // The message of `check`: an empty text when the value is a save this game can load.
  std::string validate(const Json& data) { return check(data).message; }

  // A new validator over the same read-only configuration, sharing no mutable state (warnings,
  // caches) with this one; the writer thread owns it alone.
  virtual std::unique_ptr<SaveValidator> worker_copy() const = 0;
};

}  // namespace brotelia
