/*
 * Exercises CJtagPort for the USB and USB 2.0 pod cable types against a simulated board. The board
 * is a text file named by BROLVANE_BOARD, and the pod libraries are looked up in the test
 * program's own folder through BROLVANE_PATH. In each test the fixture writes a board, builds a
 * chain of CScanObj devices from BSDL files in board order, and opens a port through
 * CJtagPort::CreatePort, which resets the TAP. The test then scans and checks captured cells,
 * instruction captures, chain length, device count, rate names, pod ids, buffer sizes or location
 * files. TearDown closes the port before it closes the pod library and deletes the test's folder.
 */
#include "port/PodUsbPort.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "podsim/PodsimFiles.h"
#include "port/DlgPortSetup.h"
#include "port/jtagio/jtagio.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace pod_usb_port_test {

// Ends in a slash so that relative file names can be appended directly.
const std::string kDataDir = TEST_DATA_DIR "/";
// Names the same three BSDL files, in the same order, that AddDemoChain reads, so the simulated
// chain lines up device for device with m_apDevices.
const std::string kDemoChain = "device MCU " + kDataDir + "bsdl/TVM144.bsd\n" + "device CPLD " + kDataDir +
                               "bsdl/TVX44.bsd\n" + "device FPGA " + kDataDir + "bsdl/TVF256.bsd\n";

// Every test scans a simulated board of its own, through the pod libraries
// built beside the test program.
class PodUsbPort : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep runs and tests from sharing a folder or a board file.
    m_folder = std::filesystem::temp_directory_path() / ("tavrin_pod_" + std::to_string(getpid()) + "_" + pInfo->name());
    std::filesystem::create_directories(m_folder);
    // The pod libraries are built next to the test executable, whose path the Linux /proc/self/exe
    // link gives.
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    // BROLVANE_DLL names a single library to load instead; clearing it keeps the tests on the
    // simulated pod libraries.
    unsetenv("BROLVANE_DLL");
  }
  // The port is closed and destroyed before the library it shifts through is closed, and the board
  // variable is cleared so the next test starts without a board.
  void TearDown() override {
    if (m_pPort) m_pPort->ClosePort();
    m_pPort.reset();
    jtagio_close_pod_library();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(m_folder, ec);
  }

  std::string File(const std::string& strName) const { return (m_folder / strName).string(); }
  // Always writes the same path, so a test that changes the board between runs must delete the
  // file first for the simulator to read it again.
  void Board(const std::string& strText) {
    const std::string strPath = File("test.board");
    test::WriteFile(strPath, strText);
    setenv("BROLVANE_BOARD", strPath.c_str(), 1);
  }
  // Reads a device as the board does, and adds it to the test's chain.
  CScanObj& AddDevice(const std::string& strPath, int nMode) {
    // Each device is owned by m_apOwned; m_apDevices holds raw pointers in chain order, which is
    // the list Scan hands to the port. The returned reference stays valid while more devices are
    // added, because the vector moves only the unique_ptrs, not the objects.
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    EXPECT_TRUE(ReadBsdlForSimulation(strPath, "", *pDev, astrErrors)) << strPath;
    pDev->m_nMode = nMode;
    m_apOwned.push_back(std::move(pDev));
    m_apDevices.push_back(m_apOwned.back().get());
    return *m_apOwned.back();
  }
  void AddDemoChain(int nMode) {
    for (const char* szFile : {"bsdl/TVM144.bsd", "bsdl/TVX44.bsd", "bsdl/TVF256.bsd"}) AddDevice(kDataDir + szFile, nMode);
  }
  // nTckIndex is the 1-based speed index and nZoom selects the pin location file; CreatePort must
  // return 1, and the TAP is reset before any scan.
  CJtagPort& OpenPort(int nCableType = kCableUsbPod, int nTckIndex = 1, int nZoom = 1) {
    EXPECT_EQ(CJtagPort::CreatePort(m_pPort, nCableType, 0x1234, 1, nZoom, kDataDir, nTckIndex, 0, 0), 1);
    m_pPort->ResetTap();
    return *m_pPort;
  }
  // Passes the whole device list in chain order; a result of 1 is success.
  int Scan(int bReadBack = 1) { return m_pPort->Scan(m_apDevices, bReadBack); }

  test::CScriptedUi m_ui;
  std::filesystem::path m_folder;
  std::unique_ptr<CJtagPort> m_pPort;
  std::vector<std::unique_ptr<CScanObj>> m_apOwned;
  std::vector<CScanObj*> m_apDevices;
};

// The IDCODE pattern of the file, bit 31 first; X matches either value.
void ExpectIdcode(const CScanObj& dev) {
  // The pattern string holds bit 31 first, so bit i is the character at 31 - i; for example bit 0
  // is the last character. m_anIdcodeRead is indexed by bit number.
  const std::string& strIdcode = dev.m_aIdCode[0].m_strIdcode;
  ASSERT_EQ(strIdcode.size(), 32u);
  for (int i = 0; i < 32; ++i) {
    const char c = strIdcode[static_cast<std::size_t>(31 - i)];
    if (c == 'X') continue;
    EXPECT_EQ(dev.m_anIdcodeRead[static_cast<std::size_t>(i)], c - '0') << dev.m_strEntity << " bit " << i;
  }
}

// Each pass sets every device to one mode, scans once and checks the outcome; the list returns to
// SAMPLE/PRELOAD after BYPASS.
TEST_F(PodUsbPort, ScansTheDemoChainInEveryMode) {
  Board("pod u1 0x4D59A001\n" + kDemoChain);
  AddDemoChain(CScanObj::kModeSamplePreload);
  CJtagPort& port = OpenPort();
  for (int nMode : {CScanObj::kModeSamplePreload, CScanObj::kModeExtest, CScanObj::kModeIntest,
                    CScanObj::kModeIdcode, CScanObj::kModeBypass, CScanObj::kModeSamplePreload}) {
    SCOPED_TRACE("mode " + std::to_string(nMode));
    std::vector<std::vector<int>> aanCaptured, aanPrev;
    for (CScanObj* pDev : m_apDevices) {
      // A device without INTEST is scanned in EXTEST instead.
      pDev->m_nMode = nMode == CScanObj::kModeIntest && !pDev->m_bHasIntest ? CScanObj::kModeExtest : nMode;
      pDev->m_nIntegrityTest = CScanObj::kIntegrityFull;
      // Zeroing the captured instruction bits makes CheckInstructionCapture judge this scan's
      // capture, not one left from an earlier pass.
      std::fill(pDev->m_pnCapturedIr.begin(), pDev->m_pnCapturedIr.end(), 0);
      // Snapshots taken before the scan, to tell which boundary arrays the scan rewrote.
      aanCaptured.push_back(pDev->m_pnCapturedCells);
      aanPrev.push_back(pDev->m_pnPrevCapturedCells);
    }
    ASSERT_EQ(Scan(), 1);
    for (std::size_t d = 0; d < m_apDevices.size(); ++d) {
      const CScanObj& dev = *m_apDevices[d];
      SCOPED_TRACE(dev.m_strEntity);
      EXPECT_EQ(CJtagPort::CheckInstructionCapture(dev), 1);
      // In BYPASS and IDCODE the boundary register is not in the data path, so both arrays stay
      // untouched. In the other modes the scan moves the old capture into m_pnPrevCapturedCells.
      if (nMode == CScanObj::kModeBypass || nMode == CScanObj::kModeIdcode) {
        EXPECT_EQ(dev.m_pnCapturedCells, aanCaptured[d]);
        EXPECT_EQ(dev.m_pnPrevCapturedCells, aanPrev[d]);
      } else {
        EXPECT_EQ(dev.m_pnPrevCapturedCells, aanCaptured[d]);
      }
      if (nMode == CScanObj::kModeIdcode) ExpectIdcode(dev);
    }
    // The data path the instructions selected is the one the scan shifted.
    EXPECT_EQ(port.MeasureChainLength(), CJtagPort::GetTotalDrLength(m_apDevices));
  }
  // Three devices, as the board lists.
  EXPECT_EQ(port.CountDevices(), 3);
}

// NARROW and the bypass device stay in BYPASS, so only WIDE's 100 boundary cells carry data.
TEST_F(PodUsbPort, ExtestDrivesPinsThatTheNextCaptureReads) {
  // 33 pins and one internal cell: 100 cells.
  test::WriteFile(File("WIDE.bsd"), test::MakeBsdl("WIDE", 6, 0x0A000001, 33, 1));
  test::WriteFile(File("NARROW.bsd"), test::MakeBsdl("NARROW", 4, 0x0B000001, 8));
  Board("pod u1 7\ndevice NARROW NARROW.bsd\ndevice BYP " + kDataDir + "bsdl/TVBYP5.bsd\ndevice WIDE WIDE.bsd\n");
  AddDevice(File("NARROW.bsd"), CScanObj::kModeBypass);
  AddDevice(kDataDir + "bsdl/TVBYP5.bsd", CScanObj::kModeBypass);
  CScanObj& wide = AddDevice(File("WIDE.bsd"), CScanObj::kModeExtest);
  // 33 pins times 3 cells plus 1 internal cell gives 100.
  ASSERT_EQ(wide.m_nBoundaryLength, 100);
  CJtagPort& port = OpenPort();

  // Output cell 3k+1 drives pin k while control cell 3k+2 is 1; input cell 3k reads it.
  for (int k = 0; k < 33; ++k) {
    // Gives pin k the value (7k/3) & 1; for k = 3 that is 7 & 1 = 1, and for k = 1 it is 2 & 1 =
    // 0.
    wide.m_pnDriveCells[static_cast<std::size_t>(3 * k + 1)] = (k * 7 / 3) & 1;
    wide.m_pnDriveCells[static_cast<std::size_t>(3 * k + 2)] = 1;
  }
  // The first scan drives the pins; only the capture of the second scan can read them back on the
  // input cells.
  ASSERT_EQ(Scan(), 1);
  const std::vector<int> anFirst = wide.m_pnCapturedCells;
  ASSERT_EQ(Scan(), 1);
  // The second scan moves the first scan's capture into the previous-capture array.
  EXPECT_EQ(wide.m_pnPrevCapturedCells, anFirst);
  for (int k = 0; k < 33; ++k) EXPECT_EQ(wide.m_pnCapturedCells[static_cast<std::size_t>(3 * k)], (k * 7 / 3) & 1) << k;

  // WIDE's 100 cells plus one bypass bit each for NARROW and the bypass device gives 102.
  EXPECT_EQ(port.MeasureChainLength(), 102);
  EXPECT_EQ(port.CountDevices(), 3);
}

// With TDO held at 0 and then at 1, neither a chain length nor a device count can be found, and
// both report -1.
TEST_F(PodUsbPort, StuckTdoMeasuresNoChain) {
  for (int nLevel : {0, 1}) {
    SCOPED_TRACE(nLevel);
    Board("pod u1 1\n" + kDemoChain + "fault tdo " + std::to_string(nLevel) + "\n");
    CJtagPort& port = OpenPort();
    EXPECT_EQ(port.MeasureChainLength(), -1);
    EXPECT_EQ(port.CountDevices(), -1);
    port.ClosePort();
    // A new file for the next level, so the simulator reads it again.
    std::filesystem::remove(File("test.board"));
  }
}

// Without a fault every device passes; the CPLD's wrong capture fails it under both the minimal
// and the full test, while its neighbours still pass.
TEST_F(PodUsbPort, IntegrityTestFailsOnAWrongInstructionCapture) {
  struct Case {
    const char* szFault;
    std::vector<int> anPass;  // MCU, CPLD, FPGA
  } const aCases[] = {
      {"", {1, 1, 1}},
      // The CPLD captures ...10 instead of ...01.
      {"fault ircapture CPLD 00000010\n", {1, 0, 1}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szFault);
    Board("pod u1 1\n" + kDemoChain + c.szFault);
    // The pointer list is cleared before the objects it points to are destroyed, and the chain is
    // rebuilt for each board.
    m_apDevices.clear();
    m_apOwned.clear();
    AddDemoChain(CScanObj::kModeSamplePreload);
    OpenPort();
    ASSERT_EQ(Scan(), 1);
    for (std::size_t d = 0; d < 3; ++d) {
      for (int nTest : {CScanObj::kIntegrityMinimal, CScanObj::kIntegrityFull}) {
        m_apDevices[d]->m_nIntegrityTest = nTest;
        EXPECT_EQ(CJtagPort::CheckInstructionCapture(*m_apDevices[d]), c.anPass[d]) << d << " test " << nTest;
      }
    }
    // Closed here so the next case opens a fresh port on the new board.
    m_pPort->ClosePort();
    std::filesystem::remove(File("test.board"));
  }
}

// Seven pod records are split over the two library types, but only two of each type are expected
// to be counted.
TEST_F(PodUsbPort, CountPodsCountsEachTypeOnItsOwnLibrary) {
  Board("pod u1 0x11\npod u1 0x12\npod u1 0\npod u1 0x13 flags 4\n"
        "pod u2 0x21\npod u2 0x22 flags 5\npod u2 0x23 flags 1\n");
  EXPECT_EQ(CJtagPort::CountPods(kCableUsbPod), 2);
  EXPECT_EQ(CJtagPort::CountPods(kCableUsb2Pod), 2);
  // A count must leave no pod library open and must balance its wait cursor, which it must have
  // shown at least once.
  EXPECT_EQ(jtagio_is_open(), 0);
  EXPECT_EQ(m_ui.WaitCursorDepth(), 0);
  EXPECT_NE(std::find(m_ui.Log().begin(), m_ui.Log().end(), "wait on"), m_ui.Log().end());
}

// Counting pods between two scans must not disturb the library that the open port is using: the
// second scan still captures correctly and the chain still measures its full length.
TEST_F(PodUsbPort, ScanAfterAPodCountStillReachesThePod) {
  Board("pod u1 0x4D59A001\npod u2 0x4D59B002\n" + kDemoChain);
  AddDemoChain(CScanObj::kModeSamplePreload);
  CJtagPort& port = OpenPort();
  ASSERT_EQ(Scan(), 1);
  EXPECT_EQ(CJtagPort::CountPods(kCableUsbPod), 1);
  for (CScanObj* pDev : m_apDevices) {
    std::fill(pDev->m_pnCapturedIr.begin(), pDev->m_pnCapturedIr.end(), 0);
    pDev->m_nIntegrityTest = CScanObj::kIntegrityFull;
  }
  ASSERT_EQ(Scan(), 1);
  for (CScanObj* pDev : m_apDevices) EXPECT_EQ(CJtagPort::CheckInstructionCapture(*pDev), 1) << pDev->m_strEntity;
  EXPECT_EQ(port.MeasureChainLength(), CJtagPort::GetTotalDrLength(m_apDevices));
}

TEST_F(PodUsbPort, TakesThePodIdOnlyFromARecordOfItsOwnType) {
  Board("pod u1 0x4D59A001\npod u2 0x4D59B002\n");
  // Nothing loaded yet: the id given is kept.
  CJtagPort& port = OpenPort(kCableUsbPod);
  EXPECT_EQ(port.m_nPodId, 0x1234u);
  // The USB library is loaded now and answers for its first pod.
  std::unique_ptr<CJtagPort> pSecond;
  // A second port of the same type now takes its id, 0x4D59A001, from the first u1 record instead
  // of keeping the 0x99 it was given.
  ASSERT_EQ(CJtagPort::CreatePort(pSecond, kCableUsbPod, 0x99, 1, 1, kDataDir, 2, 0, 0), 1);
  EXPECT_EQ(pSecond->m_nPodId, 0x4D59A001u);
  // Its record is no USB 2.0 pod's.
  std::unique_ptr<CJtagPort> pThird;
  ASSERT_EQ(CJtagPort::CreatePort(pThird, kCableUsb2Pod, 0x98, 1, 1, kDataDir, 2, 0, 0), 1);
  // The USB 2.0 port keeps the 0x98 it was given.
  EXPECT_EQ(pThird->m_nPodId, 0x98u);
  pThird->ClosePort();
}

// The canvas icon and Port Setup name one speed index alike: the USB pod's
// first rate is 6 MHz, the USB 2.0 pod's 24 MHz.
TEST_F(PodUsbPort, EachPodNamesTheRatesOfItsOwnType) {
  Board("pod u1 0x4D59A001\npod u2 0x4D59B002\n");
  struct Case {
    int nCableType;
    const char* aszRates[8];
  };
  const Case aCases[] = {
      {kCableUsbPod,
       {"6 MHz TCK", "3 MHz TCK", "2 MHz TCK", "1.5 MHz TCK", "1.2 MHz TCK", "990 KHz TCK", "850 KHz TCK", "1 KHz TCK"}},
      {kCableUsb2Pod,
       {"24 MHz TCK", "12 MHz TCK", "8 MHz TCK", "6 MHz TCK", "4.75 MHZ TCK", "4 MHz TCK", "3.5 MHz TCK", "7 KHz TCK"}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nCableType);
    // The fastest and the slowest rate as the icon shows them; opening a pod is
    // slow, so the names between are asked of one open port.
    for (int nOpenTck : {1, 8}) {
      CJtagPort& port = OpenPort(c.nCableType, nOpenTck);
      // The rate index is 1-based, so the icon for index 8 shows the eighth entry.
      EXPECT_EQ(port.m_strIconText, c.aszRates[nOpenTck - 1]);
      for (int nTck = 1; nTck <= 8; ++nTck) {
        std::string strName;
        port.GetTckRateName(strName, nTck);
        EXPECT_EQ(strName, c.aszRates[nTck - 1]);
        // The Port Setup dialog names each index as the port does.
        EXPECT_EQ(CDlgPortSetup::TckRateText(c.nCableType, nTck), strName);
      }
      std::string strName;
      // Eight rates exist, so index 9 has no name.
      port.GetTckRateName(strName, 9);
      EXPECT_EQ(strName, "unknown");
      m_pPort->ClosePort();
      // Destroyed so the next OpenPort builds a new port.
      m_pPort.reset();
    }
  }
}

TEST_F(PodUsbPort, PodOperationsAnswerAsTheCableDoes) {
  Board("pod u2 0x4D59B002\n");
  // Indices 0 and 9 lie outside the 1 to 8 range and are both named "unknown".
  const char* const aszRates[] = {"unknown",      "24 MHz TCK", "12 MHz TCK",  "8 MHz TCK", "6 MHz TCK",
                                  "4.75 MHZ TCK", "4 MHz TCK",  "3.5 MHz TCK", "7 KHz TCK", "unknown"};
  CJtagPort& port = OpenPort(kCableUsb2Pod, 3);
  for (int i = 0; i <= 9; ++i) {
    std::string strName;
    port.GetTckRateName(strName, i);
    EXPECT_EQ(strName, aszRates[i]);
  }
  EXPECT_EQ(port.m_strIconText, "8 MHz TCK");
  EXPECT_EQ(port.GetTckRateIndex(), 3);
  EXPECT_EQ(port.GetTckRateCount(), 8);
  EXPECT_EQ(port.IsTargetPowered(), 1);
  // 32 is the same value as the 0x20 type code checked below.
  EXPECT_EQ(port.GetPodType(), 32);
  EXPECT_EQ(port.m_bPodById, 1);
  std::string strInfo;
  port.GetPodInfo(strInfo);
  EXPECT_EQ(strInfo, "This is a test string");
  EXPECT_EQ(static_cast<CPodUsbPort&>(port).GetPodTypeCode(), 0x20);

  port.m_nTckIndex = 8;
  // A valid index is passed on to the library as its speed; index 9 is refused.
  EXPECT_TRUE(port.ApplyTckRate());
  EXPECT_EQ(jtagio_get_speed(), 8);
  port.m_nTckIndex = 9;
  EXPECT_FALSE(port.ApplyTckRate());

  port.GoToTapState(kTapSelectDrScan);
  EXPECT_EQ(port.m_nTapState, kTapSelectDrScan);
  // After opening, the port records kTapPauseIr as the state it leaves for Select-DR-Scan.
  EXPECT_EQ(port.m_nPrevTapState, kTapPauseIr);
  // The expected pod state for each of the 16 TAP state numbers.
  const int anPodState[16] = {0, 1, 6, 6, 4, 6, 2, 6, 6, 6, 6, 5, 6, 3, 6, 6};
  for (int s = 0; s < 16; ++s) EXPECT_EQ(CPodUsbPort::PodStateOfTapState(s), anPodState[s]) << s;

  // 10 instruction bits and 300 data bits: (310 + 128) / 4 bytes per buffer.
  CScanObj dev;
  dev.m_nIrLength = 10;
  dev.m_nBoundaryLength = 300;
  dev.m_nMode = CScanObj::kModeExtest;
  CScanObj* apOne[] = {&dev};
  ASSERT_EQ(port.AllocScanBuffers(apOne), 1);
  // 10 + 300 = 310 bits, plus 128 gives 438, and 438 / 4 in integer division is 109 bytes for each
  // buffer.
  EXPECT_EQ(port.m_pScanBuf.size(), 109u);
  EXPECT_EQ(port.m_pReadBuf.size(), 109u);
  port.FreeScanBuffers();
  EXPECT_TRUE(port.m_pScanBuf.empty());
  // A transaction nobody's chain could hold is refused, and the port fails.
  dev.m_nBoundaryLength = 1 << 29;
  EXPECT_EQ(port.Scan(apOne, 1), 0);
  EXPECT_EQ(port.m_bFailed, 1);
}

// Zoom 3 shares zoom 4's file, so zoom 3 expects LPTz4.port and a width of 64 * 4 = 256.
TEST_F(PodUsbPort, LocationFileFollowsTheZoom) {
  Board("pod u1 1\n");
  for (int nZoom : {1, 2, 3, 4}) {
    SCOPED_TRACE(nZoom);
    CJtagPort& port = OpenPort(kCableUsbPod, 1, nZoom);
    std::string strPath;
    port.GetPortLocationFile(strPath);
    const int nFileZoom = nZoom == 3 ? 4 : nZoom;
    EXPECT_EQ(strPath, kDataDir + "PinFiles/LPTz" + std::to_string(nFileZoom) + ".port");
    EXPECT_EQ(port.m_nWidth, 64 * nFileZoom);
    port.ClosePort();
  }
}

}  // namespace pod_usb_port_test
}  // namespace tavrin
