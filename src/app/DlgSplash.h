#pragma once
// The start-up splash (dialog 7183): a picture filling a caption-less window and a
// hidden OK button. It ends as OK would after five seconds, or at once on a mouse
// button or a key.
#include "platform/DrawSurface.h"
#include "platform/Dialog.h"

namespace tavrin {

class CDlgSplash : public CDialog {
 public:
  static constexpr int IDC_SPLASH_PICTURE = 1000;
  static constexpr unsigned kTimerId = 1;
  static constexpr unsigned kShowMs = 5000;
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 240;

  CDlgSplash();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnDestroy() override;
  void OnTimer(unsigned nIDEvent) override;

  // The window reports these; each ends the splash.
  void OnLButtonDown();
  void OnRButtonDown();
  void OnKeyDown();
  // F1 is a key like any other here: it ends the splash and opens no help.
  void OnHelpInfo() override { OnKeyDown(); }

  const CDrawSurface& Picture() const { return m_picture; }

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void DrawPicture();
  void Finish();

  CDrawSurface m_picture;
};

}  // namespace tavrin
