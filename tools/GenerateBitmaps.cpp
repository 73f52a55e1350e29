// Writes the canvas sheets, the toolbars' glyph strips, the package builders'
// pictures and the pictures dialog layouts name as 24-bit bitmaps:
// GenerateBitmaps <data/Bitmaps folder>.
#include <cstdio>
#include <filesystem>
#include <string>

#include "BitmapArt.h"
#include "app/DialogBitmaps.h"
#include "app/Resource.h"
#include "app/ToolbarResource.h"
#include "devicedialogs/PackagePicture.h"
#include "platform/Bitmap.h"

using namespace tavrin;

namespace {

bool Write(const std::string& strDir, const std::string& strName, const CDrawSurface& s) {
  const std::string strPath = strDir + "/" + strName + ".bmp";
  if (!SaveBitmapFile(strPath, s)) {
    std::fprintf(stderr, "GenerateBitmaps: cannot write %s\n", strPath.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: GenerateBitmaps <data/Bitmaps folder>\n");
    return 2;
  }
  const std::string strDir = argv[1];
  bool bOk = true;
  auto put = [&](const std::string& strName, const CDrawSurface& s) { bOk = Write(strDir, strName, s) && bOk; };

  for (const CanvasSheet& sheet : DrawCanvasSheets()) put(sheet.strName, sheet.surface);
  put("Toolbar", ToolbarStrip());
  for (int nResource : {IDR_SCRIPT_TOOLBAR, IDR_FLASH_TOOLBAR, IDR_SPI_TOOLBAR}) {
    // "Bitmaps/Toolbar239.bmp" and so on, as the window loads them.
    put(std::filesystem::path(ToolbarBitmapFile(nResource)).stem().string(), ToolStrip(nResource));
  }
  for (const PackagePicture& picture : PackagePictures()) put(picture.name, DrawPackagePicture(picture));
  for (const DialogBitmap& bitmap : DialogBitmaps())
    put(std::filesystem::path(bitmap.file).stem().string(), DrawDialogBitmap(bitmap));
  return bOk ? 0 : 1;
}
