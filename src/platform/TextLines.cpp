/*
 * Stores the lines back to back in m_text, with m_anEnds holding the end offset of each line. Line
 * i runs from the end of line i - 1 (0 for the first line) up to its own end.
 */
#include "platform/TextLines.h"

namespace tavrin {

CTextLines::CTextLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

std::string_view CTextLines::operator[](std::size_t nIndex) const {
  const std::size_t nBegin = nIndex == 0 ? 0 : m_anEnds[nIndex - 1];
  return std::string_view(m_text).substr(nBegin, m_anEnds[nIndex] - nBegin);
}

void CTextLines::push_back(std::string_view line) {
  m_text.append(line);
  m_anEnds.push_back(static_cast<std::uint32_t>(m_text.size()));
}

void CTextLines::reserve(std::size_t nLines, std::size_t nChars) {
  m_anEnds.reserve(nLines);
  m_text.reserve(nChars);
}

void CTextLines::Truncate(std::size_t nLines) {
  if (nLines >= m_anEnds.size()) return;
  m_anEnds.resize(nLines);
  // After the resize, back() is the end of the last line kept. With ends {3,5,9}, Truncate(2) cuts
  // the text to 5.
  m_text.resize(nLines == 0 ? 0 : m_anEnds.back());
}

void CTextLines::clear() {
  // Assigning fresh objects, unlike clear(), also gives back their capacity.
  m_text = std::string();
  m_anEnds = std::vector<std::uint32_t>();
}

void CTextLines::shrink_to_fit() {
  m_text.shrink_to_fit();
  m_anEnds.shrink_to_fit();
}

}  // namespace tavrin
