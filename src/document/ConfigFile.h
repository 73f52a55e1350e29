#pragma once
// The configuration file's line rules, shared by the document, which reads every
// setting, and the main frame, which reads the window placement before its window
// exists.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/TextFile.h"

namespace tavrin {

inline constexpr const char* kConfigFilePath = "PinFiles/Omvyre.cfg";
inline constexpr const char* kConfigHeader = "Omvyre Configuration Preferences File";
// The reader's buffer holds 240 characters with its terminator; longer lines come
// in pieces of this many, each taken as a line of its own.
constexpr size_t kConfigLinePiece = 239;
// Thirty-five settings of at most a line each fill a few KB; a larger file is
// refused like a missing one.
inline constexpr std::uintmax_t kMaxConfigFileBytes = 1u << 20;

// The folder current at start-up, with a trailing separator: the root of every
// data path.
std::string CurrentWorkDir();

// Removes the leading white space of text, turns its tabs into blanks and returns
// the characters before the first blank; text keeps what follows, without its
// leading blanks. A text without a blank is returned whole and becomes empty.
std::string NextConfigWord(std::string& text);

// Calls onSetting(tag, value) for every non-empty line (or piece) of the file in
// order; an empty value is given as "-1". Says why when the file cannot be opened
// (missing, not a regular file, or larger than kMaxConfigFileBytes).
FileReadResult ReadConfigSettings(const std::string& path,
                        const std::function<void(const std::string& tag, const std::string& value)>& onSetting);

}  // namespace tavrin
