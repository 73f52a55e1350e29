#pragma once
// The SPI device list: the user's catalogue of SPI flash parts, kept in
// manufacturer order and stored whole as the fixed-width table
// "SpiFlashDevices.spifls" in the FlashDevices folder. Each setup page that
// shows or matches devices holds one of its own and owns its records.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "flash/spi/ScanFlashSpiInfo.h"

namespace tavrin {

class CLineReader;
enum class FileReadResult;

class CSpiDeviceList {
 public:
  using DeviceList = std::vector<std::unique_ptr<CScanFlashSpiInfo>>;

  static constexpr const char* kFileName = "SpiFlashDevices.spifls";
  // A longer line is read as several lines.
  static constexpr std::size_t kMaxLineChars = 4999;
  // A longer name runs into the next column and no longer reads back.
  static constexpr std::size_t kMaxNameChars = 17;
  // A larger file is refused as one that cannot be opened: rows as written are
  // about 330 characters, so this holds some 1,600 parts, and every row read,
  // however short, becomes a record of some 200 bytes.
  static constexpr std::uintmax_t kMaxFileBytes = 512u << 10;

  CSpiDeviceList() = default;
  CSpiDeviceList(const CSpiDeviceList&) = delete;
  CSpiDeviceList& operator=(const CSpiDeviceList&) = delete;

  // Empties the list and reads every device row of the file. When the file
  // cannot be opened the list stays empty and the user is told so.
  void LoadSpiDeviceFile();
  // Writes the title, header and dash lines and one row per record, head to
  // tail. When the file cannot be written the user is told and the file keeps
  // its old contents; the list is untouched either way.
  void SaveSpiDeviceFile() const;
  // Empties the list, then reads device rows from an open reader.
  void ReadDevices(CLineReader& reader);

  // Puts the record after the first entry of its manufacturer, or before the
  // first manufacturer that sorts after it (byte order, case distinct). Returns
  // its index.
  std::size_t InsertSpiDevice(std::unique_ptr<CScanFlashSpiInfo> pDevice);
  void Clear() { m_listSpiDevices.clear(); }

  // A page's add or change of one part. Another program on the same folder may
  // have saved the file since this list was read, so the file is read again
  // just before it is written: the list keeps its own order for the rows the
  // file still holds, drops those it no longer holds and takes in the file's
  // other rows by the insertion rule; then only this row is applied. With no
  // other program at work the file becomes this list plus the one row. Returns
  // the row's index. A file that is there but cannot be read is not replaced:
  // the row goes into the list as it stands and the user is told.
  std::size_t AddSpiDevice(std::unique_ptr<CScanFlashSpiInfo> pDevice);
  // Replaces shown, the row the page showed, where it stands (or, when shown is
  // not one of the list's records, the first row equal to it in every field);
  // when the file no longer holds it, changed is added instead.
  std::size_t ChangeSpiDevice(const CScanFlashSpiInfo& shown, const CScanFlashSpiInfo& changed);

  std::size_t Count() const { return m_listSpiDevices.size(); }
  CScanFlashSpiInfo& At(std::size_t nIndex) { return *m_listSpiDevices[nIndex]; }
  const CScanFlashSpiInfo& At(std::size_t nIndex) const { return *m_listSpiDevices[nIndex]; }
  // "" when no folder was given.
  std::string FilePath() const;

  // The whole file as SaveSpiDeviceFile writes it, lines ended by CR LF.
  std::string FileText() const;
  // One device row without its line end.
  static std::string DeviceRow(const CScanFlashSpiInfo& device);
  // A record from one device row, after trimming and tab replacement.
  static CScanFlashSpiInfo ParseDeviceRow(std::string_view line);

  // The FlashDevices folder text, ending in a separator; set by the setup command
  // and owned by the document side. Not created here.
  const std::string* m_pstrDeviceFolder = nullptr;
  DeviceList m_listSpiDevices;

 private:
  static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

  // The device rows of an open reader in the order the file holds them.
  static DeviceList ReadFileRows(CLineReader& reader);
  std::string SaveErrorText() const;
  // Read when the list now holds the file's rows as TakeFileRows merges them
  // (none when there is no file yet); otherwise why not, the list and
  // *pnFollow untouched.
  // The list's row at *pnFollow, when given, is followed: its new index, or
  // kNoRow when the file no longer holds it.
  FileReadResult ReloadBeforeSave(std::size_t* pnFollow = nullptr);
  void TakeFileRows(DeviceList fileRows, std::size_t* pnFollow);
  // Writes the list when the reload read the file, else says why not.
  void SaveReloaded(FileReadResult reload) const;
  void WriteDeviceFile() const;
};

}  // namespace tavrin
