#pragma once
// The pictures beside the package builders' choices: a small package of each
// family or choice, drawn from the builders' own geometry and shipped as
// Bitmaps/<name>.bmp, so a user sees what a choice draws before creating it.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "devicedialogs/PackageDesign.h"
#include "platform/DrawSurface.h"

namespace tavrin {

class CDialog;

struct PackagePicture {
  const char* name;  // the bitmap file's name without ".bmp"
  int resourceId;    // the bitmap resource the picture stands for; 0 where none is numbered
  CPackageDesign design;
  int zoom;
  bool framed;  // the chooser shows its families each in a frame
};

// Every picture, in the order the generator writes them.
const std::vector<PackagePicture>& PackagePictures();
const PackagePicture* FindPackagePicture(const std::string& strName);

// The package on white with a small margin: body dark, leads, pads and balls
// light, pin 1 red so that its placement reads at a glance.
CDrawSurface DrawPackagePicture(const PackagePicture& picture);

// The shipped pictures a dialog shows in its picture controls. It owns the
// surfaces, so it lives as long as the dialog.
class CPackagePictures {
 public:
  // Loads each named picture from strWorkDir's Bitmaps folder and shows it in its
  // control. A file that cannot be read leaves its control empty.
  void Show(CDialog& dialog, const std::string& strWorkDir, const std::vector<std::pair<int, const char*>>& controls);

 private:
  std::map<int, CDrawSurface> m_pictures;
};

}  // namespace tavrin
