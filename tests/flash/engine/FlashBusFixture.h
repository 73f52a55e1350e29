#pragma once
// A flash bus on one hand-made device, scanned through a port that records the
// drive cells of every scan. Pin n has input cell 3n, output cell 3n+1 and
// control cell 3n+2 (1 enables the output). A0-A7 sit on pins 0-7, D0-D15 on
// pins 8-23, CE, OE, WE and ALE on pins 24-27, a bank select on pin 28 and a
// static pin on pin 29; pins 30-39 are spare.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/FlashEngine.h"
#include "support/HandMadeChain.h"
#include "support/NullPort.h"
#include "support/ScriptedUi.h"

namespace tavrin::test {

constexpr int kPinA0 = 0;
constexpr int kPinD0 = 8;
constexpr int kPinCe = 24;
constexpr int kPinOe = 25;
constexpr int kPinWe = 26;
constexpr int kPinAle = 27;
constexpr int kPinBank = 28;
constexpr int kPinStatic = 29;
constexpr int kBusPins = 40;  // the rest are spare

constexpr int InCell(int nPin) { return 3 * nPin; }
constexpr int OutCell(int nPin) { return 3 * nPin + 1; }
constexpr int CtlCell(int nPin) { return 3 * nPin + 2; }

// Records the first device's drive cells at every scan; a capturing scan reads
// back what was driven, with the data pins' input cells showing m_nBusValue.
class CRecordingPort : public CNullPort {
 public:
  struct Scan {
    bool bCapture = false;
    std::vector<int> anCells;
  };
  void ScanData(ScanDeviceList devices) override {
    m_aScans.push_back({m_bReadBack != 0, devices.empty() ? std::vector<int>{} : devices[0]->m_pnDriveCells});
  }
  void ReadBackScan(ScanDeviceList devices) override {
    for (CScanObj* pDevice : devices) {
      pDevice->m_pnCapturedCells = pDevice->m_pnDriveCells;
      for (int i = 0; i < 16; ++i)
        pDevice->m_pnCapturedCells[static_cast<std::size_t>(InCell(kPinD0 + i))] = (m_nBusValue >> i) & 1;
    }
  }
  // Scan number m_nFailAt (from 0) fails, and the port refuses every later one.
  int AllocScanBuffers(ScanDeviceList) override { return m_nAttempts++ == m_nFailAt ? 0 : 1; }

  std::vector<Scan> m_aScans;
  std::uint32_t m_nBusValue = 0;
  int m_nFailAt = -1;
  int m_nAttempts = 0;
};

class FlashBusFixture : public ::testing::Test {
 public:
  void SetUp() override {
    AddHandMadeDevices(m_doc, 1, {}, kBusPins);
    NewPort();
    m_doc.m_flashSetup.SetToolbarDefaults();
    m_doc.m_flashSetup.m_bFlashSetupAccepted = 1;
    m_doc.m_flashSetup.m_strFlashDataFile = "image.s19";
    m_engine.AttachSetupRows();
    g_bFlashAbort = 0;
  }
  void TearDown() override { g_bFlashAbort = 0; }

  // A fresh port with no scans recorded, and no abort pending.
  void NewPort() {
    auto pPort = std::make_unique<CRecordingPort>();
    m_pPort = pPort.get();
    m_doc.m_pPort = std::move(pPort);
    g_bFlashAbort = 0;
  }
  CScanObj& Device() { return *m_doc.m_listDevices.front(); }
  static void FillRow(CScanFlashSetupInfo& row, const CScanObj& device, int nPin) {
    row.m_strDevice = device.m_strDutName;
    row.m_strDut = device.m_strDeviceName;
    row.m_strPin = std::to_string(nPin + 1);
    row.m_pDevice = const_cast<CScanObj*>(&device);
    row.m_nInputCell = InCell(nPin);
    row.m_nOutputCell = OutCell(nPin);
    row.m_nControlCell = CtlCell(nPin);
    row.m_nDisableValue = 0;
  }
  CScanFlashSetupInfo& AddSignal(const std::string& strSignal, int nPin, const std::string& strActive = "") {
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    FillRow(*pRow, Device(), nPin);
    pRow->m_strSignal = strSignal;
    pRow->m_strCell = "OUT";
    pRow->m_nCellKind = 2;
    pRow->m_strActive = strActive;
    m_doc.m_flashSetup.m_listFlashSignals.push_back(std::move(pRow));
    return *m_doc.m_flashSetup.m_listFlashSignals.back();
  }
  // Signals nFirst to nLast of one kind ("A" or "D") on consecutive pins.
  void AddSignals(const std::string& strKind, int nFirst, int nLast, int nFirstPin) {
    for (int n = nFirst; n <= nLast; ++n) AddSignal(strKind + std::to_string(n), nFirstPin + n - nFirst);
  }
  // The full bus: A0-A7, D0-D15, active-low strobes and an active-high ALE.
  void AddBusSignals() {
    AddSignals("A", 0, 7, kPinA0);
    AddSignals("D", 0, 15, kPinD0);
    AddSignal("CE0", kPinCe, "0");
    AddSignal("OE0", kPinOe, "0");
    AddSignal("WE0", kPinWe, "0");
    AddSignal("ALE", kPinAle, "1");
  }
  // What a run does before its first bus cycle, then forgets those scans.
  void PrepareBus() {
    m_engine.BuildFlashPinTables();
    m_engine.ApplyStaticPins();
    m_engine.DeassertEnableGroup(m_engine.m_aFlashWePins, CFlashEngine::kGroupWe);
    m_engine.DeassertEnableGroup(m_engine.m_aFlashOePins, CFlashEngine::kGroupOe);
    m_engine.DeassertEnableGroup(m_engine.m_aFlashCePins, CFlashEngine::kGroupCe);
    m_engine.EnableAddressBusOutputs();
    m_pPort->m_aScans.clear();
  }

  // One scan's bus as "A=aa D=dddd CE=c OE=o WE=w ALE=l"; D=Z while the data
  // outputs are off.
  static std::string Describe(const std::vector<int>& anCells) {
    auto bits = [&](int nPin, int nCount) {
      unsigned v = 0;
      for (int i = 0; i < nCount; ++i)
        v |= static_cast<unsigned>(anCells[static_cast<std::size_t>(OutCell(nPin + i))]) << i;
      return v;
    };
    char szLine[64];
    std::string strData = "Z";
    if (anCells[static_cast<std::size_t>(CtlCell(kPinD0))]) {
      std::snprintf(szLine, sizeof szLine, "%04x", bits(kPinD0, 16));
      strData = szLine;
    }
    auto out = [&](int nPin) { return anCells[static_cast<std::size_t>(OutCell(nPin))]; };
    std::snprintf(szLine, sizeof szLine, "A=%02x D=%s CE=%d OE=%d WE=%d ALE=%d", bits(kPinA0, 8), strData.c_str(),
                  out(kPinCe), out(kPinOe), out(kPinWe), out(kPinAle));
    return szLine;
  }
  std::vector<std::string> ScanStates() const {
    std::vector<std::string> astr;
    for (const auto& scan : m_pPort->m_aScans) astr.push_back(Describe(scan.anCells));
    return astr;
  }
  std::vector<bool> ScanCaptures() const {
    std::vector<bool> ab;
    for (const auto& scan : m_pPort->m_aScans) ab.push_back(scan.bCapture);
    return ab;
  }

  CScriptedUi m_ui;
  CZelvorDoc m_doc{std::string(TEST_DATA_DIR) + "/"};
  CRecordingPort* m_pPort = nullptr;
  CFlashEngine m_engine{m_doc};
};

}  // namespace tavrin::test
