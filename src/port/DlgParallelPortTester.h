#pragma once
// Parallel Port Tester: the 25-pin connector of a PC parallel port, its input
// pins polled from the status register and its output pins set by clicks that
// rewrite the data or control register. The registers are reached only through
// the I/O access the opener hands in; without one (this system's platforms give
// a user program none) the dialog shows the pins and touches no register.
#include <array>
#include <cstdint>

#include "platform/Dialog.h"
#include "platform/DrawSurface.h"

namespace tavrin {

// Reads and writes of the PC's 16-bit I/O address space.
class IIoPortAccess {
 public:
  virtual ~IIoPortAccess() = default;
  virtual std::uint8_t Inp(std::uint16_t nAddress) = 0;
  virtual void Outp(std::uint16_t nAddress, std::uint8_t nValue) = 0;
};

class CDlgParallelPortTester : public CDialog {
 public:
  enum : int {
    IDD = 156,
    IDC_PIN1 = 1327,
    IDC_PIN2 = 1329,
    IDC_PIN3 = 1330,
    IDC_PIN4 = 1331,
    IDC_PIN5 = 1332,
    IDC_PIN6 = 1343,
    IDC_PIN7 = 1333,
    IDC_PIN8 = 1326,
    IDC_PIN9 = 1334,
    IDC_PIN10 = 1391,
    IDC_PIN11 = 1392,
    IDC_PIN12 = 1393,
    IDC_PIN13 = 1394,
    IDC_PIN14 = 1357,
    IDC_PIN15 = 1395,
    IDC_PIN16 = 1359,
    IDC_PIN17 = 1360,
    IDC_PIN18 = 1390,
    IDC_PIN19 = 1389,
    IDC_PIN20 = 1388,
    IDC_PIN21 = 1387,
    IDC_PIN22 = 1386,
    IDC_PIN23 = 1385,
    IDC_PIN24 = 1341,
    IDC_PIN25 = 1339,
    IDC_VALUE1 = 1336,
    IDC_VALUE2 = 1369,  // pins 2 to 17 follow in order: 1369 to 1384
  };
  static constexpr unsigned kTimerId = 1;
  static constexpr unsigned kPollMs = 100;
  static constexpr int kPinCount = 25;

  explicit CDlgParallelPortTester(CDialog* parent = nullptr);

  // The control and the value edit of a pin (1 to 25); the edit is 0 for a ground pin.
  static int PinControlId(int nPin);
  static int PinValueId(int nPin);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(unsigned nIDEvent) override;
  // A click on the output pin (1 to 9, 14, 16 or 17).
  void OnOutputPin(int nPin);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  bool HasRegisters() const;
  void ShowPinValue(int nPin);
  void WriteDataRegister();
  void WriteControlRegister();

 public:
  std::array<int, kPinCount + 1> m_anPin{};  // index = pin number; 0 unused
  std::array<int, kPinCount + 1> m_anPrevPin{};
  std::array<int, 8> m_anDataBit{};
  std::array<int, 4> m_anControlBit{};
  int m_nBaseAddress = 0;
  // Not owned; null when the platform gives no I/O access.
  IIoPortAccess* m_pIo = nullptr;

 private:
  CDrawSurface m_bmpInput;
  CDrawSurface m_bmpGround;
};

}  // namespace tavrin
