/*
 * Restores a default-built definition, then copies in the given manufacturer when one is given.
 */
#include "flash/devicebuilder/ScanFlashDeviceDef.h"

namespace tavrin {

void CScanFlashDeviceDef::Reset(const CFlashMfrEntry* pFirstMfr) {
  *this = CScanFlashDeviceDef();
  if (pFirstMfr) m_mfr = *pFirstMfr;
}

}  // namespace tavrin
