// The two spellings of an assimilated prefix: adfero / affero, conloco / colloco,
// inlustris / illustris, obfero / offero, subfero / suffero, exfero / effero.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morph {

// The other spellings of a matching key's prefix; empty when it begins with none of them.
std::vector<std::string> otherPrefixSpellings(std::string_view key);

}  // namespace morph
