#pragma once
// What the demo generators share: the simulated pod's variables checked, the
// pod opened by its id, the one controller of a flash demo, the scan file
// written, the setup files' fixed date, and the run inside a copy of data/.
// Each reports on stderr, prefixed with the tool's name, and gives false when
// it failed.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "device/ScanObj.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "platform/DateLine.h"
#include "port/DlgPortSetup.h"
#include "port/JtagPort.h"

namespace demo {

// The simulated pod is reached only through both variables: without them the
// pod libraries or the demo's board would not be found.
inline bool HasPodEnvironment(const char* pszTool) {
  static const char* const kVariables[][2] = {
      {"BROLVANE_PATH", "the folder of the pod libraries"},
      {"BROLVANE_BOARD", "the demo's board file"},
  };
  bool bSet = true;
  for (const auto& variable : kVariables) {
    const char* pszValue = std::getenv(variable[0]);
    if (pszValue && *pszValue) continue;
    std::fprintf(stderr, "%s: %s is not set; it names %s\n", pszTool, variable[0], variable[1]);
    bSet = false;
  }
  return bSet;
}

// The board's first pod, found by its id as Open finds it. The file names the
// pod, so that a user without it is told which one is missing. Open falls back
// to whichever pod answers, which would be another board's.
inline bool OpenDemoPod(tavrin::CZelvorDoc& doc, unsigned nPodId, const char* pszTool) {
  doc.m_nPortType = 48;
  doc.m_nPodId = static_cast<int>(nPodId);
  doc.m_bPodById = 1;
  doc.m_strPodName = tavrin::CDlgPortSetup::PodDisplayName(static_cast<int>(nPodId));
  doc.m_bAutoSelectPod = 1;
  doc.OnAddPort();
  if (doc.m_bPortChosen && doc.m_pPort && doc.m_pPort->m_nPodId == nPodId) return true;
  if (doc.m_pPort) {
    doc.m_pPort->ClosePort();
    doc.m_pPort.reset();
  }
  std::fprintf(stderr, "%s: the pod 0x%X did not open\n", pszTool, nPodId);
  return false;
}

// A flash demo's chain: the one controller, named and pointing at its BSDL in
// bsdl/. bAsked is whether the user interface was asked anything meanwhile.
inline bool AddDemoController(tavrin::CZelvorDoc& doc, const bool& bAsked, const char* pszBsdl,
                              const char* pszPackage, const char* pszName, const char* pszTool,
                              const char* pszWhat) {
  doc.m_strBsdlFilePath = pszBsdl;
  doc.m_strScanPackage = pszPackage;
  doc.m_strScanDeviceText.clear();
  doc.m_nScanDeviceValue = 0;
  int bError = 0;
  doc.AddDeviceFromScanFile(&bError);
  if (bError || doc.m_listDevices.size() != 1 || bAsked) {
    std::fprintf(stderr, "%s: %s could not be added\n", pszTool, pszWhat);
    return false;
  }
  tavrin::CScanObj& device = *doc.m_listDevices.front();
  device.m_strDeviceName = pszName;
  device.m_strBsdlPath = std::string("bsdl/") + pszBsdl;
  return true;
}

inline bool WriteDemoScan(tavrin::CZelvorDoc& doc, const std::filesystem::path& output, const char* pszTool) {
  std::ofstream out(output, std::ios::binary);
  out << tavrin::WriteScanFileText(doc);
  if (out) return true;
  std::fprintf(stderr, "%s: cannot write %s\n", pszTool, output.c_str());
  return false;
}

// The setup files are dated at a fixed time so that a rerun gives the same bytes.
inline void FixDemoDate() {
  std::tm when{};
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 14;
  when.tm_wday = 1;
  when.tm_hour = 12;
  tavrin::FixDateLineClock(&when);
}

// Makes the copy of data/ the working folder; the output paths are taken
// absolute before.
inline bool EnterDataCopy(const char* pszFolder, const char* pszTool) {
  std::error_code ec;
  std::filesystem::current_path(pszFolder, ec);
  if (!ec) return true;
  std::fprintf(stderr, "%s: cannot work in %s\n", pszTool, pszFolder);
  return false;
}

}  // namespace demo
