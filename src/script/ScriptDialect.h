#pragma once
// The texts by which the recorder and the player know the lines of a script, and
// the marks the document keeps per line (each mark is also the index of its
// picture in the script viewer).
#include <climits>
#include <string_view>

namespace tavrin {

inline constexpr std::string_view kStepMarker = "!----STEP";
inline constexpr std::string_view kEndOfScript = "*** End of SVF File ***";
inline constexpr std::string_view kEndMarkerLine = "!----STEP *** End of SVF File ***";
inline constexpr std::string_view kLoopStart = "!LOOP";
inline constexpr std::string_view kLoopEnd = "!END_LOOP";

enum ScriptLineMark : unsigned {
  kMarkPlain = 0,
  kMarkCurrent = 1,
  kMarkBreakpoint = 2,
  kMarkBreakDisabled = 3,
  kMarkCurrentBreakpoint = 4,
  kMarkCurrentBreakDisabled = 5,
  kMarkNewLine = 6,
};

inline bool IsStepMarkerLine(std::string_view line) { return line.find(kStepMarker) != std::string_view::npos; }

// The number of a step marker line: the decimal digits that follow the marker
// text and any white space after it, 0 when there are none (the end marker).
// Held below INT_MAX, so that one more than the highest number still fits.
inline int ScriptStepNumber(std::string_view line) {
  size_t pos = line.find(kStepMarker);
  if (pos == std::string_view::npos) return 0;
  pos += kStepMarker.size();
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r' || line[pos] == '\n'))
    ++pos;
  long long n = 0;
  for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos)
    if (n < INT_MAX - 1) n = n * 10 + (line[pos] - '0');
  return n < INT_MAX - 1 ? static_cast<int>(n) : INT_MAX - 1;
}

}  // namespace tavrin
