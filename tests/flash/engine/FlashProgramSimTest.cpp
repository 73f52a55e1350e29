// The program phase through real bus cycles on simulated boards: files that
// GNU objcopy writes programmed and read back, and every program fault of the
// simulated chips ending in the write error dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "flash/engine/DlgAmdWriteError.h"
#include "flash/engine/DlgIntelWriteError.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/engine/FlashEngine.h"
#include "platform/Clock.h"
#include "port/PodUsbPort.h"

namespace tavrin {
namespace flash_program_sim_test {

const std::string& kDataDir = test::kFlashDataDir;
const std::string& kController = test::kFlashController;

// A calendar clock that moves one second every 64 readings, so that a word
// that never gets ready times out after a few dozen polls.
class CSteppingClock : public CClockSource {
 public:
  std::time_t Now() override { return static_cast<std::time_t>(m_nReads++ / 64); }
  void Sleep(unsigned) override {}
  long m_nReads = 0;
};

using test::ReadTextFile;

enum class Board { Amd, Intel };

// The simulated pod, with the user's ABORT pressed as scan m_nAbortAt (from 0) starts.
class CAbortingPort : public CPodUsbPort {
 public:
  using CPodUsbPort::CPodUsbPort;
  int AllocScanBuffers(ScanDeviceList devices) override {
    if (m_nScans++ == m_nAbortAt) g_bFlashAbort = 1;
    return CPodUsbPort::AllocScanBuffers(devices);
  }
  long m_nScans = 0;
  long m_nAbortAt = -1;
};

class FlashProgramSim : public test::FlashBoardFixture {
 protected:
  CClockSource* TestClock() override { return &m_clock; }

  // A shipped board with extra lines, under a name of its own so that the
  // simulator loads fresh chips for it.
  std::string BoardWith(Board eBoard, const std::string& strName, const std::string& strExtra) {
    std::string strText =
        ReadTextFile(kDataDir + (eBoard == Board::Amd ? "boards/flash_amd_x16.board" : "boards/flash_intel_x8x2.board"));
    const std::string strBsdl = "../bsdl/TVB100.bsd";
    strText.replace(strText.find(strBsdl), strBsdl.size(), kController);
    test::WriteFile(File(strName), strText + "clock scans\n" + strExtra);
    return File(strName);
  }

  // The controller in EXTEST driving the flash bus of the board, and the
  // PROMs identified by their CFI tables.
  void OpenBoard(Board eBoard, const std::string& strBoard) {
    ASSERT_NO_FATAL_FAILURE(AddController(CScanObj::kModeExtest));
    setenv("BROLVANE_BOARD", strBoard.c_str(), 1);
    auto pPort = std::make_unique<CAbortingPort>(m_pDoc->m_nZoom, kDataDir,
                                                 eBoard == Board::Amd ? 0x4D59A011 : 0x4D59A021, 1, 1, kCableUsbPod);
    ASSERT_EQ(pPort->m_bFailed, 0);
    m_pPort = pPort.get();
    m_pDoc->m_pPort = std::move(pPort);
    m_pDoc->m_bPortDefined = 1;
    ASSERT_EQ(m_pDoc->m_pPort->ResetTap(), 1);
    ASSERT_TRUE(test::AddFlashBusRows(m_pDoc->m_flashSetup.m_listFlashSignals, Controller(), 1, 16));
    const int nDataWidth = eBoard == Board::Amd ? 16 : 8;
    Engine().m_bVerboseInfo = 0;
    Engine().m_nWriteRetryCount = 1;
    ASSERT_NO_FATAL_FAILURE(StartBus(16, nDataWidth, nDataWidth));
    ASSERT_EQ(Engine().IdentifyFlashDevices(), 1);
    ASSERT_EQ(Engine().m_aPromInfo[0].m_nCommandSet, eBoard == Board::Amd ? 2 : 1);
    Log();
  }
  // The program phase as a run does it, the file in chunks of nChunk bytes.
  int Program(const std::string& strFile, int nChunk = 64, std::int32_t nOffset = 0) {
    CFlashEngine& engine = Engine();
    if (!engine.OpenDataFile(strFile)) return -1;
    engine.m_nRunFileAddressOffset = nOffset;
    engine.m_pFlashDataBuffer.assign(static_cast<std::size_t>(nChunk), 0);
    const int nResult = engine.ProgramFlash();
    engine.CloseDataFile();
    return nResult;
  }
  std::uint8_t ReadByte(std::uint32_t nAddress) {
    return static_cast<std::uint8_t>(Engine().FlashBusRead(nAddress & ~1u) >> (8 * (nAddress & 1)));
  }
  std::string WriteSrec(const std::string& strName, const std::string& strText) {
    test::WriteFile(File(strName), strText);
    return File(strName);
  }

  CSteppingClock m_clock;
  CAbortingPort* m_pPort = nullptr;
};

TEST_F(FlashProgramSim, ObjcopyFilesProgramAndReadBackOnEachBoard) {
  if (std::system("objcopy --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "objcopy is not installed";
  std::vector<std::uint8_t> anImage;
  for (int i = 0; i < 300; ++i) anImage.push_back(static_cast<std::uint8_t>((i * 37 + 11) & 0xFF));
  const std::uint32_t nStart = 0x12001;  // odd, and above 64 KiB: S2 records, Intel HEX segment records
  struct Case {
    const char* pszWhat;
    Board eBoard;
    const char* pszFormat;
    int bUnlockBypass;
  };
  const Case aCases[] = {
      {"amd srec bypass", Board::Amd, "srec", 1},
      {"amd ihex", Board::Amd, "ihex", 0},
      {"intel srec", Board::Intel, "srec", 0},
      {"intel ihex", Board::Intel, "ihex", 0},
  };
  int nCase = 0;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    const std::string strBin = File("image.bin");
    {
      std::ofstream out(strBin, std::ios::binary);
      out.write(reinterpret_cast<const char*>(anImage.data()), static_cast<std::streamsize>(anImage.size()));
    }
    const std::string strFile = File("image" + std::to_string(nCase) + (c.pszFormat[0] == 's' ? ".s19" : ".hex"));
    const std::string strCommand = std::string("objcopy -I binary -O ") + c.pszFormat +
                                   " --change-addresses 0x12001 '" + strBin + "' '" + strFile + "'";
    ASSERT_EQ(std::system(strCommand.c_str()), 0);

    m_pDoc->m_listDevices.clear();
    m_pDoc->m_flashSetup.m_listFlashSignals.clear();
    OpenBoard(c.eBoard, BoardWith(c.eBoard, "board" + std::to_string(nCase++) + ".board", ""));
    Engine().m_bUnlockBypassActive = c.bUnlockBypass;
    ResetStatusRingForRun();

    ASSERT_EQ(Program(strFile), 1);
    m_ui.VerifyAllShown();
    EXPECT_EQ(g_bProgramOk.load(), 1);
    EXPECT_EQ(g_bProgramFailed.load(), 0);
    EXPECT_EQ(g_nProgramPercent.load(), 100);
    EXPECT_EQ(g_bVerifyOk.load(), c.eBoard == Board::Amd ? 1 : 0);
    for (std::uint32_t i = 0; i < anImage.size(); ++i)
      ASSERT_EQ(ReadByte(nStart + i), anImage[i]) << "at " << std::hex << nStart + i;
    // The bytes beside the image stay erased.
    EXPECT_EQ(ReadByte(nStart - 1), 0xFF);
    EXPECT_EQ(ReadByte(nStart + static_cast<std::uint32_t>(anImage.size())), 0xFF);
  }
}

TEST_F(FlashProgramSim, FilledBytesOfAWordLeaveTheirNeighboursAlone) {
  OpenBoard(Board::Amd, BoardWith(Board::Amd, "neighbour.board", ""));
  // 12h at 1000h, then a file that starts at 1001h: its word is written with
  // FFh in the low byte, which must neither change 12h nor count as a mismatch.
  ASSERT_EQ(Program(WriteSrec("low.s19", "S104100012D9\n")), 1);
  ASSERT_EQ(Program(WriteSrec("high.s19", "S1041001AA40\n")), 1);
  m_ui.VerifyAllShown();
  EXPECT_EQ(Engine().FlashBusRead(0x1000), 0xAA12u);
  EXPECT_EQ(g_bVerifyOk.load(), 1);
}

TEST_F(FlashProgramSim, EveryProgramFaultEndsInTheWriteErrorDialog) {
  // Four bytes at bus address 10h: 55h has bit 0 set, AAh has it clear.
  const std::string strOnes = "S10700105555555594\n";
  const std::string strZeros = "S1070010AAAAAAAA40\n";
  const char* const kAmdLog = "Write error: Data did not verify, retry count: 0";
  const char* const kIntelLog = "Write errors detected, retry count: 0";
  struct Case {
    const char* pszWhat;
    Board eBoard;
    std::string strBoardLines;
    const std::string& strFile;
    int bProgramError, bLocked, bLowVoltage;  // Intel's verdict in the dialog
    const char* pszLog;                       // the verbose line of the first failed attempt
  };
  const Case aCases[] = {
      // A bit stuck low where the file wants it high.
      {"amd stuck", Board::Amd, "fault flash U2 stuck 0x10 0x01 0\n", strOnes, 0, 0, 0, kAmdLog},
      {"amd programerror", Board::Amd, "fault flash U2 programerror\n", strOnes, 0, 0, 0, kAmdLog},
      {"amd neverready", Board::Amd, "fault flash U2 neverready\n", strOnes, 0, 0, 0, kAmdLog},
      // The first chip holds the low byte of each bus word: bus 10h is its byte 8.
      {"intel stuck", Board::Intel, "fault flash U3 stuck 8 0x01 1\n", strZeros, 1, 0, 0, nullptr},
      {"intel programerror", Board::Intel, "fault flash U4 programerror\n", strZeros, 1, 0, 0, nullptr},
      {"intel locked", Board::Intel, "", strZeros, 1, 1, 0, nullptr},
      {"intel neverready", Board::Intel, "fault flash U3 neverready\n", strZeros, 0, 0, 0, kIntelLog},
      {"intel vpen low", Board::Intel, "fixed CTL.WP_N 0\n", strZeros, 1, 0, 1, nullptr},
  };
  int nCase = 0;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    m_pDoc->m_listDevices.clear();
    m_pDoc->m_flashSetup.m_listFlashSignals.clear();
    std::string strBoard = BoardWith(c.eBoard, "fault" + std::to_string(nCase) + ".board", c.strBoardLines);
    if (std::string(c.pszWhat) == "intel locked") {
      std::string strText = ReadTextFile(strBoard);
      const std::string strLine = "flash U4 intel x8 1M id 0x89 0x00A6 blocks 16x64K times 4 0 7 0";
      strText.replace(strText.find(strLine), strLine.size(), strLine + " locked");
      test::WriteFile(strBoard, strText);
    }
    OpenBoard(c.eBoard, strBoard);
    ResetStatusRingForRun();
    const std::string strFile = WriteSrec("fault" + std::to_string(nCase++) + ".s19", c.strFile);

    int nAttempts = -1, nAddress = -1;
    std::uint8_t anFlags[3] = {9, 9, 9};
    if (c.eBoard == Board::Amd) {
      m_ui.ExpectDialog<CDlgAmdWriteError>(CDlgAmdWriteError::IDD, [&](CDlgAmdWriteError& dlg) {
        nAttempts = dlg.m_nAttempts;
        nAddress = dlg.m_nAddress;
        dlg.UserClick(CDlgAmdWriteError::IDC_ABORT);
      });
    } else {
      m_ui.ExpectDialog<CDlgIntelWriteError>(CDlgIntelWriteError::IDD, [&](CDlgIntelWriteError& dlg) {
        nAttempts = dlg.m_nAttempts;
        nAddress = dlg.m_nAddress;
        anFlags[0] = dlg.m_bProgramError;
        anFlags[1] = dlg.m_bBlockLocked;
        anFlags[2] = dlg.m_bLowVoltage;
        dlg.UserClick(CDlgIntelWriteError::IDC_ABORT);
      });
    }
    EXPECT_EQ(Program(strFile), 0);
    m_ui.VerifyAllShown();
    EXPECT_EQ(nAttempts, 2);  // one retry
    EXPECT_EQ(nAddress, 0x10);
    EXPECT_EQ(g_bProgramFailed.load(), 1);
    EXPECT_EQ(g_bProgramOk.load(), 0);
    if (c.eBoard == Board::Intel) {
      EXPECT_EQ(anFlags[0], c.bProgramError);
      EXPECT_EQ(anFlags[1], c.bLocked);
      EXPECT_EQ(anFlags[2], c.bLowVoltage);
    } else {
      EXPECT_EQ(g_bVerifyFailed.load(), 1);
    }
    const auto astr = Log();
    const auto nReports = std::count_if(astr.begin(), astr.end(), [](const std::string& str) {
      return str.rfind("Write error", 0) == 0;
    });
    if (c.pszLog) {
      EXPECT_TRUE(Has(astr, c.pszLog));
      EXPECT_EQ(nReports, 2);
    } else {
      // An error the status register reports is retried without a word.
      EXPECT_EQ(nReports, 0);
    }
  }
}

TEST_F(FlashProgramSim, AmdRetryStartsTheCountAgainAndIgnoreLeavesTheWordUnverified) {
  OpenBoard(Board::Amd, BoardWith(Board::Amd, "retry.board", "fault flash U2 stuck 0x12 0x80 0\n"));
  std::vector<int> anAttempts;
  m_ui.ExpectDialog<CDlgAmdWriteError>(CDlgAmdWriteError::IDD, [&](CDlgAmdWriteError& dlg) {
    anAttempts.push_back(dlg.m_nAttempts);
    dlg.UserClick(CDlgAmdWriteError::IDC_RETRY);
  });
  m_ui.ExpectDialog<CDlgAmdWriteError>(CDlgAmdWriteError::IDD, [&](CDlgAmdWriteError& dlg) {
    anAttempts.push_back(dlg.m_nAttempts);
    EXPECT_EQ(dlg.m_nDataWritten, 0x8080);
    EXPECT_EQ(dlg.m_nDataRead, 0x8000);
    dlg.UserClick(CDlgAmdWriteError::IDC_IGNORE);
  });
  // Words at 10h, 12h (bit 7 of its low byte stuck low) and 14h.
  EXPECT_EQ(Program(WriteSrec("retry.s19", "S1090010808080808080E6\n")), 1);
  m_ui.VerifyAllShown();
  EXPECT_EQ(anAttempts, (std::vector<int>{2, 2}));
  EXPECT_EQ(g_bProgramOk.load(), 1);
  EXPECT_EQ(g_bVerifyOk.load(), 0);
  EXPECT_EQ(g_bVerifyFailed.load(), 1);
  // The word after the bad one was written, and the chip is back in read mode.
  EXPECT_EQ(Engine().FlashBusRead(0x14), 0x8080u);
  EXPECT_EQ(Engine().FlashBusRead(0x12), 0x8000u);
}

TEST_F(FlashProgramSim, WordsLetGoInAProgramRunAreLoggedAndCounted) {
  struct Case {
    const char* pszWhat;
    Board eBoard;
    std::string strFault;
    std::string strFile;
    int bVerboseWrite;
    int nWriteRetryCount;
    const char* pszLogged;
  };
  const Case aCases[] = {
      // Words 8080h at 10h-14h; bit 7 of the low byte at 12h stuck low.
      {"amd", Board::Amd, "fault flash U2 stuck 0x12 0x80 0\n", "S1090010808080808080E6\n", 1, 1,
       "    Word left as read at Address: 0x12  Data Written: 0x8080  Data Read Back: 0x8000"},
      // AAh in both lanes at 10h-13h; the low lane's chip holds bit 0 of its byte 8 high.
      // The count is shown even without the verbose lines.
      {"intel", Board::Intel, "fault flash U3 stuck 8 0x01 1\n", "S1070010AAAAAAAA40\n", 0, 1,
       "    Word left as read at Address: 0x10  Data Written: 0xaaaa  Data Read Back: 0xaaab"},
      // Without retries the next word's first poll must not read the error bits
      // the let-go word left: it programs without a dialog of its own.
      {"intel without retries", Board::Intel, "fault flash U3 stuck 8 0x01 1\n", "S1070010AAAAAAAA40\n", 0, 0,
       "    Word left as read at Address: 0x10  Data Written: 0xaaaa  Data Read Back: 0xaaab"},
  };
  int nCase = 0;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    m_pDoc->m_listDevices.clear();
    m_pDoc->m_flashSetup.m_listFlashSignals.clear();
    OpenBoard(c.eBoard, BoardWith(c.eBoard, "letgo" + std::to_string(nCase++) + ".board", c.strFault));
    CFlashSetupRecord& record = m_pDoc->m_flashSetup;
    test::WriteFile(record.m_strFlashDataFile, c.strFile);
    record.m_bSkipErase = record.m_bSkipVerify = 1;
    record.m_nWriteRetryCount = c.nWriteRetryCount;
    record.m_bVerboseWrite = c.bVerboseWrite;
    AcceptRunSettings();
    std::vector<std::string> astr;
    ExpectStatusWindow(astr);
    if (c.eBoard == Board::Amd)
      m_ui.ExpectDialog<CDlgAmdWriteError>(
          CDlgAmdWriteError::IDD, [](CDlgAmdWriteError& dlg) { dlg.UserClick(CDlgAmdWriteError::IDC_IGNORE); });
    else
      m_ui.ExpectDialog<CDlgIntelWriteError>(
          CDlgIntelWriteError::IDD, [](CDlgIntelWriteError& dlg) { dlg.UserClick(CDlgIntelWriteError::IDC_IGNORE); });
    m_pView->OnFlashProgram();
    m_ui.VerifyAllShown();
    EXPECT_EQ(g_bProgramOk.load(), 1);
    EXPECT_TRUE(Has(astr, c.pszLogged));
    ASSERT_FALSE(astr.empty());
    EXPECT_EQ(astr.back(), "Program operation complete, 1 word left as read");
  }
}

TEST_F(FlashProgramSim, ChipLeftInUnlockBypassIsIdentifiedAndVerifiedAgain) {
  // Words at 10h-16h, then at 18h a word whose bit 0 the chip holds low.
  const std::string strProgram = "S10D0010112233445566778899AA3B\n";
  const std::string strWritten = "S10B0010112233445566778880\n";
  struct Case {
    const char* pszWhat;
    bool bAbortInProgram;  // else the test leaves the chip in bypass itself
    std::string strVerify;
  };
  const Case aCases[] = {
      // ABORT (or a failed scan) while the write error dialog waits: the
      // program stops inside unlock bypass, and the chip must leave it.
      {"abort in a bypass program", true, strWritten},
      // A chip found in bypass, whatever left it there: identification brings it back.
      {"found in bypass", false, "S10500105AA5EB\n"},
  };
  int nCase = 0;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    m_pDoc->m_listDevices.clear();
    m_pDoc->m_flashSetup.m_listFlashSignals.clear();
    OpenBoard(Board::Amd, BoardWith(Board::Amd, "bypass" + std::to_string(nCase) + ".board",
                                    "fault flash U2 stuck 0x18 0x01 0\n"));
    ResetStatusRingForRun();
    CFlashEngine& engine = Engine();
    engine.m_bUnlockBypassActive = 1;
    if (c.bAbortInProgram) {
      m_ui.ExpectDialog<CDlgAmdWriteError>(CDlgAmdWriteError::IDD, [](CDlgAmdWriteError& dlg) {
        g_bFlashAbort = 1;
        dlg.UserClick(CDlgAmdWriteError::IDC_RETRY);
      });
      EXPECT_EQ(Program(WriteSrec("bypass" + std::to_string(nCase) + ".s19", strProgram)), 0);
      m_ui.VerifyAllShown();
      EXPECT_EQ(g_bProgramFailed.load(), 1);
      // The next run starts with the abort flag clear.
      g_bFlashAbort = 0;
    } else {
      for (const std::uint32_t nCommand : {0xAAu, 0x55u, 0x20u})
        engine.FlashCommandWrite(nCommand == 0x55 ? 0x2AA : 0x555, nCommand);
      engine.FlashCommandWrite(0, 0xA0);
      engine.FlashBusWrite(0x10, 0xA55A);
    }
    // Every scan went through: nothing to warn about.
    for (const std::string& str : Log()) EXPECT_EQ(str.find("WARNING"), std::string::npos) << str;
    // Out of bypass at once only when the program took it out.
    EXPECT_EQ(engine.ReadCfiQuery(), c.bAbortInProgram ? 1 : 0);
    ASSERT_EQ(engine.IdentifyFlashDevices(), 1);
    EXPECT_EQ(engine.m_bCfiIdentified, 1);
    ResetStatusRingForRun();
    m_pDoc->m_flashSetup.m_strFlashDataFile = WriteSrec("verify" + std::to_string(nCase++) + ".s19", c.strVerify);
    engine.VerifyFlash();
    m_ui.VerifyAllShown();
    EXPECT_EQ(g_bVerifyOk.load(), 1);
    EXPECT_EQ(g_bVerifyFailed.load(), 0);
  }
}

TEST_F(FlashProgramSim, AbortAtAnyScanLeavesEveryWordOldOrAsTheFileSays) {
  // Four bus words: D8FDh, 1234h, 5678h, 9ABCh, at the file's address 0.
  const std::string strFile = WriteSrec("abort.s19", "S10B0000FDD834127856BC9AB5\n");
  const std::uint32_t anFile[] = {0xD8FD, 0x1234, 0x5678, 0x9ABC};
  // Each abort's run programs at a bus address of its own, from here up.
  constexpr std::uint32_t kRegions = 0x1000;
  struct Case {
    const char* pszWhat;
    Board eBoard;
    int bUnlockBypass;
  };
  const Case aCases[] = {
      // A0h alone, then the word: an abort between them made the bypass exit's
      // 90h the data of word 555h.
      {"amd bypass", Board::Amd, 1},
      // AAh, 55h, A0h: the next identification's F0h at 0 became the data.
      {"amd", Board::Amd, 0},
      // 40h, then the word: likewise.
      {"intel", Board::Intel, 0},
  };
  int nCase = 0;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    m_pDoc->m_listDevices.clear();
    m_pDoc->m_flashSetup.m_listFlashSignals.clear();
    OpenBoard(c.eBoard, BoardWith(c.eBoard, "abort" + std::to_string(nCase++) + ".board", ""));
    CFlashEngine& engine = Engine();
    // The scans of a whole run, counted on a run of its own below the regions.
    engine.m_bUnlockBypassActive = c.bUnlockBypass;
    m_pPort->m_nScans = 0;
    ASSERT_EQ(Program(strFile, 64, 0x800), 1);
    const long nRunScans = m_pPort->m_nScans;
    ASSERT_GT(nRunScans, 20);

    for (long nAbortAt = 0; nAbortAt < nRunScans && !HasFailure(); ++nAbortAt) {
      SCOPED_TRACE(nAbortAt);
      const auto nRegion = kRegions + static_cast<std::uint32_t>(nAbortAt) * 8;
      ResetStatusRingForRun();
      engine.m_bUnlockBypassActive = c.bUnlockBypass;
      m_pPort->m_nScans = 0;
      m_pPort->m_nAbortAt = nAbortAt;
      Program(strFile, 64, static_cast<std::int32_t>(nRegion));
      m_pPort->m_nAbortAt = -1;
      EXPECT_EQ(g_bFlashAbort.load(), 1);
      EXPECT_EQ(g_bProgramFailed.load(), 1);
      // The next run finds the chip, and nothing outside the file's words changed.
      g_bFlashAbort = 0;
      ASSERT_EQ(engine.IdentifyFlashDevices(), 1);
      EXPECT_EQ(engine.m_bCfiIdentified, 1);
      for (const std::uint32_t nWord : {0x0u, 0x2AAu, 0x555u})
        EXPECT_EQ(engine.FlashCommandRead(nWord), 0xFFFFu) << "word " << std::hex << nWord;
      for (std::uint32_t i = 0; i < 4; ++i) {
        const std::uint32_t nRead = engine.FlashBusRead(nRegion + 2 * i);
        EXPECT_TRUE(nRead == 0xFFFF || nRead == anFile[i]) << std::hex << nRead << " at " << nRegion + 2 * i;
      }
      Log();
    }
    // The chip's first words as a whole: erased, or a region's words as the file says.
    const auto nTop = kRegions + static_cast<std::uint32_t>(nRunScans) * 8;
    for (std::uint32_t nAddress = 0; nAddress < nTop && !HasFailure(); nAddress += 2) {
      const std::uint32_t nRead = engine.FlashBusRead(nAddress);
      const bool bFile = (nAddress >= 0x800 && nAddress < 0x808) || nAddress >= kRegions;
      const std::uint32_t nWant = anFile[(nAddress / 2) % 4];
      EXPECT_TRUE(nRead == 0xFFFF || (bFile && nRead == nWant)) << std::hex << nRead << " at " << nAddress;
    }
  }
}

TEST_F(FlashProgramSim, NothingIsWrittenForAnEmptyFileOrAnUnsupportedCommandSet) {
  OpenBoard(Board::Amd, BoardWith(Board::Amd, "nothing.board", ""));
  struct Case {
    const char* pszWhat;
    int nCommandSet;
    std::string strText;
    const char* pszLine;
  };
  const Case aCases[] = {
      {"SST", 0x102, "S1050010AAAA96\n", "  SST Command Set Detected - not supported"},
      {"Mitsubishi", 0x100, "S1050010AAAA96\n", "  Mitsubishi Command Set Detected - not supported"},
      {"unknown", 7, "S1050010AAAA96\n", "  Unsupported Command Set Detected - Programming Aborted"},
  };
  // An empty file is refused as it is opened: nothing to program is no success.
  m_ui.ExpectMessageBox(
      "ERROR WITH S-RECORD FILE:\n\n"
      "Every line in the S-Record file must have the following format:\n\n"
      "S<type><length><address><data...><checksum>   or\n"
      "S4<length><address><name>,<checksum>");
  EXPECT_EQ(Program(WriteSrec("nothing.s19", "")), -1);
  m_ui.VerifyAllShown();
  EXPECT_EQ(Engine().FlashBusRead(0x10), 0xFFFFu);
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    ResetStatusRingForRun();
    Engine().m_aPromInfo[0].m_nCommandSet = c.nCommandSet;
    m_clock.m_nReads = 0;
    EXPECT_EQ(Program(WriteSrec("nothing.s19", c.strText)), 0);
    EXPECT_EQ(g_bProgramFailed.load(), 1);
    EXPECT_TRUE(Has(Log(), c.pszLine));
    EXPECT_EQ(Engine().FlashBusRead(0x10), 0xFFFFu);
  }
}

// Whole Program runs on the shipped boards with the data at the PROMs' end.
class FlashProgramFitSim : public test::FlashBoardFixture {};

TEST_F(FlashProgramFitSim, DataPastTheEndIsRefusedBeforeTheErase) {
  // Both boards put 2 MiB on the bus: one x16 chip, or two x8 chips side by side.
  const std::string kPastTheEnd = "S2081FFFFE1122334431\n";  // the last word and one more
  const std::string kLastWord = "S2061FFFFE1122AA\n";
  const std::string kRefused =
      "    ERROR: The data does not fit the Prom(s): it reaches address 0x200001, the Prom(s) end at 0x1fffff.";
  struct Case {
    const char* pszWhat;
    Board eBoard;
    std::string strFile;
    int nAddOffset;
    bool bRefused;
  };
  const Case aCases[] = {
      {"amd, one word past the end", Board::Amd, kPastTheEnd, 0, true},
      {"amd, the last word", Board::Amd, kLastWord, 0, false},
      {"amd, moved past the end by the offset", Board::Amd, kLastWord, 2, true},
      {"intel pair, one word past the end", Board::Intel, kPastTheEnd, 0, true},
  };
  int nCase = 0;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    m_pDoc->m_listDevices.clear();
    m_pDoc->m_flashSetup.m_listFlashSignals.clear();
    const bool bAmd = c.eBoard == Board::Amd;
    // A chip erase of 16 ms; under a name of its own, so that the chips start erased.
    const std::string strShipped = ShippedBoardWith(bAmd ? "flash_amd_x16.board" : "flash_intel_x8x2.board",
                                                    {}, "");
    std::string strText = test::ReadTextFile(strShipped);
    if (bAmd) strText.replace(strText.find("times 4 7 9 13"), 14, "times 4 7 9 4");
    const std::string strBoard = File("fit" + std::to_string(nCase++) + ".board");
    test::WriteFile(strBoard, strText);
    OpenBoard(strBoard, bAmd ? 0x4D59A011 : 0x4D59A021, 1, 16, bAmd ? 16 : 8, bAmd ? 16 : 8);
    // What the PROMs held before the run.
    if (bAmd)
      ProgramAmdWord(0x10, 0x1234);
    else
      ProgramIntelWord(0x10, 0x1234);
    CFlashSetupRecord& record = m_pDoc->m_flashSetup;
    test::WriteFile(record.m_strFlashDataFile, c.strFile);
    record.m_bSkipErase = 0;
    record.m_bSkipVerify = 1;
    record.m_bUseFileAddress = c.nAddOffset ? 0 : 1;
    record.m_bUseFileAddressAddOffset = c.nAddOffset ? 1 : 0;
    record.m_nFileAddressAddOffset = static_cast<std::uint32_t>(c.nAddOffset);
    AcceptRunSettings();
    std::vector<std::string> astr;
    ExpectStatusWindow(astr);
    m_pView->OnFlashProgram();
    m_ui.VerifyAllShown();

    EXPECT_EQ(Has(astr, kRefused), c.bRefused);
    EXPECT_EQ(Has(astr, "                            ERASE "), !c.bRefused);
    EXPECT_EQ(g_bEraseOk.load(), c.bRefused ? 0 : 1);
    EXPECT_EQ(g_bProgramFailed.load(), c.bRefused ? 1 : 0);
    EXPECT_EQ(g_bProgramOk.load(), c.bRefused ? 0 : 1);
    EXPECT_FALSE(Engine().m_dataFile.IsOpen());
    // Refused: nothing erased, nothing written. (The window's Close set the abort flag.)
    g_bFlashAbort = 0;
    EXPECT_EQ(Engine().FlashBusRead(0x10), c.bRefused ? 0x1234u : 0xFFFFu);
    EXPECT_EQ(Engine().FlashBusRead(0x1FFFFE), c.bRefused ? 0xFFFFu : 0x2211u);
  }
}

}  // namespace flash_program_sim_test
}  // namespace tavrin
