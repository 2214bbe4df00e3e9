// Assimilated and unassimilated prefixes, mapped both ways.
#include "prefix_spelling.h"

namespace morph {
namespace {

struct Spelling {
    const char* plain;
    const char* assimilated;
};

const Spelling kSpellings[] = {
    {"adc", "acc"},   {"adf", "aff"},   {"adg", "agg"},   {"adl", "all"},   {"adn", "ann"},
    {"adp", "app"},   {"adr", "arr"},   {"ads", "ass"},   {"adt", "att"},   {"adq", "acq"},
    {"adsc", "asc"},  {"adsp", "asp"},  {"adst", "ast"},  {"conl", "coll"}, {"conr", "corr"},
    {"conb", "comb"}, {"conm", "comm"}, {"conp", "comp"}, {"inl", "ill"},   {"inr", "irr"},
    {"inb", "imb"},   {"inm", "imm"},   {"inp", "imp"},   {"obc", "occ"},   {"obf", "off"},
    {"obp", "opp"},   {"subc", "succ"}, {"subf", "suff"}, {"subg", "sugg"}, {"subp", "supp"},
    {"subr", "surr"}, {"exf", "eff"},
};

}  // namespace

std::vector<std::string> otherPrefixSpellings(std::string_view key) {
    std::vector<std::string> result;
    for (const Spelling& s : kSpellings) {
        const std::string_view plain = s.plain, assimilated = s.assimilated;
        if (key.size() > plain.size() && key.substr(0, plain.size()) == plain)
            result.push_back(std::string(assimilated) + std::string(key.substr(plain.size())));
        if (key.size() > assimilated.size() && key.substr(0, assimilated.size()) == assimilated)
            result.push_back(std::string(plain) + std::string(key.substr(assimilated.size())));
    }
    // The old spelling vol- for vul- (voltus, volgus, volnus) as Oxford texts print it.
    if (const size_t at = key.find("uol");
        at != std::string_view::npos && at + 3 < key.size() &&
        std::string_view("tgn").find(key[at + 3]) != std::string_view::npos)
        result.push_back(std::string(key.substr(0, at)) + "uul" + std::string(key.substr(at + 3)));
    return result;
}

}  // namespace morph
