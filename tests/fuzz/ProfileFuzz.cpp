// Feeds mutated profiles to the recent-file list, then adds a file and writes
// the list: whatever the profile held, the new file must read back first.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/Resource.h"
#include "document/RecentFileList.h"
#include "platform/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  static const bool bFolder = [] {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(CProfile::FilePath()).parent_path(), ec);
    return true;
  }();
  (void)bFolder;
  fuzz::WriteInput(CProfile::FilePath(), fuzz::AsText(data, size));
  CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4, 30);
  list.ReadList();
  for (int i = 0; i < list.GetCount(); ++i) list.GetDisplayName(i);
  CProfile::GetProfileInt("Settings", "PreviewPages", 0);
  list.Add("/tmp/fuzz.scn");
  list.WriteList();
  CRecentFileList again(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4, 30);
  again.ReadList();
  if (again.GetEntry(0) != "/tmp/fuzz.scn") __builtin_trap();
  return 0;
}
