// Ending tables: a form is a stem followed by one ending of a table, and each ending carries the
// grammar of the forms it makes. Regular classes and the whole-form tables of irregular words
// (with the empty stem, or a prefix as stem) live in one registry, built once and never changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grammar.h"

namespace morph {

struct Ending {
    std::string text;  // as written in forms (v and j where Latin writes them)
    Tag tag;
};
using EndingTable = std::vector<Ending>;
using TableId = uint16_t;

class TableSet {
  public:
    // The registry with every table of the library.
    static const TableSet& shared();

    // The table registered under name; throws std::out_of_range for an unknown name.
    TableId id(std::string_view name) const;
    bool has(std::string_view name) const;
    const EndingTable& endings(TableId table) const { return tables_[table]; }
    // The grammar of every reading of a matching key (see normalize.h) as an ending of the table,
    // or nullptr when the table has no such ending.
    const std::vector<Tag>* match(TableId table, std::string_view endingKey) const;
    // The longest ending key of all tables, in bytes.
    size_t longestEnding() const { return longest_; }

    // Registration, while the registry is built.
    TableId add(std::string name, EndingTable table);

  private:
    TableSet() = default;
    std::vector<EndingTable> tables_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, TableId, NameHash, std::equal_to<>> ids_;
    std::unordered_map<std::string, std::vector<Tag>> byKey_;  // table id (2 bytes) + ending key
    size_t longest_ = 0;
};

// Fill the registry: the regular classes (regular_tables.cpp) and the irregular words
// (irregular_tables.cpp).
void addRegularTables(TableSet& set);
void addIrregularTables(TableSet& set);

// Helpers shared by the table files.
// A table of case forms from 12 cells (nom., gen., dat., acc., abl., voc. singular, then plural);
// a cell holds endings separated by '/', "-" for none.
EndingTable caseTable(const std::vector<const char*>& cells, FormKind kind = FormKind::Noun,
                      Gender gender = Gender::None);
// The same for the three genders at once: masculine, feminine and neuter cells.
EndingTable genderTable(const std::vector<const char*>& m, const std::vector<const char*>& f,
                        const std::vector<const char*>& n);
// Every ending with a text put before it.
EndingTable prefixed(const EndingTable& table, std::string_view before);
// The table with every tag changed by f.
template <typename F>
EndingTable retagged(EndingTable table, F f) {
    for (Ending& e : table) f(e.tag);
    return table;
}
// Appends the six persons (1-3 singular, 1-3 plural) from a blank-separated list, '/' separating
// alternatives and "-" for a person that has no form.
void addPersons(EndingTable& table, std::string_view list, Tense tense, Mood mood, Voice voice);
void addForm(EndingTable& table, std::string text, Tag tag);
// The future active participle after the supine stem (amat-ur-us) and the I-II adjective cells.
EndingTable futureParticiple();
const std::vector<const char*>& adjective12Cells(Gender g);
void append(EndingTable& table, const EndingTable& more);

}  // namespace morph
