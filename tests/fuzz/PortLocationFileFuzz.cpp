// Feeds mutated port location files to the port, then uses the icon the way
// the view's mouse handlers do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "port/JtagPort.h"
#include "support/NullPort.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Prepare();
  // The port reads this file through m_strLocationFile.
  fuzz::WriteInput(fuzz::ScratchFolder() + "LPTz1.port", fuzz::AsText(data, size));
  test::CNullPort port;
  port.m_strLocationFile = fuzz::ScratchFolder() + "LPTz1.port";
  port.m_nGrid = 8;
  port.ReadPortLocationFile();
  // The port is placed by the chain start and end points read from the file.
  port.MoveTo(port.m_ptChainStart.x, port.m_ptChainStart.y, port.m_ptChainEnd.x, port.m_ptChainEnd.y);
  // Hit test at the middle of the port's area.
  port.HitTest(fuzz::ClampedSum(port.m_nX, port.m_nWidth / 2), fuzz::ClampedSum(port.m_nY, port.m_nHeight / 2));
  port.IsInsideRect(port.m_rcIcon.left, port.m_rcIcon.top, port.m_rcIcon.right, port.m_rcIcon.bottom);
  // Three cable vertices, numbered 0 to 2: the chain start and two corners of the selected icon.
  port.SetCableVertex(port.m_ptChainStart.x, port.m_ptChainStart.y, 0);
  port.SetCableVertex(port.m_rcIconSelected.left, port.m_rcIconSelected.top, 1);
  port.SetCableVertex(port.m_rcIconSelected.right, port.m_rcIconSelected.bottom, 2);
  // The same nFound is handed to both cable tests.
  int nFound = 0;
  port.HitTestCableSegment(port.m_ptChainEnd.x, port.m_ptChainEnd.y, nFound);
  port.HitTestCableVertex(port.m_ptChainEnd.x, port.m_ptChainEnd.y, nFound);
  return 0;
}
