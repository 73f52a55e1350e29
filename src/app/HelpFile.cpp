/*
 * Maps help contexts to page file names and back. PageName writes a context as uppercase
 * hexadecimal with at least five digits, and gives index.html for context 0. ContextOfPage parses
 * a name but accepts only the exact name PageName would produce.
 */
#include "app/HelpFile.h"

#include "platform/Text.h"

namespace tavrin {

namespace {
constexpr const char* kIndexPage = "index.html";
constexpr const char* kPageEnd = ".html";
}  // namespace

std::string CHelpFile::PageName(unsigned context) {
  if (context == 0) return kIndexPage;
  // 0x21C04 gives "0x21C04.html"; 0x1A is zero-padded to "0x0001A.html".
  return Format("0x%05X", context) + kPageEnd;
}

bool CHelpFile::ContextOfPage(const std::string& name, unsigned& context) {
  if (name == kIndexPage) {
    context = 0;
    return true;
  }
  const std::string end = kPageEnd;
  // At least one digit must lie between "0x" and ".html".
  if (name.size() <= 2 + end.size() || name.compare(0, 2, "0x") != 0 ||
      name.compare(name.size() - end.size(), end.size(), end) != 0)
    return false;
  const std::string digits = name.substr(2, name.size() - 2 - end.size());
  if (digits.size() > 8) return false;
  unsigned value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  // One name per page: the index is never reached as 0x00000.html.
  if (value == 0 || PageName(value) != name) return false;
  context = value;
  return true;
}

std::string CHelpFile::NoPageText(unsigned context) {
  return Format("There is no help page for this topic (context 0x%X).", context);
}

}  // namespace tavrin
