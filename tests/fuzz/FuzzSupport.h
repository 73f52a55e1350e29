#pragma once
// What every reader's fuzz target shares: the quiet backend, so that refusals
// run to their end without a window, and a scratch folder of its own in which
// each input is written as the file its reader opens.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

#include "platform/QuietUi.h"
#include "platform/Ui.h"

namespace tavrin::fuzz {

// A folder of the process's own (libFuzzer's -jobs run several), removed when
// the process ends; in memory where the system offers it, since every input is
// written as a file. Its path ends with a separator.
inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path(ec);
    std::filesystem::path p = base / ("tavrin_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(p, ec);
    static struct Remover {
      std::filesystem::path path;
      ~Remover() {
        std::error_code e;
        std::filesystem::remove_all(path, e);
      }
    } remover{p};
    return p.string() + "/";
  }();
  return folder;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The quiet backend, and the profile moved into the scratch folder so that
// fuzzing never reads or writes the user's own.
inline void Prepare() {
  static const bool bDone = [] {
    SetUiBackend(new CQuietUi);
    setenv("XDG_CONFIG_HOME", (ScratchFolder() + "config").c_str(), 1);
    return true;
  }();
  (void)bDone;
}

// A point the harness aims at, computed wide and brought back into int as the
// mouse handlers' coordinates always are.
inline int ClampedSum(std::int64_t a, std::int64_t b) {
  using Limits = std::numeric_limits<int>;
  const std::int64_t n = a + b;
  return n < Limits::min() ? Limits::min() : n > Limits::max() ? Limits::max() : static_cast<int>(n);
}

// Writes the bytes to path, replacing what was there.
inline void WriteInput(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A work folder under the scratch folder whose PinFiles/ holds copies of the
// shipped tables a document needs to start, so that a reader's file can be
// written beside them without touching data/. Its path ends with a separator.
inline const std::string& WorkFolder() {
  static const std::string folder = [] {
    const std::string work = ScratchFolder() + "work/";
    std::error_code ec;
    std::filesystem::create_directories(work + "PinFiles/CustomPackages", ec);
    const std::filesystem::path shipped = std::filesystem::path(TAVRIN_DATA_DIR) / "PinFiles";
    for (const char* name : {"PkgsPinFiles.pkg", "PkgTypes.pkg", "PkgTypesDims.pkg", "MfrId.codes",
                             "Flash_Mfr_ID.codes", "CustomPackages/PkgsPinFiles.pkg",
                             "CustomPackages/PkgTypes.pkg", "CustomPackages/PkgTypesDims.pkg"})
      std::filesystem::copy_file(shipped / name, work + "PinFiles/" + name,
                                 std::filesystem::copy_options::overwrite_existing, ec);
    return work;
  }();
  return folder;
}

}  // namespace tavrin::fuzz
