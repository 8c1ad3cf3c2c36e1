#pragma once
// Item id -> quantity, as used by costs and yields. Quantities are kept in 64 bits so that an authored
// value beyond the cap stays visibly out of range instead of wrapping.
//
// The entries keep their authored order: costs are taken and priced, and yields are handed out, in the
// order the record lists them. Each id appears once; a repeated id keeps its first entry.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brotelia {

class ItemAmounts {
 public:
  using value_type = std::pair<std::string, std::int64_t>;
  using Entries = std::vector<value_type>;
  using iterator = Entries::iterator;
  using const_iterator = Entries::const_iterator;

  ItemAmounts() = default;
  ItemAmounts(std::initializer_list<value_type> entries) {
    for (const value_type& entry : entries) emplace(entry.first, entry.second);
  }

  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  bool empty() const { return _entries.empty(); }
  std::size_t size() const { return _entries.size(); }
  void clear() { _entries.clear(); }

  iterator find(std::string_view id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->first == id) return it;
    return _entries.end();
  }
  const_iterator find(std::string_view id) const {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->first == id) return it;
    return _entries.end();
  }
  std::size_t count(std::string_view id) const { return find(id) == end() ? 0 : 1; }

  // Appends the id (quantity 0) when it is not listed yet.
  std::int64_t& operator[](std::string_view id) { return emplace(std::string(id), 0).first->second; }
  std::int64_t& at(std::string_view id) {
    auto it = find(id);
    if (it == end()) throw std::out_of_range("ItemAmounts::at");
    return it->second;
  }
  const std::int64_t& at(std::string_view id) const {
    auto it = find(id);
    if (it == end()) throw std::out_of_range("ItemAmounts::at");
    return it->second;
  }
  // Appends the entry unless the id is already listed; the flag tells whether it was appended.
  std::pair<iterator, bool> emplace(std::string id, std::int64_t quantity) {
    auto it = find(id);
    if (it != end()) return {it, false};
    _entries.emplace_back(std::move(id), quantity);
    return {std::prev(_entries.end()), true};
  }

  // Equal entries in the same order.
  friend bool operator==(const ItemAmounts&, const ItemAmounts&) = default;

 private:
  Entries _entries;
};

}  // namespace brotelia
