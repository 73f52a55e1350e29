#pragma once
// The loop to add around a range of steps: its first and last step and how
// often it runs. The opener gives a copy of the script's lines; OK ends the
// dialog only for a range of whole steps that splits no existing loop.
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgAddSvfLoop : public CDialog {
 public:
  enum { IDD = 270 };
  enum ControlId {
    IDC_START_STEP = 1815,
    IDC_ITERATIONS = 1816,
    IDC_THROUGH_STEP = 1817,
    IDC_MODE_ITERATIONS = 1821,
    IDC_MODE_UNTIL_ESC = 1822,
  };
  // Longest text read from each of the three edits.
  static constexpr int kMaxFieldChars = 5;

  CDlgAddSvfLoop();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnModeIterations();
  void OnModeUntilEsc();

  // The index of the first numbered step marker at or after nFrom that carries
  // nStep, -1 when there is none.
  static int FindStepLine(const std::vector<std::string>& astrLines, int nLines, int nStep, int nFrom);

  int m_nStartStep = 0;
  int m_nThroughStep = 0;
  std::string m_strIterations;
  std::vector<std::string> m_astrScript;
  int m_nScriptLines = 0;
  int m_bIterationsMode = 1;
  int m_bUntilEsc = 0;
  int m_nIterations = 0;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  int LineCount() const;
  void ShowMode();
  std::string FieldText(int nId) const;
};

}  // namespace tavrin
