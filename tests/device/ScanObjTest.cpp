/*
 * Tests CScanObj from construction through the setup steps that follow reading. The scan-file
 * constructor and InitBsdlConstruction load the package tables and reset earlier state.
 * FinishScanDevice checks the instruction length, sizes the cell and IR buffers once, and presets
 * the captured and expected values. PrepareBypassDevice and FinishBypassDevice turn a record into
 * a one-cell bypass device. GetModeScan maps the mode to an opcode row and a data register, while
 * AddError marks a device invalid so that FinishScanDevice gives it no buffers.
 */
#include "device/ScanObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace scan_obj_test {

// Copies the first nBits entries of opcode row nRow, so a test compares only the bits a register
// of that length uses.
std::vector<int> OpcodeRow(const CScanObj& dev, int nRow, int nBits) {
  return {dev.m_anOpcode[nRow].begin(), dev.m_anOpcode[nRow].begin() + nBits};
}

// A device as the reader leaves it: valid, lengths and capture text set.
CScanObj ReadDevice(int nIrLength, const std::string& strCapture, int nBoundaryLength) {
  CScanObj dev;
  dev.m_bValid = 1;
  dev.m_nIrLength = nIrLength;
  dev.m_strInstructionCapture = strCapture;
  dev.m_nBoundaryLength = nBoundaryLength;
  // FinishScanDevice later copies this package into the DUT name.
  dev.m_strPackage = "PLCC84";
  return dev;
}

// Builds a pin from cell numbers and safe-value characters; -1 with '\0' leaves that cell absent.
CScanPin Pin(int nIn, char chIn, int nOut, char chOut, int nCtl, char chCtl) {
  CScanPin pin;
  pin.m_nInputCell = nIn;
  pin.m_chInputSafe = chIn;
  pin.m_nOutputCell = nOut;
  pin.m_chOutputSafe = chOut;
  pin.m_nControlCell = nCtl;
  pin.m_chControlSafe = chCtl;
  return pin;
}

TEST(ScanObj, ScanFileConstructorCopiesPackageTables) {
  const std::vector<CPackageEntry> aEntries{{"PLCC84", "PLCC84"}, {"TQFP100", "TQ100"}, {"BGA256", "BG256"}};
  const std::vector<std::string> aTypes{"PLCC84", "TQFP100", "BGA256"};
  const std::vector<std::string> aDims{"PLCC84 30x30", "TQFP100 14x14"};  // one short

  // Counts 2 and 3 match the entry and type lists, and 1 is the custom-type count.
  CScanObj dev(2, 3, 1, aEntries, aTypes, aDims);

  EXPECT_EQ(dev.m_nPkgPinFiles, 2);
  ASSERT_EQ(dev.m_aPkgPinFile.size(), 2u);
  EXPECT_EQ(dev.m_aPkgPinFile[1].m_strPackageName, "TQFP100");
  EXPECT_EQ(dev.m_aPkgPinFile[1].m_strPinFileBase, "TQ100");
  EXPECT_EQ(dev.m_nPkgTypes, 3);
  EXPECT_EQ(dev.m_astrPkgTypes, aTypes);
  // The dimension list stays parallel to the type list even when short.
  EXPECT_EQ(dev.m_astrPkgTypeDims, (std::vector<std::string>{"PLCC84 30x30", "TQFP100 14x14", ""}));
  EXPECT_EQ(dev.m_nCustomPkgTypes, 1);
  EXPECT_EQ(dev.m_bSelected, 0);
  EXPECT_EQ(dev.m_bValid, 1);
  EXPECT_EQ(dev.m_bPinsAllocated, 0);
  EXPECT_EQ(dev.m_bHasIdcode, 0);
}

TEST(ScanObj, PackageCountsAreCutToTheEntriesAndTheLimit) {
  const std::vector<CPackageEntry> aEntries(700, CPackageEntry{"P", "P"});
  const std::vector<std::string> aTypes(3, "T");

  // Counts larger than the lists are cut to the list sizes, and the pin-file count is also capped
  // at kMaxPackageEntries, 600 here. A negative custom count becomes 0.
  CScanObj dev(700, 5, -1, aEntries, aTypes, aTypes);
  EXPECT_EQ(dev.m_nPkgPinFiles, CScanObj::kMaxPackageEntries);
  EXPECT_EQ(dev.m_aPkgPinFile.size(), 600u);
  EXPECT_EQ(dev.m_nPkgTypes, 3);
  EXPECT_EQ(dev.m_astrPkgTypes.size(), 3u);
  EXPECT_EQ(dev.m_nCustomPkgTypes, 0);

  // Negative counts with empty lists give empty tables rather than a failure.
  CScanObj empty(-3, -3, 0, {}, {}, {});
  EXPECT_EQ(empty.m_nPkgPinFiles, 0);
  EXPECT_TRUE(empty.m_aPkgPinFile.empty());
  EXPECT_EQ(empty.m_nPkgTypes, 0);
}

TEST(ScanObj, BsdlConstructionStartsFromCleanFields) {
  const std::vector<CPackageEntry> aEntries{{"PLCC84", "PLCC84"}};
  const std::vector<std::string> aTypes{"PLCC84"};

  for (int bFromScanFile : {0, 1}) {
    SCOPED_TRACE(bFromScanFile);
    CScanObj dev;
    // Left over from an earlier use of the record; construction must reset them.
    dev.m_bValid = 0;
    dev.m_strInstructionCapture = "0101";
    dev.m_strDesignWarning = "old";
    dev.m_bHasIdcode = dev.m_bHasExtest = dev.m_bHasIntest = dev.m_bBypassDevice = 1;
    dev.m_nIdCodeCount = 2;
    dev.m_nPins = 9;
    dev.m_nMeasuredBoundaryLength = 40;

    // With bFromScanFile set, the BSDL name is joined to the program directory under bsdl/;
    // otherwise the name is kept as given.
    dev.InitBsdlConstruction("cpu.bsd", 4, "/opt/zelvor/", bFromScanFile, "TQFP100", "TQ100", 1, 1, 1, 0,
                             aEntries, aTypes, aTypes);

    EXPECT_EQ(dev.m_strBsdlPath, bFromScanFile ? "/opt/zelvor/bsdl/cpu.bsd" : "cpu.bsd");
    EXPECT_EQ(dev.m_nZoom, 4);
    EXPECT_EQ(dev.m_strProgramDir, "/opt/zelvor/");
    // Construction also sets the grid to 8, marks the device moved and asks for the full integrity
    // test. It clears the capture text, warning, feature flags, IDCODE, pin and measured-length
    // counts.
    EXPECT_EQ(dev.m_bValid, 1);
    EXPECT_EQ(dev.m_nErrors, 0);
    EXPECT_EQ(dev.m_nGrid, 8);
    EXPECT_EQ(dev.m_bMoved, 1);
    EXPECT_EQ(dev.m_bPinsAllocated, 0);
    EXPECT_EQ(dev.m_nIntegrityTest, CScanObj::kIntegrityFull);
    EXPECT_EQ(dev.m_bValidationPass, 1);
    EXPECT_TRUE(dev.m_strInstructionCapture.empty());
    EXPECT_TRUE(dev.m_strDesignWarning.empty());
    EXPECT_EQ(dev.m_bHasIdcode + dev.m_bHasExtest + dev.m_bHasIntest + dev.m_bBypassDevice, 0);
    EXPECT_EQ(dev.m_nIdCodeCount, 0);
    EXPECT_EQ(dev.m_nPins, 0);
    EXPECT_EQ(dev.m_nMeasuredBoundaryLength, 0);
    EXPECT_EQ(dev.m_strPackage, "TQFP100");
    EXPECT_EQ(dev.m_strBsdlPackage, "TQ100");
    EXPECT_EQ(dev.m_bPackageSubstituted, 1);
    EXPECT_EQ(dev.m_bFromScanFile, bFromScanFile);
    EXPECT_EQ(dev.m_nPkgPinFiles, 1);
  }
}

TEST(ScanObj, ExpectedIrCaptureFollowsInstructionCapture) {
  struct Case {
    const char* szCapture;
    int nIrLength;
    std::vector<int> anExpected;  // entry 0 first
  };
  // Entries 0 and 1 are always 1 and 0. With no capture text every later entry is -1. With text,
  // entry n reads the nth character from the right: 1 gives 1, X gives -1, and anything else or a
  // missing character gives 0. For "0X01" at length 4, entry 2 is X and so -1, and entry 3 is 0
  // and so 0.
  const Case aCases[] = {
      {"", 4, {1, 0, -1, -1}},                // no INSTRUCTION_CAPTURE: the two fixed bits
      {"", 2, {1, 0}},                        // shortest register
      {"0X01", 4, {1, 0, -1, 0}},             // rightmost character is entry 0
      {"XX01", 6, {1, 0, -1, -1, 0, 0}},      // short text: missing bits expect 0
      {"110001", 4, {1, 0, 0, 0}},            // long text: leftmost characters ignored
      {"1Z01", 4, {1, 0, 0, 1}},              // anything but 1 and X expects 0
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::string("capture \"") + c.szCapture + "\", length " + std::to_string(c.nIrLength));
    CScanObj dev = ReadDevice(c.nIrLength, c.szCapture, 1);
    ASSERT_TRUE(dev.FinishScanDevice());
    EXPECT_EQ(dev.m_pnExpectedIrCapture, c.anExpected);
    // The captured IR buffer has the same length and starts all zero.
    EXPECT_EQ(dev.m_pnCapturedIr, std::vector<int>(c.anExpected.size(), 0));
  }
}

TEST(ScanObj, FinishScanDevicePresetsCapturedCellsFromSafeValues) {
  CScanObj dev = ReadDevice(4, "0001", 8);
  // Set non-zero to show that FinishScanDevice resets it.
  dev.m_nExtestApply = 2;
  dev.AllocatePins(4);
  dev.m_ppPins[0] = Pin(0, '1', -1, '\0', -1, '\0');  // input safe 1
  dev.m_ppPins[1] = Pin(-1, '\0', 1, 'X', 2, '1');    // output X stays 0, control 1
  dev.m_ppPins[2] = Pin(3, '0', 4, '1', 5, 'X');      // every cell of one pin
  dev.m_ppPins[3] = Pin(-1, '\0', -1, '\0', -1, '\0');  // static pin
  // cell 6 belongs to no pin; cell 7 has a cell but no safe value
  dev.m_ppPins.emplace_back(Pin(7, '\0', -1, '\0', -1, '\0'));
  dev.m_nPins = 5;

  ASSERT_TRUE(dev.FinishScanDevice());

  // A cell becomes 1 only when a pin names it with safe value '1'; '0', 'X', '\0' and unowned
  // cells give 0. The three 1s are cell 0 from pin 0, cell 2 from pin 1's control and cell 4 from
  // pin 2's output.
  EXPECT_EQ(dev.m_pnCapturedCells, (std::vector<int>{1, 0, 1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(dev.m_pnDriveCells, std::vector<int>(8, 0));
  EXPECT_EQ(dev.m_pnSavedDriveCells, std::vector<int>(8, 0));
  // Previous captures start at -1, while the drive and saved drive cells start at 0.
  EXPECT_EQ(dev.m_pnPrevCapturedCells, std::vector<int>(8, -1));
  EXPECT_EQ(dev.m_nMode, CScanObj::kModeSamplePreload);
  EXPECT_EQ(dev.m_nExtestApply, 0);
  EXPECT_EQ(dev.m_strDutName, "PLCC84");
  EXPECT_EQ(dev.m_bValid, 1);
  EXPECT_EQ(dev.m_nErrors, 0);
}

TEST(ScanObj, PresetIgnoresCellNumbersOutsideTheRegister) {
  CScanObj dev = ReadDevice(2, "", 3);
  dev.AllocatePins(2);
  // Cells 3, 100 and -7 fall outside the three-cell register and are skipped rather than written;
  // only pin 1's cell 2 is preset.
  dev.m_ppPins[0] = Pin(3, '1', 100, '1', -7, '1');  // all outside 0..2
  dev.m_ppPins[1] = Pin(2, '1', -1, '\0', -1, '\0');

  ASSERT_TRUE(dev.FinishScanDevice());
  EXPECT_EQ(dev.m_pnCapturedCells, (std::vector<int>{0, 0, 1}));
}

TEST(ScanObj, BuffersAreSizedOnlyOnce) {
  CScanObj dev = ReadDevice(4, "", 6);
  ASSERT_TRUE(dev.FinishScanDevice());
  // The pointer and values are kept to show that a second call neither reallocates nor clears the
  // buffers.
  const int* pDrive = dev.m_pnDriveCells.data();
  dev.m_pnDriveCells[5] = 1;
  dev.m_pnCapturedIr[3] = 1;

  // Lengths changed after allocation must not resize: switches hold pointers
  // into the drive cells.
  dev.m_nBoundaryLength = 20;
  dev.m_nIrLength = 9;
  // Both allocators return false once buffers exist, and the second FinishScanDevice keeps the
  // first sizes of 6 cells and 4 IR bits.
  EXPECT_FALSE(dev.AllocateCellBuffers());
  EXPECT_FALSE(dev.AllocateIrBuffers());
  dev.FinishScanDevice();

  EXPECT_EQ(dev.m_pnDriveCells.data(), pDrive);
  for (const std::vector<int>* pBuf :
       {&dev.m_pnDriveCells, &dev.m_pnSavedDriveCells, &dev.m_pnCapturedCells, &dev.m_pnPrevCapturedCells})
    EXPECT_EQ(pBuf->size(), 6u);
  EXPECT_EQ(dev.m_pnDriveCells[5], 1);
  EXPECT_EQ(dev.m_pnCapturedIr.size(), 4u);
  EXPECT_EQ(dev.m_pnExpectedIrCapture.size(), 4u);
  EXPECT_EQ(dev.m_pnCapturedIr[3], 1);
}

TEST(ScanObj, InvalidDeviceGetsNoBuffers) {
  CScanObj dev = ReadDevice(4, "", 6);
  // One AddError is enough for FinishScanDevice to return false and allocate no buffers.
  dev.AddError("Scan does not have a pin file for Package Type: PLCC84.   Contact vendor for Help.\n");

  EXPECT_FALSE(dev.FinishScanDevice());
  EXPECT_FALSE(dev.HasCellBuffers());
  EXPECT_FALSE(dev.HasIrBuffers());
  EXPECT_EQ(dev.m_nErrors, 1);
}

TEST(ScanObj, RefusesInstructionLengthOutsideTheOpcodeRows) {
  struct Case {
    int nIrLength;
    bool bSupported;
  };
  // Lengths 2 to 100 inclusive are supported. Lengths 1, 0, negatives and 101 are refused with
  // exactly one error whose text names the length.
  const Case aCases[] = {{-4, false}, {0, false}, {1, false}, {2, true}, {100, true}, {101, false}};
  for (const Case& c : aCases) {
    for (bool bBypass : {false, true}) {
      SCOPED_TRACE("length " + std::to_string(c.nIrLength) + (bBypass ? ", bypass device" : ""));
      CScanObj dev = ReadDevice(c.nIrLength, "", 4);
      for (auto& row : dev.m_anOpcode) row.fill(7);  // any write shows

      if (bBypass) {
        dev.m_bBypassDevice = 1;
        // The bypass steps run without a checked return and must reach the same verdict on
        // validity as FinishScanDevice.
        dev.PrepareBypassDevice();
        dev.FinishBypassDevice();
      } else {
        EXPECT_EQ(dev.FinishScanDevice(), c.bSupported);
      }

      if (c.bSupported) {
        EXPECT_EQ(dev.m_bValid, 1);
        EXPECT_EQ(dev.m_pnExpectedIrCapture.size(), static_cast<std::size_t>(c.nIrLength));
        continue;
      }
      EXPECT_EQ(dev.m_bValid, 0);
      ASSERT_EQ(dev.m_nErrors, 1);
      EXPECT_EQ(dev.m_astrErrors[0], "INSTRUCTION_LENGTH " + std::to_string(c.nIrLength) +
                                         " is not supported: it must be 2 to 100 bits");
      EXPECT_FALSE(dev.HasIrBuffers());
      EXPECT_TRUE(dev.m_pnCapturedIr.empty());
      // A refused length leaves every opcode row untouched.
      for (const auto& row : dev.m_anOpcode)
        for (int bit : row) ASSERT_EQ(bit, 7);
      // A bypass device keeps its one-cell buffers whatever happened; any
      // other invalid device never gets them.
      EXPECT_EQ(dev.HasCellBuffers(), bBypass);
    }
  }
}

TEST(ScanObj, BypassDeviceScansInBypassWithOneCell) {
  CScanObj dev = ReadDevice(5, "", 0);
  dev.m_bBypassDevice = 1;
  dev.m_bValid = 0;  // the bypass steps run whether reading failed or not
  dev.m_nMode = CScanObj::kModeSamplePreload;
  dev.m_nExtestApply = 1;
  // Rows 3 and 4 get distinct patterns so the test can show that bypass setup rewrites only rows 0
  // to 2.
  dev.m_anOpcode[3].fill(0);
  dev.m_anOpcode[3][1] = 1;
  dev.m_anOpcode[4].fill(1);
  dev.m_anOpcode[4][0] = 0;
  const auto aRow3 = dev.m_anOpcode[3];
  const auto aRow4 = dev.m_anOpcode[4];

  dev.PrepareBypassDevice();
  dev.FinishBypassDevice();

  EXPECT_EQ(dev.m_nMode, CScanObj::kModeBypass);
  EXPECT_EQ(dev.m_nBoundaryLength, 1);
  // Bypass presets the expected capture as an empty capture text would, and forces a one-cell
  // boundary register in bypass mode.
  EXPECT_EQ(dev.m_pnExpectedIrCapture, (std::vector<int>{1, 0, -1, -1, -1}));
  EXPECT_EQ(dev.m_pnCapturedIr, std::vector<int>(5, 0));
  for (int nRow = 0; nRow <= 2; ++nRow) {
    SCOPED_TRACE(nRow);
    EXPECT_EQ(OpcodeRow(dev, nRow, 5), std::vector<int>(5, 1));
    EXPECT_EQ(dev.m_anOpcode[nRow][5], 0);  // only the register's bits
  }
  EXPECT_EQ(dev.m_anOpcode[3], aRow3);
  EXPECT_EQ(dev.m_anOpcode[4], aRow4);
  EXPECT_EQ(dev.m_pnDriveCells, std::vector<int>{0});
  EXPECT_EQ(dev.m_pnSavedDriveCells, std::vector<int>{0});
  EXPECT_EQ(dev.m_pnCapturedCells, std::vector<int>{0});
  EXPECT_EQ(dev.m_pnPrevCapturedCells, std::vector<int>{-1});
  EXPECT_EQ(dev.m_nExtestApply, 0);
  EXPECT_EQ(dev.m_nErrors, 0);

  // Bypass mode scans opcode row 0 through a one-bit bypass register.
  const CScanObj::ModeScan scan = dev.GetModeScan();
  EXPECT_EQ(scan.nOpcodeRow, 0);
  EXPECT_EQ(scan.nDataLength, 1);
  EXPECT_EQ(scan.eData, CScanObj::ScanData::Bypass);
}

TEST(ScanObj, ModeSelectsInstructionRowAndDataRegister) {
  CScanObj dev;
  dev.m_nBoundaryLength = 57;
  using SD = CScanObj::ScanData;
  struct Case {
    int nMode;
    int nRow;
    int nLength;
    SD eData;
  };
  // Modes 0 to 4 use opcode rows 0 to 4. BYPASS scans 1 bit, IDCODE 32 bits and the other three
  // modes the 57-cell boundary register; any other mode falls back to row 1.
  const Case aCases[] = {
      {0, 0, 1, SD::Bypass},
      {1, 1, 57, SD::BoundaryRegister},
      {2, 2, 57, SD::BoundaryRegister},
      {3, 3, 57, SD::BoundaryRegister},
      {4, 4, 32, SD::IdcodeRegister},
      {5, 1, 57, SD::BoundaryRegister},   // unknown modes scan as SAMPLE/PRELOAD
      {-1, 1, 57, SD::BoundaryRegister},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nMode);
    dev.m_nMode = c.nMode;
    const CScanObj::ModeScan scan = dev.GetModeScan();
    EXPECT_EQ(scan.nOpcodeRow, c.nRow);
    EXPECT_EQ(scan.nDataLength, c.nLength);
    EXPECT_EQ(scan.eData, c.eData);
  }
}

TEST(ScanObj, AddErrorCountsAndKeepsTheLastLine) {
  CScanObj dev = ReadDevice(4, "", 1);
  // Each AddError appends its text in order, increments the count and overwrites the last error.
  dev.AddError("Port field is empty");
  dev.AddError("Entity line must end with IS");

  EXPECT_EQ(dev.m_bValid, 0);
  EXPECT_EQ(dev.m_nErrors, 2);
  EXPECT_EQ(dev.m_astrErrors, (std::vector<std::string>{"Port field is empty", "Entity line must end with IS"}));
  EXPECT_EQ(dev.m_strLastError, "Entity line must end with IS");
}

TEST(ScanObj, AllocatePinsReplacesEarlierPins) {
  CScanObj dev;
  dev.AllocatePins(3);
  dev.m_ppPins[2].m_strNumber = "17";
  // Reallocating discards the old pins, so pin 1 comes back with an empty number and pin 2 no
  // longer exists.
  dev.AllocatePins(2);

  EXPECT_EQ(dev.m_nPins, 2);
  EXPECT_EQ(dev.m_bPinsAllocated, 1);
  ASSERT_NE(dev.GetPin(1), nullptr);
  EXPECT_TRUE(dev.GetPin(1)->m_strNumber.empty());
  // GetPin returns nullptr for an index below 0 or at or past m_nPins.
  EXPECT_EQ(dev.GetPin(2), nullptr);
  EXPECT_EQ(dev.GetPin(-1), nullptr);

  // FreePins clears both the count and the allocated flag.
  dev.FreePins();
  EXPECT_EQ(dev.m_nPins, 0);
  EXPECT_EQ(dev.m_bPinsAllocated, 0);
  EXPECT_EQ(dev.GetPin(0), nullptr);
}

}  // namespace scan_obj_test
}  // namespace tavrin
