#pragma once
// The pin option dialogs a right click on a pin with boundary cells opens: one
// design in three families (BYPASS, SAMPLE/PRELOAD, EXTEST/INTEST), each in a
// plain and an "Inv" variant for pins whose control cell disables the output
// at 1. The variants differ in their control ids, diagram and features; the
// behaviour is this class's. The opener fills the members, points the dialog at
// the pin, the device's redraw flag and drive cells (which Apply and OK write
// at once), and takes back the rest when the dialog ends with OK.
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/DrawSurface.h"

namespace tavrin {

class CScanPin;

class CDlgPinOptions : public CDialog {
 public:
  enum class Family { Bypass, SamplePreload, Extest };

  // What one variant is made of. An id of 0 marks a control it lacks.
  struct Variant {
    int nTemplate;
    Family eFamily;
    int bInv;
    int anViewIds[3];      // view boxes: input, output, control
    int anSpinIds[3];      // drive spin boxes, EXTEST only
    int anSpinEditIds[3];  // their buddy edits
    int nMarkId;           // Mark Pin check box
    int nIndicatorId;      // the mark indicator
    int nPinLabelId;
    int nApplyId;
    int nAddLedId;
    int nPropertiesId;
    int nModeEditId;  // 0: the mode is a fixed text
    unsigned nHelpContext;
  };

  enum : int { IDC_DIAGRAM = 1001, IDC_MODE_TEXT = 1002, IDC_NOTE = 1003 };
  static constexpr int kDiagramWidth = 400;
  static constexpr int kDiagramHeight = 226;

  const Variant& GetVariant() const { return m_variant; }
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void OnInputView() { SelectView(0); }
  void OnOutputView() { SelectView(1); }
  void OnControlView() { SelectView(2); }
  void OnMarkPin();
  void OnProperties();
  void OnAddLed();
  void OnApply();
  void OnInputSpin() { ShowSpin(0); }
  void OnOutputSpin() { ShowSpin(1); }
  void OnControlSpin() { ShowSpin(2); }

  // The generic pin of a device in nMode (0 BYPASS ... 4 IDCODE), the mode's
  // path drawn in red; bInv draws a control cell that disables at 1.
  static void DrawDiagram(CDrawSurface& surface, int nMode, bool bInv);

 protected:
  explicit CDlgPinOptions(const Variant& variant);
  const MessageMap& GetMessageMap() const override;
  void OnHelp() override;

 private:
  static MessageMap BuildMessageMap(const Variant& v);
  // The pin's cell of view box i (0 input, 1 output, 2 control), -1 for none.
  int Cell(int i) const;
  // The drive cell of box i, or nullptr when the pin or the buffer lacks it.
  int* DriveCell(int i) const;
  void SelectView(int i);
  void ShowSpin(int i);
  // The spin boxes' positions into the drive cells of the cells that exist.
  void WriteDriveCells();
  bool HasViewChoice() const { return m_variant.eFamily != Family::Bypass; }

  const Variant& m_variant;
  CDrawSurface m_diagram;
  CDrawSurface m_markPicture;

 public:
  std::string m_strPinLabel;
  std::string m_strPinNumber;
  std::string m_strPinName;
  std::string m_strNetName;
  std::string m_strDutName;  // the name the user gave the device
  int m_nLedColor = 2;
  std::string m_strLedName;
  std::string m_strLedLabel;
  int m_bLedInvert = 0;
  int m_nLedLatching = 0;
  int m_nLedCellKind = -1;
  int m_bPropertiesChanged = 0;
  int m_bLedRequested = 0;
  int m_bApplied = 0;  // Apply wrote to the pin, whatever ends the dialog
  int m_nMode = 2;
  int m_nViewKind = 0;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_nSelectedView = 0;
  int m_bMarked = 0;
  int m_bUnmarkPending = 0;
  std::vector<int>* m_pDriveCells = nullptr;
  int m_nInputHigh = 2;
  int m_nInputLow = 9;
  int m_nOutputHigh = 2;
  int m_nOutputLow = 9;
  int m_nTristateHigh = 6;
  int m_nTristateLow = 7;
  int m_nLedCounter = 0;
  // What Apply writes through.
  CScanPin* m_pPin = nullptr;
  int* m_pbRedrawPins = nullptr;
};

class CDlgPinOptBypass : public CDlgPinOptions {
 public:
  enum : int { IDD = 179 };
  explicit CDlgPinOptBypass(CDialog* parent = nullptr);
};

class CDlgPinOptBypassInv : public CDlgPinOptions {
 public:
  enum : int { IDD = 218 };
  explicit CDlgPinOptBypassInv(CDialog* parent = nullptr);
};

class CDlgPinOptSamplePreload : public CDlgPinOptions {
 public:
  enum : int { IDD = 178 };
  explicit CDlgPinOptSamplePreload(CDialog* parent = nullptr);
};

class CDlgPinOptSamplePreloadInv : public CDlgPinOptions {
 public:
  enum : int { IDD = 219 };
  explicit CDlgPinOptSamplePreloadInv(CDialog* parent = nullptr);
};

class CDlgPinOptExtest : public CDlgPinOptions {
 public:
  enum : int { IDD = 180 };
  explicit CDlgPinOptExtest(CDialog* parent = nullptr);
};

class CDlgPinOptExtestInv : public CDlgPinOptions {
 public:
  enum : int { IDD = 220 };
  explicit CDlgPinOptExtestInv(CDialog* parent = nullptr);
};

}  // namespace tavrin
