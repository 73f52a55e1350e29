#pragma once
// "Global Pin Colors", a page of the device property sheet: the colours of input,
// output and tristate pins at HIGH and LOW, and the colour of each static pin.
// Each group comes back with the flag of its check box, which says whether Device
// Options is to apply it; the page itself changes nothing on the device.
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDevPinColorsP5 : public CPropertyPage {
 public:
  enum : int {
    IDD = 145,
    IDC_INPUT = 1420,
    IDC_OUTPUT = 1421,
    IDC_STATIC_PINS_CHECK = 1084,
    IDC_TRISTATE = 1422,
    IDC_INPUT_HIGH = 1423,
    IDC_OUTPUT_HIGH = 1424,
    IDC_TRISTATE_HIGH = 1425,
    IDC_INPUT_LOW = 1426,
    IDC_OUTPUT_LOW = 1427,
    IDC_TRISTATE_LOW = 1428,
    IDC_STATIC_COLOR = 1429,
    IDC_STATIC_PINS = 1090,
  };
  // Eight swatches, red to black: rows 0 to 7 show codes 2 to 9.
  static constexpr int kColorRows = 8;

  CDevPinColorsP5();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void OnDestroy() override;
  void OnInput();
  void OnOutput();
  void OnTristate();
  void OnStatic();
  void OnSelchangeStaticPins();
  void OnStaticColorScrolled();

  static int ColorToRow(int nColor);
  static int RowToColor(int nRow);
  void SetupColorLists();
  void ReadColorLists(int nHighList, int nLowList, int& nHigh, int& nLow);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // The colour code in the top row of a picker.
  int ShownColor(int nList);
  void ShowColor(int nList, int nColor);
  void GiveShownColorToSelected();

 public:
  int m_bInput = 0;
  int m_bOutput = 0;
  int m_bStatic = 0;
  int m_bTristate = 0;
  int m_nInputHigh = 0;
  int m_nInputLow = 0;
  int m_nOutputHigh = 0;
  int m_nOutputLow = 0;
  int m_nTristateHigh = 0;
  int m_nTristateLow = 0;
  int m_nStaticColor = 0;
  std::vector<std::string> m_astrStaticPinNames;
  std::vector<int> m_anStaticPinColors;
  std::vector<int> m_anSelectedStatic;
  int m_nSelectedStatic = 0;
  int m_nStaticPins = 0;
  // Set when the user scrolls the static picker, cleared when its colour has gone
  // to the names selected then: only a colour the user chose is given away.
  int m_bStaticColorChosen = 0;
};

}  // namespace tavrin
