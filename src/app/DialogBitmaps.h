#pragma once
// The pictures dialog templates show by name: the script player's result words,
// the warning and error icons, the program's icon and the flash status marks. Drawn here and shipped as
// Bitmaps/<name>.bmp by tools/GenerateBitmaps; a layout names the file in its
// picture control's caption and the dialog loads it from the work folder
// (CDialog::SetBitmapFolder).
#include <string>
#include <vector>

#include "platform/DrawSurface.h"

namespace tavrin {

// The files the layouts name. A picture control takes its resource's number as
// its id.
inline constexpr const char* kWarningIconFile = "Bitmaps/Warning.bmp";
// Icon 221: a failure the user can do nothing about in the window, as no device answering.
inline constexpr const char* kErrorIconFile = "Bitmaps/Error.bmp";
inline constexpr const char* kSvfFailFile = "Bitmaps/SvfFail.bmp";
inline constexpr const char* kSvfPassFile = "Bitmaps/SvfPass.bmp";
inline constexpr const char* kSvfPromptFile = "Bitmaps/SvfPrompt.bmp";
inline constexpr const char* kSvfQueryFile = "Bitmaps/SvfQuery.bmp";
inline constexpr const char* kFlashDoneFile = "Bitmaps/FlashDone.bmp";
inline constexpr const char* kFlashFailedFile = "Bitmaps/FlashFailed.bmp";
// Icon 128: the About box shows it and the main window wears it.
inline constexpr const char* kAppIconFile = "Bitmaps/AppIcon.bmp";
enum DialogBitmapId : int {
  IDC_APP_ICON = 128,
  IDC_WARNING_ICON = 215,
  IDC_ERROR_ICON = 221,
  IDC_SVF_FAIL_PICTURE = 277,
  IDC_SVF_PASS_PICTURE = 278,
  IDC_SVF_PROMPT_PICTURE = 280,
  IDC_SVF_QUERY_PICTURE = 281,
};

struct DialogBitmap {
  const char* file;  // the layout's caption: "Bitmaps/<name>.bmp"
  int resourceId;    // the bitmap or icon resource the picture stands for
};

// Every picture, in the order the generator writes them.
const std::vector<DialogBitmap>& DialogBitmaps();
const DialogBitmap* FindDialogBitmap(const std::string& strFile);

CDrawSurface DrawDialogBitmap(const DialogBitmap& bitmap);

}  // namespace tavrin
