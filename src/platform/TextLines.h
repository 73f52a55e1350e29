#pragma once
// Many text lines held in one block of characters with one end offset per
// line, for files that may hold millions of short lines: a string of its own
// for each would cost some 32 bytes a line before its text, many times the
// size of the file. Lines are read back as views, valid until the next change.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class CTextLines {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const CTextLines* pLines, std::size_t nIndex) : m_pLines(pLines), m_nIndex(nIndex) {}
    std::string_view operator*() const { return (*m_pLines)[m_nIndex]; }
    const_iterator& operator++() {
      ++m_nIndex;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++m_nIndex;
      return old;
    }
    bool operator==(const const_iterator& o) const { return m_nIndex == o.m_nIndex; }
    bool operator!=(const const_iterator& o) const { return m_nIndex != o.m_nIndex; }

   private:
    const CTextLines* m_pLines = nullptr;
    std::size_t m_nIndex = 0;
  };

  CTextLines() = default;
  CTextLines(std::initializer_list<std::string_view> lines);

  std::size_t size() const { return m_anEnds.size(); }
  bool empty() const { return m_anEnds.empty(); }
  std::string_view operator[](std::size_t nIndex) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // The files read into one are refused past some tens of MB, well inside
  // the 32-bit offsets.
  void push_back(std::string_view line);
  void reserve(std::size_t nLines, std::size_t nChars);
  // Keeps the first nLines lines (all of them when there are fewer).
  void Truncate(std::size_t nLines);
  // Empties it and gives its memory back.
  void clear();
  void shrink_to_fit();

  bool operator==(const CTextLines& o) const { return m_anEnds == o.m_anEnds && m_text == o.m_text; }
  bool operator!=(const CTextLines& o) const { return !(*this == o); }

 private:
  std::string m_text;
  std::vector<std::uint32_t> m_anEnds;
};

}  // namespace tavrin
