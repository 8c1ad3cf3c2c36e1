#pragma once
// The stable hash of numbers, texts and lists that seeds saved outcomes. Frozen like the generator:
// the canonical encoding and the hash function must never change.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace brotelia {

class HashValue {
 public:
  // Implicit so that lists read naturally: stable_hash({seed, x, z}).
  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) HashValue(T v)
      : _v(static_cast<std::int64_t>(v)) {}
  HashValue(double v) : _v(v) {}
  HashValue(std::string v) : _v(std::move(v)) {}
  HashValue(std::string_view v) : _v(std::string(v)) {}
  HashValue(const char* v) : _v(std::string(v)) {}
  HashValue(std::vector<HashValue> v) : _v(std::move(v)) {}
  HashValue(std::initializer_list<HashValue> v) : _v(std::vector<HashValue>(v)) {}

  // Appends the canonical bytes: a tag, then little-endian integers, IEEE reals (a whole real is
  // encoded as the integer of the same value), length-prefixed UTF-8 texts and length-prefixed lists.
  void encode(std::string& out) const;

 private:
  std::variant<std::int64_t, double, std::string, std::vector<HashValue>> _v;
};

// 64-bit hash of the canonical encoding.
std::uint64_t stable_hash(const HashValue& value);
// The low 32 bits of the same hash, always in 0 .. 4294967295.
std::uint32_t stable_hash32(const HashValue& value);

}  // namespace brotelia
