#include "document/RecentFileList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "app/Resource.h"
#include "devicedialogs/TempFolder.h"
#include "platform/SafeFileWriter.h"
#include "support/EnvOverride.h"

namespace tavrin {
namespace recent_file_list_test {

using test::CEnvOverride;
using test::CTempFolder;

// The system's write, failing with "no space" from a given call on, as a disk
// that fills up or a program stopped at that moment would leave it.
class CFailingWrites {
 public:
  explicit CFailingWrites(int nFirstFailing) {
    Calls() = 0;
    FirstFailing() = nFirstFailing;
    SetWriteFunctionForTest(&Write);
  }
  ~CFailingWrites() { SetWriteFunctionForTest(nullptr); }
  CFailingWrites(const CFailingWrites&) = delete;
  CFailingWrites& operator=(const CFailingWrites&) = delete;

 private:
  static int& Calls() {
    static int n = 0;
    return n;
  }
  static int& FirstFailing() {
    static int n = 0;
    return n;
  }
  static ssize_t Write(int fd, const void* data, std::size_t size) {
    if (++Calls() >= FirstFailing()) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, data, size);
  }
};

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
  // A writer that wrote entry by entry would write four times.
  for (int nFailing : {1, 2, 3, 4}) {
    SCOPED_TRACE(nFailing);
    CTempFolder dir;
    CEnvOverride xdg("XDG_CONFIG_HOME", dir.Path());
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4, 30);
    for (auto it = old.rbegin(); it != old.rend(); ++it) list.Add(*it);
    ASSERT_TRUE(list.WriteList());
    ASSERT_EQ(StoredList(), old);

    list.Add("/b/big.scn");
    bool bWritten = false;
    {
      CFailingWrites failing(nFailing);
      bWritten = list.WriteList();
    }
    EXPECT_EQ(StoredList(), bWritten ? added : old);
  }
}

}  // namespace recent_file_list_test
}  // namespace tavrin
