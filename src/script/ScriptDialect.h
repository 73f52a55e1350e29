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

// A line's mark once it is made current: a breakpoint on it stays, shown with
// the current mark.
inline unsigned WithCurrentMark(unsigned nMark) {
  switch (nMark) {
    case kMarkBreakpoint:
    case kMarkCurrentBreakpoint: return kMarkCurrentBreakpoint;
    case kMarkBreakDisabled:
    case kMarkCurrentBreakDisabled: return kMarkCurrentBreakDisabled;
    default: return kMarkCurrent;
  }
}

// A line's mark once the current line has left it.
inline unsigned WithoutCurrentMark(unsigned nMark) {
  switch (nMark) {
    case kMarkCurrent: return kMarkPlain;
    case kMarkCurrentBreakpoint: return kMarkBreakpoint;
    case kMarkCurrentBreakDisabled: return kMarkBreakDisabled;
    default: return nMark;
  }
}

inline bool HasCurrentMark(unsigned nMark) { return WithoutCurrentMark(nMark) != nMark; }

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

// The first word of a line as the player reads it: after any leading white
// space, up to the next blank or tab.
inline std::string_view ScriptLineWord(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t' || line[start] == '\r' || line[start] == '\n'))
    ++start;
  size_t end = start;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
  return line.substr(start, end - start);
}

// A numbered step marker: the marker is the line's first word, as the player
// sees it, and it is not the end marker. A comment that merely mentions a
// marker is none.
inline bool IsNumberedStepLine(std::string_view line) {
  return ScriptLineWord(line) == kStepMarker && line.find(kEndOfScript) == std::string_view::npos;
}

// Any line the player takes as a step marker, the end marker included.
inline bool IsAnyStepLine(std::string_view line) { return ScriptLineWord(line) == kStepMarker; }
inline bool IsLoopStartLine(std::string_view line) { return ScriptLineWord(line) == kLoopStart; }
inline bool IsLoopEndLine(std::string_view line) { return ScriptLineWord(line) == kLoopEnd; }

}  // namespace tavrin
