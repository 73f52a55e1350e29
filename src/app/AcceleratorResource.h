#pragma once
// The main window's accelerator table as data. The window turns each entry into a
// shortcut that sends the command id to the command router, which refuses what the
// update handlers disable.
#include <vector>

#include "platform/Keys.h"

namespace tavrin {

// Flags of an entry: a virtual key (else a typed character), and the modifiers
// that must be held with it.
enum : unsigned { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

struct Accelerator {
  unsigned flags = 0;
  unsigned key = 0;  // the character itself for a typed character
  unsigned id = 0;
};

const std::vector<Accelerator>& MainAccelerators();

}  // namespace tavrin
