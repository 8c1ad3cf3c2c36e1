/*
 * Turns a value into one canonical byte string and hashes those bytes with XXH64, so equal values
 * give equal hashes. Lists encode their items recursively into the same buffer, and the 32-bit
 * form is cut from the 64-bit one.
 */
#include "core/stable_hash.h"

#include <xxhash.h>

#include <cmath>
#include <cstring>

namespace brotelia {

namespace {
void put_u64(std::string& out, std::uint64_t v) {
  // Shifting, not copying memory, keeps the byte order the same on any processor.
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}
}  // namespace

void HashValue::encode(std::string& out) const {
  if (auto* i = std::get_if<std::int64_t>(&_v)) {
    out.push_back('i');
    put_u64(out, static_cast<std::uint64_t>(*i));
  } else if (auto* d = std::get_if<double>(&_v)) {
    double value = *d;
    // The bounds lie just inside the int64 range, so the cast cannot overflow. 3.0 encodes like
    // the integer 3, while 2.5 goes on to its bits.
    if (std::isfinite(value) && std::floor(value) == value && value >= -9.2e18 && value <= 9.2e18) {
      out.push_back('i');
      put_u64(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
      return;
    }
    if (value == 0.0) value = 0.0;  // one zero
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    out.push_back('f');
    put_u64(out, bits);
  } else if (auto* s = std::get_if<std::string>(&_v)) {
    out.push_back('s');
    // The length keeps neighbours apart: {"ab", "c"} and {"a", "bc"} encode differently.
    put_u64(out, s->size());
    out += *s;
  } else {
    const auto& list = std::get<std::vector<HashValue>>(_v);
    out.push_back('l');
    put_u64(out, list.size());
    for (const HashValue& item : list) item.encode(out);
  }
}

std::uint64_t stable_hash(const HashValue& value) {
  std::string bytes;
  value.encode(bytes);
  return XXH64(bytes.data(), bytes.size(), 0);
}

std::uint32_t stable_hash32(const HashValue& value) {
  return static_cast<std::uint32_t>(stable_hash(value) & 0xffffffffu);
}

}  // namespace brotelia
