#pragma once
#include <cstddef>
#include <string_view>

namespace brotelia {

// A valid identifier is a non-empty name of ASCII letters, digits and underscores that does not start
// with a digit.
bool is_valid_identifier(std::string_view id);
// The same shape, at most max_length characters long.
bool is_identifier_shaped(std::string_view id, std::size_t max_length);

}  // namespace brotelia
