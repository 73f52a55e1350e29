#pragma once
// One IEEE 1149.1 device of the simulated chain: its instruction register with
// the capture pattern, the instructions it decodes, its IDCODE, and its
// boundary register with the update latches that drive its pins in EXTEST and
// INTEST. The board owns the devices and joins their pins to nets.
#include <cstdint>
#include <string>
#include <vector>

#include "BitOps.h"

namespace tavrin::podsim {

class CSimBoard;

class CSimDevice {
 public:
  enum Instruction { kBypass, kIdcode, kSample, kExtest, kIntest };
  // What a boundary cell captures. A pin alone on its net (kCellLonePin)
  // captures its own drive or the float level, worked out without the board.
  enum CellKind : std::uint8_t { kCellConst, kCellPin, kCellNet, kCellLonePin };
  struct Cell {
    CellKind eKind = kCellConst;
    int nArg = 0;  // the constant, the pin index, or (once joined) the net
    // A lone pin's fields that its capture reads, kept beside the cell.
    int nOutputCell = -1;
    int nControlCell = -1;
    std::int8_t nDisval = 0;
    std::int8_t nWeakWhenOff = -1;
  };
  struct Pin {
    std::string strName;    // port name, upper case, "PA(3)" for a vector element
    std::string strNumber;  // package pin number, upper case
    int nOutputCell = -1;
    int nControlCell = -1;
    int nDisval = 0;
    int nWeakWhenOff = -1;  // level a disabled output still pulls to (PULL/WEAK results), -1 none
    int nNet = -1;
    int nCorePart = -1;     // the board part that drives the pin in functional mode, -1 none
  };

  // Reads the device from its BSDL file with the system's reader. Returns false
  // with the reader's lines in astrErrors.
  bool LoadBsdl(const std::string& strPath, const std::string& strPackage, std::vector<std::string>& astrErrors);

  // Test-Logic-Reset: IDCODE when the device has one, else BYPASS; control
  // latches take their disable value, so EXTEST without PRELOAD floats pins.
  void Reset();
  int DataLength() const;
  void CaptureIr(std::uint64_t* pChain, std::size_t nOffset) const;
  void UpdateIr(const std::uint64_t* pChain, std::size_t nOffset);
  void CaptureDr(std::uint64_t* pChain, std::size_t nOffset, CSimBoard& board) const;
  void UpdateDr(const std::uint64_t* pChain, std::size_t nOffset);

  // True when the boundary register, not the core, drives the pins.
  bool DrivesFromBoundary() const { return m_eInstruction == kExtest || m_eInstruction == kIntest; }
  // The pin's contribution to its net: -1 none, else level | (strong ? 2 : 0).
  int PinDrive(const Pin& pin) const {
    if (!DrivesFromBoundary() || pin.nOutputCell < 0) return -1;
    const bool bEnabled = pin.nControlCell < 0 || UpdateLatch(pin.nControlCell) != pin.nDisval;
    if (bEnabled) return UpdateLatch(pin.nOutputCell) | 2;
    return pin.nWeakWhenOff;
  }
  int FindPin(const std::string& strRef) const;
  // Called once the board has joined the pins to nets and parts.
  void JoinNets();
  // Cells whose net abLone marks (by net) read their pin directly.
  void MarkLonePins(const std::vector<char>& abLone);

  void SetIdcode(std::uint32_t nIdcode) {
    m_nIdcode = nIdcode;
    m_bHasIdcode = true;
  }
  // Capture pattern as BSDL writes it: rightmost character nearest TDO.
  bool SetIrCapture(const std::string& strBits);

  Instruction CurrentInstruction() const { return m_eInstruction; }
  int IrLength() const { return m_nIrLength; }
  int BoundaryLength() const { return m_nBoundaryLength; }
  std::uint32_t Idcode() const { return m_nIdcode; }
  bool HasIdcode() const { return m_bHasIdcode; }
  int UpdateLatch(int nCell) const { return GetBit(m_aUpdate.data(), static_cast<std::size_t>(nCell)); }

  std::string m_strName;
  std::vector<Pin> m_aPins;

 private:
  struct Opcode {
    Instruction eInstruction;
    BitWords bits;
  };

  std::string m_strEntity;
  int m_nIrLength = 0;
  BitWords m_aIrCapture;
  std::vector<Opcode> m_aOpcodes;
  bool m_bHasIdcode = false;
  std::uint32_t m_nIdcode = 0;
  int m_nBoundaryLength = 0;
  std::vector<Cell> m_aCells;
  std::vector<int> m_anControlDisval;  // by cell: disable value of a control cell, -1 other cells
  BitWords m_aUpdate;
  Instruction m_eInstruction = kBypass;
};

}  // namespace tavrin::podsim
