#include "document/RecentFileList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Resource.h"
#include "devicedialogs/TempFolder.h"
#include "support/EnvOverride.h"
#include "support/FullDisk.h"

namespace tavrin {
namespace recent_file_list_test {

using test::CEnvOverride;
using test::CFullDisk;
using test::CTempFolder;

std::vector<std::string> StoredList() {
  CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4, 30);
  list.ReadList();
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetEntry(i));
  return names;
}

// Whichever write fails, the profile holds the whole old list or the whole new
// one, and the list says which.
TEST(RecentFileList, AFailedWriteLeavesTheOldListOrTheNewNeverAMix) {
  const std::vector<std::string> old = {"/b/a.scn", "/b/b.scn", "/b/c.scn", "/b/d.scn"};
  const std::vector<std::string> added = {"/b/big.scn", "/b/a.scn", "/b/b.scn", "/b/c.scn"};
  // A writer that wrote entry by entry would write four times; the disk fills
  // up before each of them in turn.
  for (std::size_t nWrites : {0, 1, 2, 3}) {
    SCOPED_TRACE(nWrites);
    CTempFolder dir;
    CEnvOverride xdg("XDG_CONFIG_HOME", dir.Path());
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4, 30);
    for (auto it = old.rbegin(); it != old.rend(); ++it) list.Add(*it);
    ASSERT_TRUE(list.WriteList());
    ASSERT_EQ(StoredList(), old);

    list.Add("/b/big.scn");
    bool bWritten = false;
    {
      CFullDisk full(SIZE_MAX, nWrites);
      bWritten = list.WriteList();
    }
    EXPECT_EQ(StoredList(), bWritten ? added : old);
  }
}

}  // namespace recent_file_list_test
}  // namespace tavrin
