// List helpers: random picks and order operations on lists (vectors) of shared objects,
// and conversions between texts and number lists. Random choices use the engine's generator.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"


namespace lists_detail {
template <typename T>
bool Present(const T& item) {
  if constexpr (requires { item == nullptr; }) {
    return !(item == nullptr);
  } else {
    return true;
  }
}
} // namespace lists_detail

// Removes every occurrence of item.
template <typename T>
void ListRemoveAll(std::vector<T>& list, const T& item) {
  std::erase(list, item);
}

template <typename T>
std::vector<std::vector<T>> NewListArray(int n) {
  return std::vector<std::vector<T>>(n > 0 ? static_cast<size_t>(n) : 0);
}

template <typename T>
std::vector<T> ListCopy(const std::vector<T>& list) {
  return list;
}

template <typename T>
std::vector<T> ListJoin(const std::vector<T>& a, const std::vector<T>& b) {
  std::vector<T> out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// A uniformly random item among the present (non-null) ones, removed when remove is set;
// an empty value when there is none.
template <typename T>
T ListRandomItem(std::vector<T>& list, int remove) {
  size_t count = 0;
  for (const T& item : list)
    if (lists_detail::Present(item)) ++count;
  if (count == 0) return T{};
  size_t pick = static_cast<size_t>(Rand(1, static_cast<int>(count)));
  for (size_t i = 0; i < list.size(); ++i) {
    if (!lists_detail::Present(list[i]) || --pick != 0) continue;
    T item = list[i];
    if (remove) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
  }
  return T{};
}

// Takes the items out one by one at random and puts them back in that order.
template <typename T>
void ShuffleList(std::vector<T>& list) {
  std::vector<T> order;
  order.reserve(list.size());
  while (!list.empty()) {
    const size_t i = static_cast<size_t>(Rand(0, static_cast<int>(list.size()) - 1));
    order.push_back(std::move(list[i]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
  list = std::move(order);
}

// Moves random items into a new list until it holds n items or the source has none left.
template <typename T>
std::vector<T> ListTakeRandomUntil(std::vector<T>& list, int n) {
  std::vector<T> out;
  while (static_cast<int>(out.size()) < n) {
    T item = ListRandomItem(list, 1);
    if (!lists_detail::Present(item)) break;
    out.push_back(std::move(item));
  }
  return out;
}

// Moves count × fraction (truncated) random items into a new list.
template <typename T>
std::vector<T> ListTakeRandomPart(std::vector<T>& list, float fraction) {
  return ListTakeRandomUntil(list, TruncToInt(static_cast<double>(list.size()) * fraction));
}

// Zero-based position among the present items; -1 when absent.
template <typename T>
int ListIndexOf(const std::vector<T>& list, const T& item) {
  int index = 0;
  for (const T& x : list) {
    if (!lists_detail::Present(x)) continue;
    if (x == item) return index;
    ++index;
  }
  return -1;
}

// Every a becomes b and every b becomes a.
template <typename T>
void ListSwapItems(std::vector<T>& list, const T& a, const T& b) {
  const T first = a, second = b;
  for (T& x : list) {
    if (x == first) x = second;
    else if (x == second) x = first;
  }
}

// Exchanges the item with its predecessor; nothing at the first place or when absent.
template <typename T>
void ListMoveUp(std::vector<T>& list, const T& item) {
  for (size_t i = 1; i < list.size(); ++i) {
    if (list[i] == item) {
      std::swap(list[i], list[i - 1]);
      return;
    }
  }
}

// Exchanges the item with its successor; nothing at the last place or when absent.
template <typename T>
void ListMoveDown(std::vector<T>& list, const T& item) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == item) {
      if (i + 1 < list.size()) std::swap(list[i], list[i + 1]);
      return;
    }
  }
}

// Texts and numbers.
std::vector<int> StringsToInts(const std::vector<std::string>& list);
// The text split at blanks, each piece converted.
std::vector<int> TextToInts(std::string_view text);
// Each number followed by a blank, then trimmed.
std::string IntsToText(const std::vector<int>& ints);

// Each object's Id followed by a blank, then trimmed.
template <typename T>
std::string ObjectIdsToText(const std::vector<T>& objects) {
  std::vector<int> ids;
  for (const T& o : objects)
    if (lists_detail::Present(o)) ids.push_back(o->Id);
  return IntsToText(ids);
}
