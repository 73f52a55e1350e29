#include "flash/engine/PromFileWriter.h"

#include <algorithm>
#include <vector>

#include "platform/SafeFileWriter.h"

namespace tavrin {

namespace {

constexpr std::uint64_t kAddressSpace = std::uint64_t{1} << 32;
// An S5 count holds 16 bits and an S6 count 24; beyond that no count record is
// written rather than a wrong one.
constexpr std::uint64_t kMaxS5Count = 0xFFFF;
constexpr std::uint64_t kMaxS6Count = 0xFFFFFF;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// Sum of the bytes spelt by the hex pairs of the text from nFrom on.
unsigned SumOfPairs(const std::string& strText, std::size_t nFrom) {
  unsigned nSum = 0;
  for (std::size_t i = nFrom; i + 1 < strText.size(); i += 2)
    nSum += static_cast<unsigned>(HexDigit(strText[i]) * 16 + HexDigit(strText[i + 1]));
  return nSum;
}

std::string IntelChecksum(const std::string& strRecord) {
  return CPromFileWriter::FormatHex((0x100u - (SumOfPairs(strRecord, 1) & 0xFF)) & 0xFF, 2);
}

std::string DataHex(const std::vector<std::uint8_t>& anData) {
  std::string str;
  for (std::uint8_t n : anData) str += CPromFileWriter::FormatHex(n, 2);
  return str;
}

// The records reach the disk in large pieces; the old file is replaced only when
// the last of them is written.
class CRecordFile {
 public:
  explicit CRecordFile(const std::string& strPath) : m_file(strPath) { m_file.Begin(); }
  // Written while every step so far succeeded; otherwise why the first failed.
  FileWriteResult Result() const { return m_file.Result(); }
  void Line(const std::string& strLine) {
    m_strPending += strLine;
    m_strPending += "\r\n";
    if (m_strPending.size() >= kFlushBytes) Flush();
  }
  FileWriteResult Keep() {
    Flush();
    return m_file.Commit();
  }

 private:
  static constexpr std::size_t kFlushBytes = 1u << 16;
  void Flush() {
    m_file.Append(m_strPending);
    m_strPending.clear();
  }

  CSafeFileWriter m_file;
  std::string m_strPending;
};

}  // namespace

std::string CPromFileWriter::FormatHex(std::uint32_t nValue, int nDigits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string str;
  do {
    str.insert(str.begin(), kDigits[nValue & 0xF]);
    nValue >>= 4;
  } while (nValue != 0);
  if (nDigits <= 0) return str;
  const std::size_t nWant = static_cast<std::size_t>(nDigits);
  if (str.size() < nWant) return std::string(nWant - str.size(), '0') + str;
  return str.substr(str.size() - nWant);
}

std::string CPromFileWriter::SrecordChecksum(const std::string& strRecord) {
  return FormatHex(~SumOfPairs(strRecord, 2) & 0xFF, 2);
}

int CPromFileWriter::SrecordAddressDigits(std::uint32_t nLastAddress, int nMinDigits) {
  int nDigits = nMinDigits <= 4 ? 4 : nMinDigits <= 6 ? 6 : 8;
  if (nLastAddress > 0xFFFFFF) return 8;
  if (nLastAddress > 0xFFFF) return std::max(nDigits, 6);
  return nDigits;
}

CPromFileWriter::Result CPromFileWriter::Write(const std::string& strPath, std::uint32_t nStart,
                                               std::uint64_t nCount, const Options& options,
                                               const ByteReader& read, const Progress& progress,
                                               FileWriteResult* pWhy) {
  CRecordFile file(strPath);
  auto failed = [&](Result result) {
    if (pWhy) *pWhy = file.Result();
    return result;
  };
  if (file.Result() != FileWriteResult::Written) return failed(kOpenFailed);

  nCount = std::min(nCount, kAddressSpace - nStart);
  const bool bSrecord = options.format == kSrecord;
  const std::size_t nRecordBytes = static_cast<std::size_t>(std::clamp(options.nRecordBytes, 1, 255 - 5));
  const std::uint32_t nLast = nCount ? static_cast<std::uint32_t>(nStart + nCount - 1) : nStart;
  const int nDigits = SrecordAddressDigits(nLast, options.nMinSrecordDigits);
  const int nAddrBytes = nDigits / 2;
  const char* pszDataType = nDigits == 4 ? "S1" : nDigits == 6 ? "S2" : "S3";
  const char* pszEndType = nDigits == 4 ? "S9" : nDigits == 6 ? "S8" : "S7";

  auto setProgress = [&](std::uint64_t nDone) {
    if (!progress) return;
    // A one-byte range is done at its first byte; never a division by zero.
    progress(nCount > 1 ? static_cast<int>(nDone * 255 / (nCount - 1)) : 255);
  };

  std::vector<std::uint8_t> anData;
  std::uint64_t nRecords = 0;
  std::uint32_t nRecordAddress = nStart;
  int nLastUpper = -1;
  for (std::uint64_t i = 0; i < nCount; ++i) {
    const std::uint32_t nAddress = static_cast<std::uint32_t>(nStart + i);
    if (anData.empty()) {
      nRecordAddress = nAddress;
      const int nUpper = static_cast<int>(nAddress >> 16);
      if (!bSrecord && nAddress > 0xFFFF && nUpper != nLastUpper) {
        const std::string strRecord = ":02000004" + FormatHex(static_cast<std::uint32_t>(nUpper), 4);
        file.Line(strRecord + IntelChecksum(strRecord));
        nLastUpper = nUpper;
      }
    }
    std::uint8_t nByte = 0;
    if (!read(nByte)) return kReadFailed;
    anData.push_back(nByte);

    // An Intel HEX record ends at a 64 KiB boundary: its 16-bit address field
    // cannot go on past it.
    const bool bLastByte = i + 1 == nCount;
    const bool bBoundary = !bSrecord && ((nAddress + 1) & 0xFFFF) == 0;
    if (anData.size() < nRecordBytes && !bLastByte && !bBoundary) continue;

    std::string strRecord;
    if (bSrecord) {
      strRecord = pszDataType +
                  FormatHex(static_cast<std::uint32_t>(nAddrBytes + anData.size() + 1), 2) +
                  FormatHex(nRecordAddress, nDigits) + DataHex(anData);
      strRecord += SrecordChecksum(strRecord);
    } else {
      strRecord = ":" + FormatHex(static_cast<std::uint32_t>(anData.size()), 2) +
                  FormatHex(nRecordAddress & 0xFFFF, 4) + "00" + DataHex(anData);
      strRecord += IntelChecksum(strRecord);
    }
    file.Line(strRecord);
    // The file can no longer be completed: reading on would only keep the user
    // waiting for the same message.
    if (file.Result() != FileWriteResult::Written) return failed(kWriteFailed);
    ++nRecords;
    anData.clear();
    setProgress(i);
  }

  if (bSrecord) {
    if (nRecords) {
      std::string strCount;
      if (nRecords <= kMaxS5Count)
        strCount = "S503" + FormatHex(static_cast<std::uint32_t>(nRecords), 4);
      else if (nRecords <= kMaxS6Count)
        strCount = "S604" + FormatHex(static_cast<std::uint32_t>(nRecords), 6);
      if (!strCount.empty()) file.Line(strCount + SrecordChecksum(strCount));
      const std::string strEnd =
          pszEndType + FormatHex(static_cast<std::uint32_t>(nAddrBytes + 1), 2) + FormatHex(nRecordAddress, nDigits);
      file.Line(strEnd + SrecordChecksum(strEnd));
    }
  } else if (nRecords || options.bEofWhenEmpty) {
    file.Line(":00000001FF");
  }
  if (progress) progress(255);
  return file.Keep() == FileWriteResult::Written ? kWritten : failed(kWriteFailed);
}

}  // namespace tavrin
