#pragma once
// A Flash Device Builder sheet opened over a definition of the test's own, with a
// small manufacturer table and a temporary work folder, driven as a user drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "flash/devicebuilder/DlgFlashDeviceBuilder.h"
#include "flash/devicebuilder/FlashDeviceFile.h"
#include "support/ScriptedUi.h"

namespace tavrin::test {

inline const std::vector<CFlashMfrEntry>& BuilderMfrTable() {
  static const std::vector<CFlashMfrEntry> table = {{0x01, "AMD"}, {0x04, "Fujitsu"}, {0xBF, "SST"}, {0x89, "Intel"}};
  return table;
}

class CBuilderSheet {
 public:
  using P1 = CDlgFlashDBDevGeometryP1;
  using P2 = CDlgFlashDBDevIntrfaceTimingP2;
  using P3 = CDlgFlashDBDevIntrfaceVoltP3;

  explicit CBuilderSheet(const std::vector<CFlashMfrEntry>& table = BuilderMfrTable()) {
    m_sheet.AttachPages(&m_def, table, static_cast<int>(table.size()), m_dir.Path());
    m_sheet.Begin();
  }
  ~CBuilderSheet() { m_ui.VerifyAllShown(); }

  P1& Geometry() { return m_sheet.m_pageGeometry; }
  P2& Timing() { return m_sheet.m_pageTiming; }
  P3& Voltages() { return m_sheet.m_pageVoltages; }

  // The region list's rows as "region blocks size".
  std::vector<std::string> Rows() {
    CListCtrl list = Geometry().GetListCtrl(P1::IDC_REGION_LIST);
    std::vector<std::string> rows;
    for (int n = 0; n < list.GetItemCount(); ++n)
      rows.push_back(list.GetItemText(n, 0) + " " + list.GetItemText(n, 1) + " " + list.GetItemText(n, 2));
    return rows;
  }
  // The definition's regions the same way, to show the list and the rows agree.
  std::vector<std::string> Regions() const {
    std::vector<std::string> rows;
    for (const CScanFlashEraseBlockInfo& r : m_def.m_listEraseBlockRegions)
      rows.push_back(r.m_strRegion + " " + r.m_strNumBlocks + " " + r.m_strBlockSize);
    return rows;
  }

  // Sets the region count, then adds one row per (blocks, size), regions 0, 1, ...
  void AddRegions(const std::vector<std::pair<std::string, std::string>>& rows, int nCount = -1) {
    P1& p = Geometry();
    p.UserSelect(P1::IDC_REGION_COUNT, nCount >= 0 ? nCount : static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      p.UserSelect(P1::IDC_REGION, static_cast<int>(i));
      p.UserEditText(P1::IDC_NUM_BLOCKS, rows[i].first);
      p.UserEditText(P1::IDC_BLOCK_SIZE, rows[i].second);
      p.UserClick(P1::IDC_ADD_REGION);
    }
  }

  // The whole definition as the file writes it, without the dated first line.
  std::string FileBody() {
    const std::string text = CFlashDeviceFile(m_def).FileText();
    return text.substr(text.find('\n') + 1);
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  CScanFlashDeviceDef m_def;
  CDlgFlashDeviceBuilder m_sheet;
};

}  // namespace tavrin::test
