/*
 * Drives CDlgFlashSpiEraseOptions through a scripted UI on a 64 KiB part set up by SetPart. The
 * tests cover saving erase ranges to a file and loading them back, the file parser's rules for
 * keeping and dropping lines, and the checks on the Add and Change buttons. They also cover the
 * bulk-erase opcode the whole-device choice needs, sorting by column header, and the effect of an
 * unreadable file. Tests that start with ranges clear m_bEraseEntireDevice and fill m_listRanges
 * before DoModal.
 */
#include "flash/spi/DlgFlashSpiEraseOptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "platform/CommonDialogs.h"
#include "support/ScriptedUi.h"

namespace tavrin::test {
namespace dlg_flash_spi_erase_options_test {

using D = CDlgFlashSpiEraseOptions;

// A 64 KiB part with page and sector erase but no block erase.
void SetPart(D& dlg) {
  // 0x10000 bytes is 64 KiB; valid addresses run from 0x0 to 0xFFFF.
  dlg.m_nDeviceSize = 0x10000;
  dlg.m_nPageSize = 0x100;
  dlg.m_nCmdPageErase = 0xDB;
  dlg.m_nSectorSize = 0x1000;
  dlg.m_nCmdSectorErase = 0x20;
  // The block erase opcode and size are never set, so the part has no block erase and the block
  // controls stay off after a load.
  dlg.m_nCmdBulkErase = 0xC7;
}

// Reads the scripted control's enabled state directly.
bool Enabled(D& dlg, int nId) { return dlg.Control(nId).enabled; }

// Turns ranges into start and end pairs, which EXPECT_EQ can compare and print.
std::vector<std::pair<std::uint32_t, std::uint32_t>> Pairs(const std::vector<SpiEraseRange>& a) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> an;
  for (const SpiEraseRange& r : a) an.emplace_back(r.m_nStart, r.m_nEnd);
  return an;
}

// Saving writes a header and then each range in list order. The single-byte range {0x0, 0x0} is
// kept as written. Loading that file gives back the same ranges in the same order, even though
// none are sorted.
TEST(DlgFlashSpiEraseOptions, SaveThenLoadGivesTheSameRangesInOrder) {
  CScriptedUi ui;
  CTempFolder folder;
  // folder.Path() ends in "/", as the comparison after the save shows.
  const std::string strPath = folder.Path() + "ranges.erase";
  // A start folder different from where the file goes, so the test can see that the save moves it.
  std::string strFolder = folder.Path() + "start";
  const std::vector<SpiEraseRange> aRanges = {{0x1000, 0x1FFF}, {0x0, 0x0}, {0x800, 0xFFFF}};

  ui.ExpectDialog<D>(D::IDD, [&](D& dlg) {
    ui.ExpectFileDialog(strPath, [](CFileDialog& fd) { EXPECT_EQ(fd.m_strTitle, "Save SPI Flash Erase File"); });
    dlg.UserClick(D::IDC_SAVE);
    dlg.UserClick(IDCANCEL);
  });
  D save;
  SetPart(save);
  save.m_bEraseEntireDevice = 0;
  save.m_listRanges = aRanges;
  save.m_pstrDefaultFlashDir = &strFolder;
  // Cancel after the save still returns IDCANCEL; the file written by Save stays on disk.
  EXPECT_EQ(save.DoModal(), IDCANCEL);
  // The folder follows the file chosen.
  EXPECT_EQ(strFolder + "/", folder.Path());

  std::ifstream in(strPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // Lines end in CRLF. After a three-character lead, each column is padded to 18 characters:
  // "Start Address" plus 5 blanks, 16 dashes plus 2, and "0x1000" plus 12.
  EXPECT_EQ(ss.str(),
            "//SPI Flash Erase Addresses file\r\n//\r\n//\r\n"
            "// Start Address     End Address       \r\n"
            "// ----------------  ----------------  \r\n"
            "   0x1000            0x1FFF            \r\n"
            "   0x0               0x0               \r\n"
            "   0x800             0xFFFF            \r\n");

  ui.ExpectDialog<D>(D::IDD, [&](D& dlg) {
    // Before any range is loaded, the unit erases are off.
    EXPECT_FALSE(Enabled(dlg, D::IDC_PAGE_ERASE));
    ui.ExpectFileDialog(strPath);
    dlg.UserClick(D::IDC_LOAD);
    EXPECT_EQ(dlg.GetListCtrl(D::IDC_RANGE_LIST).GetItemCount(), 3);
    EXPECT_EQ(dlg.GetListCtrl(D::IDC_RANGE_LIST).GetItemText(2, 1), "0xFFFF");
    // Loaded rows enable the unit erases the part has, and only those.
    EXPECT_TRUE(Enabled(dlg, D::IDC_PAGE_ERASE));
    EXPECT_TRUE(Enabled(dlg, D::IDC_SECTOR_ERASE));
    EXPECT_FALSE(Enabled(dlg, D::IDC_BLOCK_ERASE));
    // The block size field stays empty, because the part has no block size.
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_BLOCK_SIZE), "");
    dlg.UserClick(D::IDC_SECTOR_ERASE);
  });
  D load;
  SetPart(load);
  load.m_bEraseEntireDevice = 0;
  load.m_pstrDefaultFlashDir = &strFolder;
  EXPECT_EQ(load.DoModal(), IDOK);
  // The sector-erase click before the dialog ended is recorded in m_bSectorEraseRequested.
  EXPECT_EQ(load.m_bSectorEraseRequested, 1);
  EXPECT_EQ(Pairs(load.m_listRanges), Pairs(aRanges));
  ui.VerifyAllShown();
}

TEST(DlgFlashSpiEraseOptions, ReaderTakesValidLinesAndDropsTheRest) {
  D dlg;
  SetPart(dlg);
  bool bDropped = false;
  // Returns the ranges it keeps and reports through bDropped whether any non-comment, non-empty
  // line was thrown away.
  const auto a = dlg.ParseEraseFileText(
      "// comment\n"
      "\t0x100\t0X1FF \n"    // tabs read as blanks, either prefix
      "2000\n"              // no blank: start 0, the whole line the end
      "\n"
      "abc 0xFFFF\n"        // without prefix
      "0x10000 0x10000\n"   // the device's size is past its end
      "0x300 0x200\n"       // end before start
      "0x1 123456789\n",    // more than 32 bits
      bDropped);
  EXPECT_TRUE(bDropped);
  // "2000" becomes {0x0, 0x2000} and "abc" is read as hex 0xABC. The lines past the device's end,
  // ending before their start, or wider than 32 bits are the ones dropped.
  EXPECT_EQ(Pairs(a), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0x100, 0x1FF}, {0x0, 0x2000}, {0xABC, 0xFFFF}}));

  // Text written for no ranges is header only: it yields nothing, and bDropped, which was true
  // going in, is cleared.
  const auto b = dlg.ParseEraseFileText(D::EraseFileText({}), bDropped);
  EXPECT_TRUE(b.empty());
  EXPECT_FALSE(bDropped);
}

// The Start and End fields must hold hex digits without a prefix. Start must lie below the 0x10000
// device size and end at or below 0xFFFF, and a range whose end equals its start is taken. An
// accepted range enables the unit erases, selecting it shows its end in upper case, and deleting
// it turns them off again.
TEST(DlgFlashSpiEraseOptions, AddChecksTheTypedRange) {
  struct Case {
    const char* pszStart;
    const char* pszEnd;
    const char* pszMessage;  // nullptr: added
  };
  const Case cases[] = {
      {"", "10", "Both fields must be filled to add."},
      {"0x100", "200", "Start Address must be a hex number."},  // the fields take digits only
      {"10000", "10000", "Start Address must smaller than the Device Size."},
      {"10", "", "Both fields must be filled to add."},
      {"10", "0x20", "End Address must be a hex number."},
      {"10", "10000", "End Address must smaller than or equal to Device Size."},
      {"20", "1F", "End Address must greater than Start Address."},
      {"20", "20", nullptr},      // a one-byte range
      {"FFFF", "ffff", nullptr},  // the last byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszStart) + " " + c.pszEnd);
    CScriptedUi ui;
    ui.ExpectDialog<D>(D::IDD, [&](D& dlg) {
      // Chooses erasing part of the device before the range is typed.
      dlg.UserClick(D::IDC_ERASE_PART);
      dlg.SetDlgItemText(D::IDC_START_ADDRESS, c.pszStart);
      dlg.SetDlgItemText(D::IDC_END_ADDRESS, c.pszEnd);
      if (c.pszMessage) ui.ExpectMessageBox(c.pszMessage);
      dlg.UserClick(D::IDC_ADD);
      // A refused range adds no row; an accepted one adds exactly one.
      EXPECT_EQ(dlg.GetListCtrl(D::IDC_RANGE_LIST).GetItemCount(), c.pszMessage ? 0 : 1);
      // The first range enables the unit erases; deleting it disables them again.
      EXPECT_EQ(Enabled(dlg, D::IDC_PAGE_ERASE), c.pszMessage == nullptr);
      if (!c.pszMessage) {
        dlg.UserSetSelected(D::IDC_RANGE_LIST, 0, true);
        // Selecting the row copies its end back into the field in upper case, so a typed "ffff"
        // reads "FFFF".
        EXPECT_EQ(dlg.GetDlgItemText(D::IDC_END_ADDRESS), c.pszEnd[0] == 'f' ? "FFFF" : c.pszEnd);
        dlg.UserClick(D::IDC_DELETE);
        EXPECT_FALSE(Enabled(dlg, D::IDC_PAGE_ERASE));
      }
      dlg.UserClick(IDCANCEL);
    });
    D dlg;
    SetPart(dlg);
    dlg.DoModal();
    ui.VerifyAllShown();
  }
}

// With both rows selected, Change gives the typed end to each row, while the second row keeps its
// own start of 2000. If any row it builds would end before its start, the whole change is refused
// and every row is left as it was.
TEST(DlgFlashSpiEraseOptions, ChangeChecksEveryRangeItBuilds) {
  struct Case {
    const char* pszStart;  // typed over the first row's 0 and FFF
    const char* pszEnd;
    const char* pszMessage;  // nullptr: changed
    const char* pszRows;
  };
  const Case cases[] = {
      // The second row keeps its start 2000 and would end before it.
      {"0", "100", "End Address must greater than Start Address.", "0x0-0xFFF 0x2000-0x2FFF "},
      {"2800", "FFF", "End Address must greater than Start Address.", "0x0-0xFFF 0x2000-0x2FFF "},
      {"0", "3FFF", nullptr, "0x0-0x3FFF 0x2000-0x3FFF "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszStart) + " " + c.pszEnd);
    CScriptedUi ui;
    std::string strRows;
    ui.ExpectDialog<D>(D::IDD, [&](D& dlg) {
      dlg.UserSetSelected(D::IDC_RANGE_LIST, 0, true);
      dlg.UserSetSelected(D::IDC_RANGE_LIST, 1, true);
      dlg.SetDlgItemText(D::IDC_START_ADDRESS, c.pszStart);
      dlg.SetDlgItemText(D::IDC_END_ADDRESS, c.pszEnd);
      if (c.pszMessage) ui.ExpectMessageBox(c.pszMessage);
      dlg.UserClick(D::IDC_CHANGE);
      CListCtrl list = dlg.GetListCtrl(D::IDC_RANGE_LIST);
      // Rows are read after Change, so a refused change must still list the original two ranges.
      for (int i = 0; i < list.GetItemCount(); ++i) strRows += list.GetItemText(i, 0) + "-" + list.GetItemText(i, 1) + " ";
      dlg.UserClick(IDCANCEL);
    });
    D dlg;
    SetPart(dlg);
    dlg.m_bEraseEntireDevice = 0;
    dlg.m_listRanges = {{0x0, 0xFFF}, {0x2000, 0x2FFF}};
    dlg.DoModal();
    ui.VerifyAllShown();
    EXPECT_EQ(strRows, c.pszRows);
  }
}

// With a bulk erase opcode of 0, the Erase and Add controls open disabled.
TEST(DlgFlashSpiEraseOptions, WholeDeviceNeedsABulkEraseOpcode) {
  CScriptedUi ui;
  ui.ExpectDialog<D>(D::IDD, [&](D& dlg) {
    EXPECT_FALSE(Enabled(dlg, D::IDC_ERASE));
    EXPECT_FALSE(Enabled(dlg, D::IDC_ADD));
    dlg.UserClick(D::IDC_AUTO_CLEAR);
    dlg.UserClick(IDCANCEL);
  });
  D dlg;
  SetPart(dlg);
  dlg.m_nCmdBulkErase = 0;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The auto-clear click did not survive the cancel: the flag stays 0.
  EXPECT_EQ(dlg.m_bAutoClearProtection, 0);
  ui.VerifyAllShown();
}

// The first click on the End column header sorts by end ascending, the second reverses that, and
// the third sorts ascending again.
TEST(DlgFlashSpiEraseOptions, HeaderClicksSortThenReverse) {
  CScriptedUi ui;
  std::vector<std::string> astrEnds;
  const auto ends = [&astrEnds](D& dlg) {
    std::string str;
    CListCtrl list = dlg.GetListCtrl(D::IDC_RANGE_LIST);
    for (int i = 0; i < list.GetItemCount(); ++i) str += list.GetItemText(i, 1) + " ";
    astrEnds.push_back(str);
  };
  ui.ExpectDialog<D>(D::IDD, [&](D& dlg) {
    for (int i = 0; i < 3; ++i) {
      dlg.UserClickColumn(D::IDC_RANGE_LIST, 1);
      ends(dlg);
    }
    dlg.UserClick(IDCANCEL);
  });
  D dlg;
  SetPart(dlg);
  dlg.m_bEraseEntireDevice = 0;
  // Ends start out as 0x30, 0x10 and 0x20, so the first sort has to move rows.
  dlg.m_listRanges = {{0x10, 0x30}, {0x0, 0x10}, {0x5, 0x20}};
  dlg.DoModal();
  EXPECT_EQ(astrEnds, (std::vector<std::string>{"0x10 0x20 0x30 ", "0x30 0x20 0x10 ", "0x10 0x20 0x30 "}));
  ui.VerifyAllShown();
}

// A file that cannot be read replaces nothing: the ranges on show stay, and the
// message says why.
TEST(DlgFlashSpiEraseOptions, FileThatCannotBeReadKeepsTheRangesShown) {
  // A folder picked as the file to load cannot be read. The message box names the reason, the
  // shown list keeps its one range, and m_listRanges is unchanged after Cancel.
  CScriptedUi ui;
  CTempFolder folder;
  std::string strFolder = folder.Path();
  const std::vector<SpiEraseRange> aRanges = {{0x1000, 0x1FFF}};
  ui.ExpectDialog<D>(D::IDD, [&](D& dlg) {
    ui.ExpectFileDialog(folder.Path());  // a folder, not a file
    // Registered before the Load click that raises it; the message gives the general text and then
    // the reason on a second line.
    ui.ExpectMessageBox("There are no saved addresses, you must add new addresses.\nIt is not a regular file.");
    dlg.UserClick(D::IDC_LOAD);
    // The failed load left the single range on show.
    EXPECT_EQ(dlg.GetListCtrl(D::IDC_RANGE_LIST).GetItemCount(), 1);
    dlg.UserClick(IDCANCEL);
  });
  D dlg;
  SetPart(dlg);
  dlg.m_bEraseEntireDevice = 0;
  dlg.m_listRanges = aRanges;
  dlg.m_pstrDefaultFlashDir = &strFolder;
  dlg.DoModal();
  ui.VerifyAllShown();
  EXPECT_EQ(Pairs(dlg.m_listRanges), Pairs(aRanges));
}

}  // namespace dlg_flash_spi_erase_options_test
}  // namespace tavrin::test
