/*
 * Runs CDlgFlashSpiAddDevice modally under a scripted UI. Each test registers the dialog script
 * and any expected message boxes before DoModal, and confirms with VerifyAllShown afterwards that
 * all of them appeared. The script fills the fields and clicks buttons. The test then reads the
 * outcome from m_bAddChosen, m_bModifyChosen and the m_device record. Covered here are the
 * validation message for each bad field, upper-casing and parsing on Add, the note for large
 * parts, erase sizes that are skipped, partial storage when a check fails, and how the dialog
 * opens with and without a source record.
 */
#include "flash/spi/DlgFlashSpiAddDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_flash_spi_add_device_test {

using test::CScriptedUi;
using D = CDlgFlashSpiAddDevice;

// Message shown when a required field is left empty; several cases share it.
const char* const kFillAll = "All fields must be filled to add a device.";

// A complete, valid entry, as a user would type it.
void FillValid(CDialog& d) {
  // Control id and typed text pairs: names and opcodes are typed as hex without a prefix, in mixed
  // case; page, sector and block sizes are decimal.
  const std::pair<int, const char*> kTexts[] = {
      {D::IDC_MFR, "maker"},         {D::IDC_DEVICE, "part9"},       {D::IDC_MFR_ID, "c2"},
      {D::IDC_ID2, "20"},            {D::IDC_ID3, "7"},              {D::IDC_PAGE_SIZE, "256"},
      {D::IDC_WRITE_ENABLE, "06"},   {D::IDC_PAGE_PROGRAM, "2"},     {D::IDC_READ_DATA, "3"},
      {D::IDC_BULK_ERASE, "C7"},     {D::IDC_PROTECTION_MASK, "3c"}, {D::IDC_ENABLE_WRITE_STATUS, "50"},
      {D::IDC_READ_STATUS, "5"},     {D::IDC_WRITE_STATUS, "1"},     {D::IDC_READ_ID, "9F"},
      {D::IDC_SECTOR_ERASE, "20"},   {D::IDC_SECTOR_SIZE, "4096"},   {D::IDC_BLOCK_ERASE, "D8"},
      {D::IDC_BLOCK_SIZE, "65536"},  {D::IDC_PAGE_ERASE, "0"},       {D::IDC_READ_CONFIG, "15"},
      {D::IDC_WRITE_CONFIG, "31"},   {D::IDC_DEEP_POWER_DOWN, "B9"}, {D::IDC_POWER_RELEASE, "AB"},
      {D::IDC_FAST_READ, "0B"},      {D::IDC_WRITE_DISABLE, "04"},
  };
  for (const auto& [id, text] : kTexts) d.UserEditText(id, text);
  // Size list entry n stands for 1 << (19 + n) bits, so entry 7 gives 1 << 26.
  d.UserSelect(D::IDC_DEVICE_SIZE, 7);  // 64M
  // Time-out list entry n stands for n + 1 seconds: entry 799 is 800 s and, on the next line,
  // entry 2 is 3 s.
  d.UserSelect(D::IDC_ERASE_TIMEOUT, 799);
  d.UserSelect(D::IDC_WRITE_TIMEOUT, 2);
}

// Each case starts from a valid entry and spoils one field. Add must then show that field's
// message and leave the dialog open. Cancel closes it, so neither Add nor Modify is recorded.
TEST(DlgFlashSpiAddDevice, RefusesEachBadFieldWithItsMessage) {
  struct Case {
    const char* what;
    std::function<void(CDialog&)> change;
    const char* message;
  };
  // Builds a change that types value into control id; value is held as a pointer, so kLongName
  // must outlive kCases, which it does in this scope.
  auto text = [](int id, const char* value) { return [id, value](CDialog& d) { d.UserEditText(id, value); }; };
  // Selecting -1 leaves a list with no entry chosen.
  auto unselect = [](int id) { return [id](CDialog& d) { d.UserSelect(id, -1); }; };
  // One character past the 17-character limit that the maker and device messages state.
  const std::string kLongName(18, 'N');
  // The leading number in each name groups the cases by the field they spoil.
  const Case kCases[] = {
      {"1 empty maker", text(D::IDC_MFR, ""), kFillAll},
      {"1 maker with a blank", text(D::IDC_MFR, "MY MAKER"), "Mfr field may not contain spaces."},
      // A tab turns into a blank when the list is read back.
      {"1 maker with a tab", text(D::IDC_MFR, "MY\tMAKER"), "Mfr field may not contain spaces."},
      // Longer names run into the next column of the device list.
      {"1 maker of 18", text(D::IDC_MFR, kLongName.c_str()), "Mfr field may not be longer than 17 characters."},
      {"1 maker read as a comment", text(D::IDC_MFR, "/MAKER"), "Mfr field may not begin with \"/\"."},
      {"2 empty device", text(D::IDC_DEVICE, ""), kFillAll},
      {"2 device with a blank", text(D::IDC_DEVICE, "PART 9"), "Device field may not contain spaces."},
      {"2 device of 18", text(D::IDC_DEVICE, kLongName.c_str()),
       "Device field may not be longer than 17 characters."},
      {"3 prefixed id", text(D::IDC_MFR_ID, "0x20"), "ID field must be a hex number from 0x0 to 0xFF."},
      {"3 empty id", text(D::IDC_MFR_ID, ""), kFillAll},
      {"4 not hex", text(D::IDC_ID2, "G1"), "Device ID field must be a hex number from 0x0 to 0xFF."},
      {"5 three digits", text(D::IDC_ID3, "100"), "Device ID field must be a hex number from 0x0 to 0xFF."},
      {"6 no size", unselect(D::IDC_DEVICE_SIZE), "Select a Device Size from the list."},
      {"7 empty page", text(D::IDC_PAGE_SIZE, ""), kFillAll},
      {"7 page not decimal", text(D::IDC_PAGE_SIZE, "256A"), "Page Size field must be an integer."},
      {"7 page of 0", text(D::IDC_PAGE_SIZE, "0"), "Page Size must be greater than zero."},
      {"7 page beyond its column", text(D::IDC_PAGE_SIZE, "1000000000"), "Page Size is too large."},
      // A program step holds a page in memory.
      {"7 page past 64 KiB", text(D::IDC_PAGE_SIZE, "65537"), "Page Size must not be larger than 65536."},
      {"7 page of 999999999", text(D::IDC_PAGE_SIZE, "999999999"), "Page Size must not be larger than 65536."},
      {"8 no erase time-out", unselect(D::IDC_ERASE_TIMEOUT), "Select an Erase Timeout from the list."},
      {"9 no write time-out", unselect(D::IDC_WRITE_TIMEOUT), "Select a Write Timeout from the list."},
      {"11", text(D::IDC_WRITE_ENABLE, "X"), "Write Enable field must be a hex number from 0x0 to 0xFF."},
      {"12", text(D::IDC_PAGE_PROGRAM, "X"), "Page Program field must be a hex number from 0x0 to 0xFF."},
      {"13", text(D::IDC_READ_DATA, "X"), "Read Data field must be a hex number from 0x0 to 0xFF."},
      {"14", text(D::IDC_BULK_ERASE, "X"), "Bulk Erase field must be a hex number from 0x0 to 0xFF."},
      {"15", text(D::IDC_PROTECTION_MASK, "X"), "Protection Bit Mask field must be a hex number from 0x0 to 0xFF."},
      {"16", text(D::IDC_ENABLE_WRITE_STATUS, "X"),
       "Enable Write Status Reg field must be a hex number from 0x0 to 0xFF."},
      {"17", text(D::IDC_READ_STATUS, "X"), "Read Status field must be a hex number from 0x0 to 0xFF."},
      {"18", text(D::IDC_WRITE_STATUS, "X"), "Write Status field must be a hex number from 0x0 to 0xFF."},
      {"19", text(D::IDC_READ_ID, "X"), "Read ID field must be a hex number from 0x0 to 0xFF."},
      {"20", text(D::IDC_SECTOR_ERASE, "X"), "Sector Erase field must be a hex number from 0x0 to 0xFF."},
      {"21 empty sector size", text(D::IDC_SECTOR_SIZE, ""), "Sector Size must be filled if Sector Erase > 0"},
      {"21 sector size not decimal", text(D::IDC_SECTOR_SIZE, "4K"), "Sector Size field must be an integer."},
      {"21 sector size of 0", text(D::IDC_SECTOR_SIZE, "0"), "Sector Size must be greater than zero."},
      {"22 empty block erase", text(D::IDC_BLOCK_ERASE, ""), kFillAll},
      {"22", text(D::IDC_BLOCK_ERASE, "X"), "Block Erase field must be a hex number from 0x0 to 0xFF."},
      {"23 empty block size", text(D::IDC_BLOCK_SIZE, ""), "Block Size must be filled if Block Erase > 0."},
      {"23 block size not decimal", text(D::IDC_BLOCK_SIZE, "-1"), "Block Size field must be an integer."},
      {"23 block size of 0", text(D::IDC_BLOCK_SIZE, "00"), "Block Size must be greater than zero."},
      // An optional command the part lacks is 0, never empty.
      {"24 empty page erase", text(D::IDC_PAGE_ERASE, ""), kFillAll},
      {"24", text(D::IDC_PAGE_ERASE, "X"), "Page Erase field must be a hex number from 0x0 to 0xFF."},
      {"25", text(D::IDC_READ_CONFIG, "X"), "Read Config field must be a hex number from 0x0 to 0xFF."},
      {"26", text(D::IDC_WRITE_CONFIG, "X"), "Write Config field must be a hex number from 0x0 to 0xFF."},
      {"27", text(D::IDC_DEEP_POWER_DOWN, "X"), "Deep Power Down field must be a hex number from 0x0 to 0xFF."},
      {"28", text(D::IDC_POWER_RELEASE, "X"), "Power Release field must be a hex number from 0x0 to 0xFF."},
      {"29", text(D::IDC_FAST_READ, "X"), "Fast Read field must be a hex number from 0x0 to 0xFF."},
      {"30", text(D::IDC_WRITE_DISABLE, "X"), "Write Disable field must be a hex number from 0x0 to 0xFF."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    D dlg;
    CScriptedUi ui;
    // The script runs while the dialog is up; it captures c by reference, so it must run inside
    // this loop iteration.
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      FillValid(d);
      c.change(d);
      d.UserClick(D::IDC_ADD);
      // A refused Add must not end the dialog; the user has to correct the field or cancel.
      EXPECT_FALSE(d.IsEnded());
      d.UserClick(IDCANCEL);
    });
    // Registered before DoModal so the scripted UI can match the box when the refused Add raises
    // it.
    ui.ExpectMessageBox(c.message);
    dlg.DoModal();
    ui.VerifyAllShown();
    // The sum being 0 shows that neither choice flag was set by the refused attempt.
    EXPECT_EQ(dlg.m_bAddChosen + dlg.m_bModifyChosen, 0);
  }
}

// A valid Add that also picks the data-flash type. Hex text typed in lower case ("c2", "3c") and
// the lower-case names must come back upper case, and every opcode and size must be parsed into
// m_device.
TEST(DlgFlashSpiAddDevice, AddStoresEveryValueUpperCased) {
  D dlg;
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    FillValid(d);
    d.UserClick(D::IDC_DATA_FLASH);
    d.UserClick(D::IDC_ADD);
  });
  dlg.DoModal();
  ui.VerifyAllShown();
  // Add alone is recorded; Modify stays 0.
  EXPECT_EQ(dlg.m_bAddChosen, 1);
  EXPECT_EQ(dlg.m_bModifyChosen, 0);
  const CScanFlashSpiInfo& r = dlg.m_device;
  EXPECT_EQ(r.m_strMfr, "MAKER");
  EXPECT_EQ(r.m_strDevice, "PART9");
  EXPECT_EQ(r.m_nMfrId, 0xC2u);
  EXPECT_EQ(r.m_nId2, 0x20u);
  EXPECT_EQ(r.m_nId3, 0x07u);
  // Entry 7 of the size list: 1 << (19 + 7).
  EXPECT_EQ(r.m_nDeviceSizeBits, 1u << 26);
  EXPECT_EQ(r.m_nPageSize, 256u);
  // Entry 799 of the erase list gives 800 s; entry 2 of the write list gives 3 s.
  EXPECT_EQ(r.m_nEraseTimeoutSecs, 800u);
  EXPECT_EQ(r.m_nWriteTimeoutSecs, 3u);
  EXPECT_EQ(r.m_bDataFlash, 1);
  // Each pair is a stored value and the value expected from FillValid; the sector and block sizes
  // here are the decimal 4096 and 65536.
  const std::pair<std::uint32_t, std::uint32_t> kOpcodes[] = {
      {r.m_nCmdWriteEnable, 0x06},  {r.m_nCmdPageProgram, 0x02},   {r.m_nCmdReadData, 0x03},
      {r.m_nCmdBulkErase, 0xC7},    {r.m_nProtectionBitMask, 0x3C}, {r.m_nCmdEnableWriteStatusReg, 0x50},
      {r.m_nCmdReadStatus, 0x05},   {r.m_nCmdWriteStatus, 0x01},   {r.m_nCmdReadId, 0x9F},
      {r.m_nCmdSectorErase, 0x20},  {r.m_nSectorSize, 4096},       {r.m_nCmdBlockErase, 0xD8},
      {r.m_nBlockSize, 65536},      {r.m_nCmdPageErase, 0x00},     {r.m_nCmdReadConfig, 0x15},
      {r.m_nCmdWriteConfig, 0x31},  {r.m_nCmdDeepPowerDown, 0xB9}, {r.m_nCmdPowerRelease, 0xAB},
      {r.m_nCmdFastRead, 0x0B},     {r.m_nCmdWriteDisable, 0x04},
  };
  // The index is streamed so that a failure names which pair differs.
  for (size_t i = 0; i < std::size(kOpcodes); ++i) EXPECT_EQ(kOpcodes[i].first, kOpcodes[i].second) << i;
}

// Sizes above 128 Mbit are still accepted, but with a note, through both Add and Modify. 1 << 27
// bits is 2^24 bytes, the reach of three address bytes, so entry 8 needs no note and entry 9 (1 <<
// 28) does.
TEST(DlgFlashSpiAddDevice, PartPast128MbitIsTakenWithANoteOnItsReach) {
  struct Case {
    int nSize;  // entry of the size list
    int nButton;
    bool bNote;
  };
  const Case kCases[] = {
      {8, D::IDC_ADD, false},    // 128M: all of it in reach of three address bytes
      {9, D::IDC_ADD, true},     // 256M
      {9, D::IDC_MODIFY, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "size " << c.nSize << ", button " << c.nButton);
    D dlg;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      FillValid(d);
      d.UserSelect(D::IDC_DEVICE_SIZE, c.nSize);
      d.UserClick(c.nButton);
    });
    // Only the 256M cases expect the note box; the 128M case must show none.
    if (c.bNote) ui.ExpectMessageBox(CScanFlashSpiInfo::kMsgUsedTo16MiB);
    dlg.DoModal();
    ui.VerifyAllShown();
    // A sum of 1: exactly one of Add and Modify was recorded.
    EXPECT_EQ(dlg.m_bAddChosen + dlg.m_bModifyChosen, 1);
    // Entry 8 gives 1 << 27 bits and entry 9 gives 1 << 28.
    EXPECT_EQ(dlg.m_device.m_nDeviceSizeBits, 1u << (19 + c.nSize));
  }
}

// An erase opcode of 0 means the part lacks that erase, so its size field is neither checked nor
// stored. "junk" beside a zero sector opcode raises no message, and an empty block size beside
// "00" is accepted.
TEST(DlgFlashSpiAddDevice, ZeroEraseOpcodeSkipsItsSizeField) {
  D dlg;
  // Preset so the test can see that Modify leaves the sector size untouched rather than writing
  // it.
  dlg.m_device.m_nSectorSize = 12;  // what an earlier attempt stored
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    FillValid(d);
    d.UserEditText(D::IDC_SECTOR_ERASE, "0");
    d.UserEditText(D::IDC_SECTOR_SIZE, "junk");
    d.UserEditText(D::IDC_BLOCK_ERASE, "00");
    d.UserEditText(D::IDC_BLOCK_SIZE, "");
    d.UserClick(D::IDC_MODIFY);
  });
  dlg.DoModal();
  ui.VerifyAllShown();
  EXPECT_EQ(dlg.m_bModifyChosen, 1);
  // Still 12, because the zero opcode skipped the sector size field.
  EXPECT_EQ(dlg.m_device.m_nSectorSize, 12u);
  // Still the record's initial 0, because the block size was skipped as well.
  EXPECT_EQ(dlg.m_device.m_nBlockSize, 0u);
}

// Fields are checked and stored in order, so a failure part way through leaves m_device holding
// the fields that passed. Here ID3 and the device size are stored, the failing page size stays 0,
// and the later write-enable opcode is never reached.
TEST(DlgFlashSpiAddDevice, FailedCheckKeepsTheValuesBeforeIt) {
  D dlg;
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    FillValid(d);
    d.UserEditText(D::IDC_PAGE_SIZE, "0");
    d.UserClick(D::IDC_ADD);
    d.UserClick(IDCANCEL);
  });
  ui.ExpectMessageBox("Page Size must be greater than zero.");
  dlg.DoModal();
  ui.VerifyAllShown();
  EXPECT_EQ(dlg.m_device.m_nId3, 0x07u);
  EXPECT_EQ(dlg.m_device.m_nDeviceSizeBits, 1u << 26);
  EXPECT_EQ(dlg.m_device.m_nPageSize, 0u);
  EXPECT_EQ(dlg.m_device.m_nCmdWriteEnable, 0u);
}

// With a source record the fields open with its values. Hex is shown upper case without a prefix,
// a zero opcode shows "0", and time-outs select the entry for their seconds. With m_bAddOnly the
// Modify button is hidden. Edits made before Cancel never reach the source.
TEST(DlgFlashSpiAddDevice, OpensWithTheSourcesValues) {
  CScanFlashSpiInfo source;
  source.m_strMfr = "WINBOND";
  source.m_strDevice = "W25Q32";
  source.m_nMfrId = 0xEF;
  source.m_nId2 = 0x40;
  source.m_nId3 = 0x16;
  source.m_nDeviceSizeBits = 1u << 25;
  source.m_nPageSize = 256;
  source.m_nCmdBlockErase = 0xD8;
  source.m_nBlockSize = 65536;
  source.m_nEraseTimeoutSecs = 800;
  source.m_nWriteTimeoutSecs = 801;
  source.m_bDataFlash = 1;
  D dlg;
  dlg.m_pSourceDevice = &source;
  dlg.m_bAddOnly = 1;
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(D::IDC_MFR), "WINBOND");
    EXPECT_EQ(d.GetDlgItemText(D::IDC_MFR_ID), "EF");
    EXPECT_EQ(d.GetDlgItemText(D::IDC_ID3), "16");
    EXPECT_EQ(d.GetDlgItemText(D::IDC_BLOCK_ERASE), "D8");
    EXPECT_EQ(d.GetDlgItemText(D::IDC_WRITE_ENABLE), "0");
    EXPECT_EQ(d.GetDlgItemText(D::IDC_BLOCK_SIZE), "65536");
    EXPECT_EQ(d.GetComboBox(D::IDC_DEVICE_SIZE).GetLBText(d.GetComboBox(D::IDC_DEVICE_SIZE).GetCurSel()), "32M");
    // 800 s maps to entry 799.
    EXPECT_EQ(d.GetComboBox(D::IDC_ERASE_TIMEOUT).GetCurSel(), 799);
    // Beyond what the list offers: no entry chosen.
    EXPECT_EQ(d.GetComboBox(D::IDC_WRITE_TIMEOUT).GetCurSel(), -1);
    // 800 entries cover 1 to 800 s, so the source's 801 s has no entry.
    EXPECT_EQ(d.GetComboBox(D::IDC_WRITE_TIMEOUT).GetCount(), 800);
    EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_DATA_FLASH), 1u);
    EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_SPI_FLASH), 0u);
    EXPECT_FALSE(d.GetDlgItem(D::IDC_MODIFY)->IsWindowVisible());
    d.UserEditText(D::IDC_MFR, "OTHER");
    d.UserClick(IDCANCEL);
  });
  dlg.DoModal();
  ui.VerifyAllShown();
  EXPECT_EQ(dlg.m_bAddChosen + dlg.m_bModifyChosen, 0);
  // The typed "OTHER" did not change the source, so the dialog works on its own copy.
  EXPECT_EQ(source.m_strMfr, "WINBOND");
}

// A source size that matches no list entry opens with nothing selected. The dialog does not put a
// nearby entry in its place, and the refused Add leaves the stored size at 0.
TEST(DlgFlashSpiAddDevice, SizeOutsideTheChoicesIsRefusedNotReplaced) {
  CScanFlashSpiInfo source;
  source.m_nDeviceSizeBits = 3000000;
  D dlg;
  dlg.m_pSourceDevice = &source;
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ(d.GetComboBox(D::IDC_DEVICE_SIZE).GetCurSel(), -1);
    FillValid(d);
    d.UserSelect(D::IDC_DEVICE_SIZE, -1);
    d.UserClick(D::IDC_ADD);
    d.UserClick(IDCANCEL);
  });
  ui.ExpectMessageBox("Select a Device Size from the list.");
  dlg.DoModal();
  ui.VerifyAllShown();
  EXPECT_EQ(dlg.m_device.m_nDeviceSizeBits, 0u);
}

// With no source the dialog opens with empty text fields, the first of ten size entries, the new
// record's time-outs, SPI flash checked and Modify visible. Help is logged as a help request
// carrying the dialog's help id.
TEST(DlgFlashSpiAddDevice, OpensEmptyWithoutASource) {
  D dlg;
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(D::IDC_MFR), "");
    EXPECT_EQ(d.GetDlgItemText(D::IDC_PAGE_SIZE), "");
    EXPECT_EQ(d.GetComboBox(D::IDC_DEVICE_SIZE).GetCurSel(), 0);
    EXPECT_EQ(d.GetComboBox(D::IDC_DEVICE_SIZE).GetCount(), 10);
    // The new record's own time-outs.
    EXPECT_EQ(d.GetComboBox(D::IDC_ERASE_TIMEOUT).GetLBText(d.GetComboBox(D::IDC_ERASE_TIMEOUT).GetCurSel()), "80");
    EXPECT_EQ(d.GetComboBox(D::IDC_WRITE_TIMEOUT).GetLBText(d.GetComboBox(D::IDC_WRITE_TIMEOUT).GetCurSel()), "1");
    EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_SPI_FLASH), 1u);
    EXPECT_TRUE(d.GetDlgItem(D::IDC_MODIFY)->IsWindowVisible());
    d.UserClick(IDHELP);
    d.UserClick(IDCANCEL);
  });
  dlg.DoModal();
  ui.VerifyAllShown();
  EXPECT_EQ(ui.Log(), std::vector<std::string>{"help 0x21C0A"});
}

}  // namespace dlg_flash_spi_add_device_test
}  // namespace tavrin
