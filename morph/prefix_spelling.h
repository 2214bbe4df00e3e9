// The other spellings a word may be printed in: both spellings of an assimilated prefix (adfero /
// affero, conloco / colloco, inlustris / illustris, obfero / offero, subfero / suffero, exfero /
// effero, adspicio / aspicio) and the old vol- for vul- (voltus / vultus).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morph {

// The other spellings of a matching key; empty when it has none.
std::vector<std::string> otherPrefixSpellings(std::string_view key);

}  // namespace morph
