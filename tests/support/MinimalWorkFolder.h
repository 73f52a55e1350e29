#pragma once
// A work folder whose tables hold the least a document needs to start: one
// package in the package list, every other table empty.
#include <filesystem>
#include <string>

#include "platform/TextFile.h"

namespace tavrin::test {

// strDir ends with a separator. False when the package list cannot be written.
inline bool WriteMinimalTables(const std::string& strDir) {
  std::error_code ec;
  std::filesystem::create_directories(strDir + "PinFiles", ec);
  if (!WriteWholeFile(strDir + "PinFiles/PkgsPinFiles.pkg", "SOIC8 SO8\r\n")) return false;
  for (const char* f : {"PkgTypes.pkg", "PkgTypesDims.pkg", "MfrId.codes", "Flash_Mfr_ID.codes"})
    WriteWholeFile(strDir + "PinFiles/" + f, "");
  return true;
}

}  // namespace tavrin::test
