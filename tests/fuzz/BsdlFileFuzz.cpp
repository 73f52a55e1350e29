// Feeds mutated BSDL files to the program's reader, building a device on the
// shipped package tables and drawings as Add Device does. The package chooser
// takes the first entry, so that reading goes on to the pin drawing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "devicedialogs/PackageIndex.h"

namespace {

using namespace tavrin;

class CFirstChoice : public IBsdlQuestions {
public:
  int ChoosePackage(const std::array<std::string, 3>&, const std::vector<std::string>& astrEntries, int,
                    int) override {
    return astrEntries.empty() ? -1 : 0;
  }
  bool AcceptUseClause(const std::string&) override { return true; }
};

struct Tables {
  std::vector<CPackageEntry> aPinFiles;
  std::vector<std::string> astrTypes, astrDims;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Prepare();
  static const Tables* tables = [] {
    auto* t = new Tables;
    const std::string folder = TAVRIN_DATA_DIR "/PinFiles/";
    AppendPackagePinFiles(folder + kPkgsPinFilesFile, t->aPinFiles);
    AppendPackageTypes(folder + kPkgTypesFile, t->astrTypes);
    AppendPackageTypes(folder + kPkgTypeDimsFile, t->astrDims);
    return t;
  }();
  const std::string path = fuzz::ScratchFolder() + "fuzz.bsd";
  fuzz::WriteInput(path, fuzz::AsText(data, size));
  CFirstChoice questions;
  CScanObj device(&questions, path, 1, TAVRIN_DATA_DIR "/", 0, "", "", 0, static_cast<int>(tables->aPinFiles.size()),
                  static_cast<int>(tables->astrTypes.size()), 0, tables->aPinFiles, tables->astrTypes,
                  tables->astrDims);
  if (device.m_bValid) device.GetModeScan();
  return 0;
}
