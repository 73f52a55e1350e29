#pragma once
// The check of each chain device against its BSDL file that both pages of
// Validate BSDL run: the IDCODE read from the chain, the boundary length
// measured on it and the captured instruction bits, judged into the devices'
// validation fields. The caller owns the devices, the port and the table.
#include <span>
#include <string>

#include "document/JedecMfrEntry.h"

namespace tavrin {

class CJtagPort;
class CScanObj;

// Where the procedure runs: the Summary page stops at a failed first reset,
// the Details page goes on and spares a failed port its last reset.
enum class ValidationPage { Summary, Details };

// Runs the scans and judges every device. Returns 0 when a TAP reset or a scan
// failed; every device is then judged FAIL, whatever the stale data would say.
int ValidateBsdlChain(std::span<CScanObj* const> apDevices, CJtagPort& port,
                      std::span<const CJedecMfrEntry> aMfr, ValidationPage page);

// The read IDCODE text (bit 31 first) split into its fields, with the maker's
// name from the table or the no-match text.
void FillIdcodeRead(CScanObj& device, std::span<const CJedecMfrEntry> aMfr);
// At each of the 32 positions, a pattern character other than 'X' equals the
// read one.
bool IdcodeMatches(const std::string& strPattern, const std::string& strRead);
// Every bit expected as 0 or 1 was captured so.
bool InstructionCaptureMatches(const CScanObj& device);
// The Details page's comparison: over the length of the BSDL text, a character
// other than 'X' must be matched by the device text at the same position.
bool TextRuleMatches(const std::string& strBsdl, const std::string& strDevice);
// The captured instruction bits as '0' and '1', the bit nearest TDI first, so
// that they line up with the INSTRUCTION_CAPTURE text.
std::string CapturedIrText(const CScanObj& device);

}  // namespace tavrin
