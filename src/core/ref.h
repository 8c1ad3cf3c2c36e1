#pragma once
// A shared, immutable record or configuration. Every authored record is loaded once and handed around
// as a Ref, so "the same record" is the same object.
#include <memory>

namespace brotelia {

template <typename T>
using Ref = std::shared_ptr<const T>;

}  // namespace brotelia
