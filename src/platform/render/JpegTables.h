#pragma once
#include <string>
#include <string_view>

namespace engine {

// Checks the Huffman tables of a JPEG picture before it is decoded: each table has at most 256
// codes, and each scan uses only tables defined before it. The decoder trusts both (a table of
// more codes is written past its arrays; a table never defined is read from uninitialised
// memory), so a picture that breaks either is refused here. Bytes that are not a JPEG pass.
// False, with `problem` saying what is wrong, for a JPEG that breaks either rule.
bool jpegTablesAreSound(std::string_view bytes, std::string& problem);

}  // namespace engine
