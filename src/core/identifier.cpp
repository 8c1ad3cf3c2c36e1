/*
 * Scans a name character by character against plain ASCII ranges; the length-capped variant tests
 * the size first.
 */
#include "core/identifier.h"

namespace brotelia {

bool is_valid_identifier(std::string_view id) {
  if (id.empty()) return false;
  // The loop below lets digits through, so a leading one has to be refused here.
  if (id.front() >= '0' && id.front() <= '9') return false;
  for (char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool is_identifier_shaped(std::string_view id, std::size_t max_length) {
  return id.size() <= max_length && is_valid_identifier(id);
}

}  // namespace brotelia
