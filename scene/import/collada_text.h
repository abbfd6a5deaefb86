#pragma once
// Assimp's Collada reader takes the text of an element only when it starts
// with its first value: "<color>  0 0 0 1</color>" is refused as no number,
// and a skin's "<v> 0 1 ...</v>" or "<vcount> 3 ...</vcount>" make it ask for
// more memory than there is or read past its lists. Collada's values are
// lists separated by white space, where white space at the start of an
// element's text means nothing, so the import hands the reader the file with
// that space removed.
#include <optional>
#include <string>
#include <string_view>

namespace scene {

// xml with the white space between a tag's '>' and a following number (a
// digit, '-', '+' or '.') removed; none when there is no such space.
std::optional<std::string> trimmedColladaText(std::string_view xml);

}  // namespace scene
