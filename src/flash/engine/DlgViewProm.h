#pragma once
// "View Prom": one 256-byte page of a PROM as a hexadecimal dump, grouped as 8-,
// 16- or 32-bit words. The dialog only shows the page; it ends to ask its opener
// for another page (m_bReread) or for a region to be saved (m_bSaveRequested),
// and the opener runs it again. The same object serves every page, so the
// chosen grouping stays while the user moves through the PROM.
#include <cstdint>
#include <string>

#include "platform/Dialog.h"
#include "platform/Font.h"

namespace tavrin {

class CDlgViewProm : public CDialog {
 public:
  enum { IDD = 7136 };
  enum ControlId : int {
    IDC_PREV_LINE = 2041,
    IDC_NEXT_LINE = 2042,
    IDC_PREV_PAGE = 2043,
    IDC_NEXT_PAGE = 2044,
    IDC_ADDRESS = 2045,
    IDC_UPDATE_SCREEN = 2046,
    IDC_DUMP_LIST = 2047,
    IDC_SAVE_PROM = 2048,
    IDC_DEVICE_SIZE = 2397,
    IDC_DEVICE_SIZE_LABEL = 2398,
    IDC_8_BITS = 2408,
    IDC_16_BITS = 2409,
    IDC_32_BITS = 2410,
    IDC_DISPLAY_AS = 2411,
  };
  static constexpr int kPageBytes = 256;
  static constexpr int kRowBytes = 16;
  static constexpr const char* kMsgBadAddress = "All Addresses must be a\nHex number from 0x0 to 0xFFFFFFFF";

  CDlgViewProm();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;

  void OnUpdateScreen();
  void OnPrevLine();
  void OnNextLine();
  void OnPrevPage();
  void OnNextPage();
  void OnSaveProm();
  void On8Bits() { SetDisplayWidth(8); }
  void On16Bits() { SetDisplayWidth(16); }
  void On32Bits() { SetDisplayWidth(32); }

  void Show8BitView() { BuildList(8); }
  void Show16BitView() { BuildList(16); }
  void Show32BitView() { BuildList(32); }

  // The address on a bus word's boundary: bit 0 cleared on a 16-bit bus, bits 0
  // and 1 on a 32-bit bus.
  std::uint32_t AlignToDisplayWidth(std::uint32_t nAddress) const;
  // Up to 8 hexadecimal digits, an empty text included; otherwise says so.
  int CheckHexAddress(const std::string& strText);
  static std::uint32_t ParseHexAddress(const std::string& strText);

  int m_nBusWidth = 8;
  std::uint32_t m_nPageStart = 0;
  int m_bReread = 0;
  int m_nDisplayWidth = 8;
  int m_bSaveRequested = 0;
  std::string m_strSaveFile;
  int m_bSaveSrecord = 0;
  std::uint32_t m_nSaveStart = 0;
  std::uint32_t m_nSaveEnd = 0;
  // The opener's 256 page bytes, one byte value in each.
  const int* m_pPageBytes = nullptr;
  int m_bSpiMode = 0;
  std::uint32_t m_nDeviceSize = 0;

  LOGFONT m_fontList;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void BuildList(int nWidth);
  void SetDisplayWidth(int nWidth);
  void CheckWidthRadio();
  void Reread(std::uint32_t nPageStart);
  int PageByte(int nIndex) const;
};

}  // namespace tavrin
