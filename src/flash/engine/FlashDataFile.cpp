/*
 * Loads an S-record or Intel hex text whole into a line reader and checks every record's checksum
 * and byte count. It then counts the data bytes, notes the first data address, and hands the data
 * out in chunks of consecutive addresses. The format is chosen from the first non-blank line.
 * FillPending loads the next data record's hex text into m_strPending with its address, and
 * ReadDataFileBytes or ReadDataFileWords consume it two characters at a time. Intel extended
 * address records set bases that are added to later data addresses, and every rewind sets
 * m_bDataFileRestart so that the next read clears this state first.
 */
#include "flash/engine/FlashDataFile.h"

#include <cctype>
#include <utility>

#include "platform/Text.h"
#include "platform/Ui.h"
#include "platform/UiRequest.h"

namespace tavrin {

namespace {

constexpr const char* kSrecordFormat =
    "ERROR WITH S-RECORD FILE:\n\n"
    "Every line in the S-Record file must have the following format:\n\n"
    "S<type><length><address><data...><checksum>   or\n"
    "S4<length><address><name>,<checksum>";
constexpr const char* kIntelFormat =
    "ERROR WITH INTEL HEX-RECORD FILE:\n\n"
    "Every line in the Hex-Record file must have the following format:\n\n"
    ":<count if char pairs in data field(2)><2 byte addr(4)><type(2)><data...><checksum(2)>";

std::string Trimmed(std::string_view str) {
  std::size_t nBegin = 0, nEnd = str.size();
  while (nBegin < nEnd && IsBlankOrLineEnd(str[nBegin])) ++nBegin;
  while (nEnd > nBegin && IsBlankOrLineEnd(str[nEnd - 1])) --nEnd;
  return std::string(str.substr(nBegin, nEnd - nBegin));
}

std::string Upper(std::string str) {
  for (char& c : str) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return str;
}

bool IsHexText(std::string_view str) {
  for (char c : str)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Any character but a hexadecimal digit counts 0.
std::uint8_t Nibble(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  return 0;
}

std::uint32_t HexValue(std::string_view str) {
  std::uint32_t n = 0;
  // Each character shifts in four bits, so only the last 8 digits of a longer text remain in the
  // 32-bit value.
  for (char c : str) n = (n << 4) | Nibble(c);
  return n;
}

// The low byte of the sum of the byte pairs of str.
std::uint32_t PairSum(std::string_view str) {
  std::uint32_t n = 0;
  for (std::size_t i = 0; i + 1 < str.size(); i += 2) n += CFlashDataFile::HexPairToByte(str.substr(i, 2));
  return n & 0xFF;
}

// Address bytes of an S-record type: S0, S1, S5, S9 two; S2, S6, S8 three; S3, S7 four.
int SrecordAddressBytes(char cType) {
  switch (cType) {
    case '2':
    case '6':
    case '8': return 3;
    case '3':
    case '7': return 4;
    default: return 2;
  }
}

std::string CountError(int nLine, std::string_view strCount, std::string_view strRest) {
  return "Line " + std::to_string(nLine) + ": ERROR in line ' " + std::string(strRest) + std::string(strCount) +
         "', Byte Count did not match Count field\n";
}

}  // namespace

// ---- Opening --------------------------------------------------------------------

int CFlashDataFile::OpenDataFile(const std::string& strPath) {
  std::string strText;
  // A failed read leaves no file open: the previous one is closed and the message is shown through
  // the UI thread.
  if (!ReadWholeFile(strPath, strText, kMaxFileBytes)) {
    m_bDataFileRestart = 1;
    CloseDataFile();
    AskUiThread([&] { return AfxMessageBox("Could not open Data File: " + strPath + ".", MB_ICONINFORMATION); },
                IDOK);
    return 0;
  }
  return OpenDataText(std::move(strText));
}

int CFlashDataFile::OpenDataText(std::string strText) {
  m_bDataFileRestart = 1;
  // The reader keeps the only copy; rewinding goes back over it in place.
  m_reader.OpenText(std::move(strText));
  m_bOpen = true;
  // CheckDataFile and CountDataFileBytes each rewind before and after their pass, so the reader is
  // at the first line when this returns 1.
  RewindDataFile();
  if (!CheckDataFile()) {
    CloseDataFile();
    return 0;
  }
  m_nDataFileByteCount = CountDataFileBytes();
  if (m_nDataFileByteCount == 0) {
    // An empty or cut file would pass as nothing to program, after the erase
    // had already cleared the part.
    const std::string strMessage = m_bDataFileIsSrecord ? kSrecordFormat : kIntelFormat;
    AskUiThread([&] { return AfxMessageBox(strMessage, MB_ICONINFORMATION); }, IDOK);
    CloseDataFile();
    return 0;
  }
  return 1;
}

void CFlashDataFile::CloseDataFile() {
  m_bOpen = false;
  m_bAtEnd = true;
  m_reader.OpenText(std::string());
}

void CFlashDataFile::RewindDataFile() {
  m_reader.Rewind();
  m_bAtEnd = !m_bOpen;
  // The chunks start again from the first record: nothing pending, no address
  // base left from the records read before.
  m_bDataFileRestart = 1;
}

bool CFlashDataFile::ReadLine(std::string& strLine) {
  return m_reader.ReadLine(strLine, kLineBufferChars - 1) != CLineReader::Status::End;
}

bool CFlashDataFile::IsEndRecord(std::string_view strTrimmed) const {
  // S7, S8 and S9 end an S-record file. An Intel line ends the file when its type field,
  // characters 7 and 8, is 01, as in ":00000001FF".
  if (m_bDataFileIsSrecord)
    return strTrimmed.size() >= 2 && strTrimmed[0] == 'S' && strTrimmed[1] >= '7' && strTrimmed[1] <= '9';
  return strTrimmed.size() >= 9 && strTrimmed[0] == ':' && strTrimmed.substr(7, 2) == "01";
}

// ---- The check --------------------------------------------------------------------

int CFlashDataFile::CheckDataFile() {
  RewindDataFile();
  // The file is read as S-record unless the first non-blank line contains a colon, so an empty
  // file stays S-record.
  m_bDataFileIsSrecord = 1;
  std::string strLine;
  // A blank line ahead of the records says nothing about the format.
  while (ReadLine(strLine)) {
    strLine = Trimmed(strLine);
    if (strLine.empty()) continue;
    if (strLine.find(':') != std::string::npos) m_bDataFileIsSrecord = 0;
    break;
  }
  RewindDataFile();

  std::string strChecksums, strCounts;
  bool bFormatError = false;
  // nLine also counts blank lines, so it matches the line's number in the file. The loop stops at
  // the first bad mark or non-hex text, but collects every checksum and count error up to the end
  // record.
  for (int nLine = 1; !bFormatError && ReadLine(strLine); ++nLine) {
    strLine = Upper(Trimmed(strLine));
    if (strLine.empty()) continue;
    const char cMark = m_bDataFileIsSrecord ? 'S' : ':';
    if (strLine[0] != cMark || strLine.size() < 2) {
      bFormatError = true;
      break;
    }
    const std::string_view strBody = std::string_view(strLine).substr(1);
    bool bChecksumOk = true, bCountOk = true;
    std::string_view strCount, strRest;
    if (m_bDataFileIsSrecord) {
      const char cType = strBody[0];
      const std::string_view strRecord = strBody.substr(1);
      // S4 text records may hold any characters, so only the other types must be all hex.
      if (cType != '4' && !IsHexText(strBody)) {
        bFormatError = true;
        break;
      }
      if (strRecord.size() < 2) {
        bChecksumOk = false;
      } else {
        const std::string_view strSum = strRecord.substr(strRecord.size() - 2);
        // The checksum is the ones' complement of the low byte of the sum of the count, address
        // and data pairs. For "S1030000FC" the pairs sum to 3, and ~3 & FFh is FCh.
        bChecksumOk = ((~PairSum(strRecord.substr(0, strRecord.size() - 2))) & 0xFF) == HexPairToByte(strSum);
      }
      // Text records carry a name, not a count the rest must match.
      if (cType != '4') {
        strCount = strRecord.substr(0, 2);
        strRest = strRecord.size() > 2 ? strRecord.substr(2) : std::string_view();
        // The S-record count covers address, data and checksum: 03 fits a 2-byte address with no
        // data. The rest must at least hold its type's address and checksum.
        bCountOk = strRecord.size() >= 2 && CheckRecordByteCount(strCount, strRest) &&
                   strRest.size() >= static_cast<std::size_t>(2 * SrecordAddressBytes(cType) + 2);
      }
    } else {
      if (!IsHexText(strBody)) {
        bFormatError = true;
        break;
      }
      // In an Intel record, every pair including the checksum must sum to 0 modulo 256; for
      // example, ":00000001FF" gives 01 + FF = 100h.
      bChecksumOk = (strBody.size() % 2) == 0 && PairSum(strBody) == 0;
      strCount = strBody.substr(0, 2);
      strRest = strBody.size() > 2 ? strBody.substr(2) : std::string_view();
      // Offset, type and checksum come on top of the data the count gives.
      bCountOk = strBody.size() >= 10 && CheckRecordByteCount(strCount, strBody.substr(8, strBody.size() - 10));
      const std::string_view strType = strBody.size() >= 8 ? strBody.substr(6, 2) : std::string_view();
      if (bCountOk && (strType == "02" || strType == "04")) bCountOk = HexPairToByte(strCount) == 2;
    }
    if (!bChecksumOk) strChecksums += "Line " + std::to_string(nLine) + ": " + strLine + "\n";
    if (!bCountOk) strCounts += CountError(nLine, strCount, strRest);
    // Whatever follows the end record is not part of the data.
    if (bChecksumOk && bCountOk && IsEndRecord(strLine)) break;
  }
  RewindDataFile();
  if (!bFormatError && strChecksums.empty() && strCounts.empty()) return 1;

  std::string strMessage = m_bDataFileIsSrecord ? kSrecordFormat : kIntelFormat;
  if (!strChecksums.empty()) strMessage += "\n\nThe following lines had checksum errors: \n" + strChecksums;
  if (!strCounts.empty()) strMessage += "\n\nThe following lines had byte count errors: \n" + strCounts;
  AskUiThread([&] { return AfxMessageBox(strMessage, MB_ICONINFORMATION); }, IDOK);
  return 0;
}

// ---- Counting ------------------------------------------------------------------------

std::uint32_t CFlashDataFile::CountDataFileBytes() {
  RewindDataFile();
  // nLinear and nSegment are locals, so this pass leaves the chunk-reading bases untouched.
  std::uint32_t nCount = 0, nLinear = 0, nSegment = 0;
  bool bSeenData = false;
  std::string strLine;
  while (ReadLine(strLine)) {
    strLine = Upper(Trimmed(strLine));
    if (IsEndRecord(strLine)) break;
    std::uint32_t nAddress = 0;
    if (m_bDataFileIsSrecord) {
      if (strLine.size() < 2 || strLine[0] != 'S' || strLine[1] < '1' || strLine[1] > '3') continue;
    } else {
      if (strLine.size() < 11 || strLine[0] != ':') continue;
      const std::string strType = strLine.substr(7, 2);
      if (strType == "02" || strType == "04") {
        // Only the bases in force at the first data byte place it.
        if (!bSeenData) ParseExtendedAddressRecord(strType, strLine, nLinear, nSegment);
        continue;
      }
      if (strType != "00") continue;
    }
    const std::string strData = ParseDataRecord(strLine, nAddress);
    // Intel addresses add both bases: after an 04 record holding 0001, the linear base is 10000h,
    // and a record at offset 0010h starts at 10010h.
    if (!m_bDataFileIsSrecord) nAddress += nLinear + nSegment;
    if (!bSeenData) m_nDataFileFirstAddress = nAddress;
    bSeenData = true;
    nCount += static_cast<std::uint32_t>(strData.size() / 2);
  }
  RewindDataFile();
  return nCount;
}

// ---- Records ------------------------------------------------------------------------------

std::uint8_t CFlashDataFile::HexPairToByte(std::string_view strPair) {
  const std::uint8_t nHigh = strPair.size() > 0 ? Nibble(strPair[0]) : 0;
  const std::uint8_t nLow = strPair.size() > 1 ? Nibble(strPair[1]) : 0;
  return static_cast<std::uint8_t>((nHigh << 4) | nLow);
}

int CFlashDataFile::CheckRecordByteCount(std::string_view strCount, std::string_view strRest) {
  return strRest.size() == 2u * HexPairToByte(strCount) ? 1 : 0;
}

void CFlashDataFile::ParseExtendedAddressRecord(std::string_view strType, std::string_view strLine,
                                                std::uint32_t& nLinearBase, std::uint32_t& nSegmentBase) {
  // The base value is the four characters after the type. An 04 record shifts it by 16 bits and an
  // 02 record by 4; for example, 1234h gives a segment base of 12340h.
  const std::uint32_t nValue = strLine.size() > 9 ? HexValue(strLine.substr(9, 4)) : 0;
  if (strType == "04")
    nLinearBase = nValue << 16;
  else
    nSegmentBase = nValue << 4;
}

std::string CFlashDataFile::ParseDataRecord(std::string_view strLine, std::uint32_t& nAddress) const {
  std::size_t nEnd = strLine.size();
  while (nEnd > 0 && IsBlankOrLineEnd(strLine[nEnd - 1])) --nEnd;
  strLine = strLine.substr(0, nEnd);
  nAddress = 0;
  if (m_bDataFileIsSrecord) {
    if (strLine.size() < 4) return std::string();
    const char cType = strLine[1];
    const std::string_view strCount = strLine.substr(2, 2);
    const std::string_view strRest = strLine.substr(4);
    const std::size_t nAddressChars = 2u * static_cast<std::size_t>(SrecordAddressBytes(cType));
    // On a count mismatch, or a record too short for its address and checksum, the data is empty
    // and the address is 0.
    if (!CheckRecordByteCount(strCount, strRest) || strRest.size() < nAddressChars + 2) return std::string();
    nAddress = HexValue(strRest.substr(0, nAddressChars));
    return std::string(strRest.substr(nAddressChars, strRest.size() - nAddressChars - 2));
  }
  if (strLine.size() < 11) return std::string();
  const std::string_view strCount = strLine.substr(1, 2);
  // Intel layout: mark, count at 1-2, offset at 3-6, type at 7-8, then data from 9 up to the two
  // checksum characters.
  const std::string_view strData = strLine.substr(9, strLine.size() - 11);
  if (!CheckRecordByteCount(strCount, strData)) return std::string();
  nAddress = HexValue(strLine.substr(3, 4));
  return std::string(strData);
}

// ---- Reading chunks -------------------------------------------------------------------------

void CFlashDataFile::ResetReaderState() {
  m_strPending.clear();
  m_nPendingPos = 0;
  m_nNextAddress = 0;
  m_nLinearBase = 0;
  m_nSegmentBase = 0;
}

bool CFlashDataFile::TakeDataRecord(const std::string& strRaw, std::string& strData, std::uint32_t& nAddress) {
  const std::string strLine = Upper(Trimmed(strRaw));
  // Reaching the end record marks the end, so no later line is read as data.
  if (IsEndRecord(strLine)) {
    m_bAtEnd = true;
    return false;
  }
  if (m_bDataFileIsSrecord) {
    if (strLine.size() < 2 || strLine[0] != 'S' || strLine[1] < '1' || strLine[1] > '3') return false;
    strData = ParseDataRecord(strLine, nAddress);
    return true;
  }
  if (strLine.size() < 11 || strLine[0] != ':') return false;
  const std::string strType = strLine.substr(7, 2);
  if (strType == "02" || strType == "04") {
    // Unlike the counting pass, every extended record updates the member bases, which then apply
    // to all data records after it.
    ParseExtendedAddressRecord(strType, strLine, m_nLinearBase, m_nSegmentBase);
    return false;
  }
  if (strType != "00") return false;
  strData = ParseDataRecord(strLine, nAddress);
  nAddress += m_nLinearBase + m_nSegmentBase;
  return true;
}

bool CFlashDataFile::FillPending() {
  // A rewind or open only sets the flag; the state itself is cleared here, at the next read.
  if (m_bDataFileRestart) {
    ResetReaderState();
    m_bDataFileRestart = 0;
  }
  std::string strLine, strData;
  // Loops until at least one byte, two characters, is pending; non-data records and records with
  // no data are passed over.
  while (m_nPendingPos + 2 > m_strPending.size()) {
    if (m_bAtEnd) return false;
    if (!ReadLine(strLine)) {
      m_bAtEnd = true;
      return false;
    }
    std::uint32_t nAddress = 0;
    if (!TakeDataRecord(strLine, strData, nAddress)) continue;
    m_strPending = std::move(strData);
    m_nPendingPos = 0;
    // A new record replaces the pending text; m_nNextAddress is the address of the next byte to
    // hand out.
    m_nNextAddress = nAddress;
  }
  return true;
}

void CFlashDataFile::ReadDataFileBytes(int n, std::uint8_t* pBuffer, int& nCount, std::uint32_t& nAddress) {
  nCount = 0;
  std::uint32_t nExpected = 0;
  // Fills up to n bytes, each at the address after the last. A gap ends the chunk, and the byte
  // after the gap stays pending for the next call. nAddress is set only when nCount ends above 0.
  while (nCount < n && FillPending()) {
    if (nCount > 0 && m_nNextAddress != nExpected) break;
    if (nCount == 0) nAddress = m_nNextAddress;
    pBuffer[nCount++] = HexPairToByte(std::string_view(m_strPending).substr(m_nPendingPos, 2));
    m_nPendingPos += 2;
    nExpected = ++m_nNextAddress;
  }
}

int CFlashDataFile::ReadDataFileWords(int nWordBytes, std::uint32_t nBusOffset, int n, std::uint8_t* pBuffer,
                                      std::uint8_t* pPresent, int& nCount, std::uint32_t& nAddress) {
  const std::uint32_t nWord = nWordBytes == 2 || nWordBytes == 4 ? static_cast<std::uint32_t>(nWordBytes) : 1u;
  // The chunk limit is n rounded down to whole words, with at least one word: n = 10 with 4-byte
  // words gives 8, and n = 0 gives 4. pBuffer and pPresent must hold that many bytes.
  std::uint32_t nMax = static_cast<std::uint32_t>(n > 0 ? n : 0) / nWord * nWord;
  if (nMax < nWord) nMax = nWord;
  nCount = 0;
  int nFileBytes = 0;
  std::uint32_t nStart = 0;     // bus address of the chunk's first word
  std::uint32_t nUsed = 0;      // bytes of the words opened so far
  std::uint32_t nLastIndex = 0;  // index of the last byte placed
  // Each new word starts as FFh bytes marked absent, so any byte the file does not give stays 0xFF
  // with pPresent set to 0.
  const auto openWord = [&] {
    for (std::uint32_t i = 0; i < nWord; ++i) {
      pBuffer[nUsed + i] = 0xFF;
      pPresent[nUsed + i] = 0;
    }
    nUsed += nWord;
  };
  while (FillPending()) {
    const std::uint32_t nBus = m_nNextAddress + nBusOffset;
    if (nUsed == 0) {
      // The chunk starts on the word boundary below the first byte's bus address: 1001h with
      // 4-byte words opens a word at 1000h and places the byte at index 1.
      nStart = nBus & ~(nWord - 1);
      openWord();
    }
    const std::uint32_t nIndex = nBus - nStart;
    if (nFileBytes > 0) {
      // Forward only, and at most into the next word: a byte further off, or
      // once the buffer is full, starts the next chunk.
      if (nIndex <= nLastIndex) break;
      if (nIndex >= nUsed) {
        // Continuing the example with n = 8: index 4 opens the second word, since 4 + 4 <= 8.
        // Index 8 would need 12 bytes, so it ends the chunk and its byte stays pending.
        if (nIndex >= nUsed + nWord || nUsed + nWord > nMax) break;
        openWord();
      }
    }
    pBuffer[nIndex] = HexPairToByte(std::string_view(m_strPending).substr(m_nPendingPos, 2));
    pPresent[nIndex] = 1;
    nLastIndex = nIndex;
    ++nFileBytes;
    m_nPendingPos += 2;
    ++m_nNextAddress;
  }
  // nCount is the padded length in whole words, given in bytes; the return value counts only bytes
  // taken from the file.
  nCount = static_cast<int>(nUsed);
  // nAddress is a file address, with the bus offset taken back off.
  if (nUsed > 0) nAddress = nStart - nBusOffset;
  return nFileBytes;
}

}  // namespace tavrin
