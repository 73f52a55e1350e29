/*
 * Empties all eight binding slots and sets each count to 0 and each bound flag to 0, the same
 * state Unbind leaves once a slot's last entry is gone.
 */
#include "device/ScanPin.h"

namespace tavrin {

void CScanPin::ClearBindings() {
  m_aLeds.clear();
  m_a7Segs.clear();
  m_aHex7Segs.clear();
  m_aToggles.clear();
  m_aThumbWheels.clear();
  m_aBarGraphs.clear();
  m_aDipSwitches.clear();
  m_aMultiSwitches.clear();
  m_nLeds = m_n7Segs = m_nHex7Segs = m_nToggles = 0;
  m_nThumbWheels = m_nBarGraphs = m_nDipSwitches = m_nMultiSwitches = 0;
  m_bLedsBound = m_b7SegsBound = m_bHex7SegsBound = m_bTogglesBound = 0;
  m_bThumbWheelsBound = m_bBarGraphsBound = m_bDipSwitchesBound = m_bMultiSwitchesBound = 0;
}

}  // namespace tavrin
