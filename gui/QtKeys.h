#pragma once
// Qt's key codes as the virtual keys the core's key handlers take.

namespace tavrin {

// The virtual key of a Qt key (QKeyEvent::key()), 0 for a key the core has no name for.
// Letters and digits are their upper-case ASCII codes, which Qt's codes already are.
unsigned VirtualKeyOf(int nQtKey);

}  // namespace tavrin
