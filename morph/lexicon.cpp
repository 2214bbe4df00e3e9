// A first, empty lexicon: entries are kept but no word is analysed yet.
#include "lexicon.h"

#include <set>

#include "table.h"

namespace morph {

struct Lexicon::Impl {
    std::set<std::string, std::less<>> entries;
};

Lexicon::Lexicon() : impl_(std::make_unique<Impl>()) {}
Lexicon::~Lexicon() = default;
Lexicon::Lexicon(Lexicon&&) noexcept = default;
Lexicon& Lexicon::operator=(Lexicon&&) noexcept = default;

void Lexicon::add(std::string_view lat) { impl_->entries.emplace(lat); }

void Lexicon::addTable(const std::filesystem::path& file)
{
    store::Table table(file.parent_path());
    table.setName(file.filename().string());
    table.open();
    const auto lat = table.fieldIndex("LAT");
    if (!lat) return;
    for (size_t row = 0; row < table.rowCount(); ++row) add(table.fieldText(row, *lat));
}

std::vector<Analysis> Lexicon::analyse(std::string_view) const { return {}; }
std::vector<std::string> Lexicon::paradigm(std::string_view) const { return {}; }
bool Lexicon::contains(std::string_view lat) const { return impl_->entries.contains(lat); }
size_t Lexicon::entryCount() const { return impl_->entries.size(); }

}  // namespace morph
