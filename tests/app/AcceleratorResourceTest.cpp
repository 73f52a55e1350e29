/*
 * Checks the main accelerator table against a fixed list of flag, key and command triples. The
 * table must hold exactly as many entries as the list, and each listed flag and key pair must
 * appear in it exactly once with the listed command.
 */
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "app/AcceleratorResource.h"

namespace tavrin {
namespace accelerator_resource_test {

TEST(AcceleratorResource, HoldsEveryKeyWithItsCommand) {
  const unsigned kCtrl = FVIRTKEY | FCONTROL;
  struct Case {
    unsigned flags;
    unsigned key;
    unsigned id;
  };
  const Case cases[] = {
      // Typed characters: each case on its own, no modifier.
      {0, 'C', 32922}, {0, 'c', 32922}, {0, 'P', 32914}, {0, 'p', 32914}, {0, 'Q', 32913},
      {0, 'q', 32913}, {0, 'R', 32915}, {0, 'r', 32915}, {0, 'S', 32916}, {0, 's', 32916},
      // Ctrl with a letter.
      {kCtrl, 'F', 33023}, {kCtrl, 'G', 33025}, {kCtrl, 'H', 33017}, {kCtrl, 'L', 33018},
      {kCtrl, 'N', 57600}, {kCtrl, 'O', 57601}, {kCtrl, 'S', 57603}, {kCtrl, 'T', 33016},
      {kCtrl, 'W', 33024},
      // Plain virtual keys.
      {FVIRTKEY, VK_DOWN, 33022}, {FVIRTKEY, VK_LEFT, 33020}, {FVIRTKEY, VK_RIGHT, 33019},
      {FVIRTKEY, VK_UP, 33021}, {FVIRTKEY, VK_F5, 32911}, {FVIRTKEY, VK_F6, 32923},
      {FVIRTKEY, VK_F7, 32924}, {FVIRTKEY, VK_F8, 32912},
  };
  const std::vector<Accelerator>& table = MainAccelerators();
  // Equal sizes plus one match per case leave no room in the table for an entry the list does not
  // name.
  EXPECT_EQ(std::size(cases), table.size());
  for (const Case& c : cases) {
    // The trace shows only the key code, so a failure on Ctrl with S prints the same value as one
    // on plain S.
    SCOPED_TRACE(c.key);
    int matches = 0;
    for (const Accelerator& accel : table)
      if (accel.flags == c.flags && accel.key == c.key) {
        ++matches;
        EXPECT_EQ(c.id, accel.id);
      }
    EXPECT_EQ(1, matches);
  }
}

}  // namespace accelerator_resource_test
}  // namespace tavrin
