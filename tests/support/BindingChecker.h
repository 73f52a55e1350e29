#pragma once
// Checks that every pin's eight binding slots agree with the document's canvas
// objects: each slot's count and flag with its entries, each entry with an object
// the document owns, and each object's bindings with the slots that list it.
#include <string>
#include <vector>

namespace tavrin {
class CZelvorDoc;
}

namespace tavrin::test {

// One line per inconsistency; empty when the document is consistent.
std::vector<std::string> CheckBindings(const CZelvorDoc& doc);

}  // namespace tavrin::test
