#pragma once
// One row of the flat pin list that Bulk Modify edits: a non-static pin of
// some device with its names, colours and mark. The dialog owns the rows; the
// rows copy what they show and point at nothing.

#include <span>
#include <string>
#include <vector>

namespace tavrin {

class CScanObj;
class CScanPin;

class CScanNetNames {
public:
  CScanNetNames() = default;
  CScanNetNames(const CScanObj& device, const CScanPin& pin);

  // Appends one row per pin of the device that is not static, in pin order.
  static void AppendRows(const CScanObj& device, std::vector<CScanNetNames>& aRows);
  // The rows of every device in the order given (chain order); null entries
  // are passed over.
  static std::vector<CScanNetNames> BuildRows(std::span<const CScanObj* const> apDevices);

  std::string m_strDutName;     // the device's fixed key
  std::string m_strDeviceName;  // the device's user name
  std::string m_strPinNumber;
  std::string m_strPinName;
  std::string m_strNetName;
  // A new row shows Red (2) for high and Black (9) for low.
  int m_nInputHighColor = 2;
  int m_nInputLowColor = 9;
  int m_nOutputHighColor = 2;
  int m_nOutputLowColor = 9;
  int m_nTristateHighColor = 2;
  int m_nTristateLowColor = 9;
  int m_bMarked = 0;
};

}  // namespace tavrin
