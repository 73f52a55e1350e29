// Feeds mutated board files to the board simulator, beside the shipped BSDL
// files, then runs a few scans the way the pod libraries do: every net, part
// and fault the file set up takes part in them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SimBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  // The shipped board names its BSDL files as ../bsdl/ from its own folder.
  static const std::string path = [] {
    std::error_code ec;
    std::filesystem::create_directories(fuzz::ScratchFolder() + "boards", ec);
    std::filesystem::create_directory_symlink(TAVRIN_DATA_DIR "/bsdl", fuzz::ScratchFolder() + "bsdl", ec);
    return fuzz::ScratchFolder() + "boards/fuzz.board";
  }();
  fuzz::WriteInput(path, fuzz::AsText(data, size));
  podsim::CSimBoard board;
  board.Load(path);
  for (int nLibrary : {1, 2}) {
    unsigned char record[24];
    for (int i = 0; i < board.PodCount(nLibrary) && i < 4; ++i) board.PodInfo(nLibrary, i, record);
  }
  board.ResetTap(1);
  // Ones into the instruction register (BYPASS everywhere), then data through it,
  // longer than any shipped chain's boundary registers so that every bit moves.
  std::vector<unsigned char> out(2048, 0xA5), in(2048);
  board.Shift(0, 256, out.data(), in.data(), 1);
  board.Shift(1, 8 * out.size(), out.data(), in.data(), 1);
  board.Shift(1, 64, nullptr, in.data(), 6);
  board.Shift(1, 64, out.data(), nullptr, 1);
  // Zeros select EXTEST on most shipped parts: flash chips and latches then
  // see their pins move from scan to scan.
  board.Shift(0, 256, nullptr, in.data(), 1);
  for (int i = 0; i < 8; ++i) {
    for (std::size_t k = 0; k < out.size(); ++k)
      out[k] = static_cast<unsigned char>(k * 37 + static_cast<std::size_t>(i) * 101);
    board.Shift(1, 8 * out.size(), out.data(), in.data(), 1);
  }
  board.GetCounters();
  board.LedState("LED0");
  return 0;
}
