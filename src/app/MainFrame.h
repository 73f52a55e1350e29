#pragma once
// The main window's own logic: its commands and the state of its bars. The window
// itself lives in gui/ and is reached through the frame host.

namespace tavrin {

class IFrameHost {
 public:
  virtual ~IFrameHost() = default;
  // Closes the main window, which ends the program.
  virtual void CloseFrame() = 0;
};

class CMainFrame {
 public:
  explicit CMainFrame(IFrameHost* host) : m_pHost(host) {}

  void OnAppExit();

 private:
  IFrameHost* m_pHost;
};

}  // namespace tavrin
