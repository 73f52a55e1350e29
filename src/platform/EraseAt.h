#pragma once
// Taking many elements out of a vector at once. Erasing them one by one from
// the middle moves everything after each of them again; one pass moves each
// element that stays at most once.
#include <cstddef>
#include <utility>
#include <vector>

namespace tavrin {

// Removes the elements at the indices, which ascend; an index outside the
// vector, or one given twice, removes nothing more. Returns how many went.
template <class T>
int EraseAt(std::vector<T>& values, const std::vector<int>& anIndices) {
  std::size_t nKept = 0;
  std::size_t next = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    while (next < anIndices.size() && anIndices[next] < static_cast<int>(i)) ++next;
    if (next < anIndices.size() && anIndices[next] == static_cast<int>(i)) continue;
    if (nKept != i) values[nKept] = std::move(values[i]);
    ++nKept;
  }
  const int nErased = static_cast<int>(values.size() - nKept);
  values.erase(values.begin() + static_cast<std::ptrdiff_t>(nKept), values.end());
  return nErased;
}

}  // namespace tavrin
