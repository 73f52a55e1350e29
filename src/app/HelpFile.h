#pragma once
// The help pages: one HTML file per help context under help/ of the working
// folder, the index (context 0) being index.html. The window that shows them is
// the backend's; this says where a context's page lives and what a missing one says.
#include <string>

namespace tavrin {

class CHelpFile {
 public:
  static constexpr const char* kFolder = "help/";

  // "index.html" for context 0, else the context in hexadecimal ("0x21C04.html").
  static std::string PageName(unsigned context);
  // The page's path relative to the working folder.
  static std::string PagePath(unsigned context) { return kFolder + PageName(context); }
  // The context a page's file name stands for; false for a name that is none.
  static bool ContextOfPage(const std::string& name, unsigned& context);
  // Shown in place of a page that does not exist.
  static std::string NoPageText(unsigned context);
};

}  // namespace tavrin
