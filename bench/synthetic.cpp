// The synthetic table generator.
#include "synthetic.h"

#include <cstdio>
#include <stdexcept>

#include "store/cp1251.h"
#include "store/dbf_format.h"
#include "store/dbf_header.h"

namespace bench {

const char* const kLatinWord = "aqua";
std::string russianWord() { return store::cp1251::fromUtf8("вода"); }

namespace {

class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t below(size_t n) { return static_cast<size_t>(next() % n); }
    bool chance(size_t oneIn) { return below(oneIn) == 0; }
    template <class T, size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(N)];
    }

  private:
    uint64_t state_;
};

// Latin: no "q", so "aqua" only appears where it is planted.
const char* const kLatinOnsets[] = {"b", "c", "d",  "f",  "g",  "l",  "m",  "n",  "p",  "r", "s",
                                    "t", "v", "cr", "tr", "pr", "st", "sp", "gr", "fl", ""};
const char* const kLatinVowels[] = {"a", "e", "i", "o", "u", "ae", "au"};
const char* const kLatinCodas[] = {"", "", "", "n", "r", "s", "t", "l", "m", "x"};

struct Pattern {
    const char* ending;  // added to the stem of the headword
    const char* forms;   // the rest, after ", "
};
const Pattern kLatinPatterns[] = {
    {"a", "ae f"},
    {"us", "i m"},
    {"um", "i n"},
    {"or", "oris m"},
    {"io", "ionis f"},
    {"us", "us m"},
    {"es", "ei f"},
    {"o", "avi, atum, are"},
    {"eo", "ui, itum, ere"},
    {"o", "xi, ctum, ere"},
    {"io", "ivi, itum, ire"},
    {"us", "a, um"},
    {"is", "e"},
    {"ter", "adv."},
    {"ax", "acis"},
    {"ens", "entis"},
};

// Russian: no "в", so "вода" only appears where it is planted. Kept as UTF-8 and converted once.
const char* const kRussianOnsets[] = {"б", "г",  "д",  "ж",  "з",  "к",  "л",  "м", "н",
                                      "п", "р",  "с",  "т",  "ф",  "х",  "ц",  "ч", "ш",
                                      "щ", "ст", "пр", "кр", "сл", "зн", "тр", ""};
const char* const kRussianVowels[] = {"а", "е", "и", "о", "у", "ы", "я", "ю", "э"};
const char* const kRussianCodas[] = {"", "", "", "н", "р", "с", "т", "л", "й", "м", "к"};
const char* const kRussianEndings[] = {"ость", "ение", "ание", "ник", "ка", "ный",
                                       "ить",  "ать",  "ой",   "о",   ""};
const char* const kWaterItems[] = {"вода", "вода живая", "вода ключевая", "вода талая"};
const char* const kRussianNotes[] = {" (о воде)", " (перен.)", " (поэт.)",
                                     " (юр.)",    " (мн. ч.)", " (о людях)"};

class Generator {
  public:
    explicit Generator(uint64_t seed) : random_(seed) {
        for (const char* s : kRussianOnsets) ruOnsets_.push_back(store::cp1251::fromUtf8(s));
        for (const char* s : kRussianVowels) ruVowels_.push_back(store::cp1251::fromUtf8(s));
        for (const char* s : kRussianCodas) ruCodas_.push_back(store::cp1251::fromUtf8(s));
        for (const char* s : kRussianEndings) ruEndings_.push_back(store::cp1251::fromUtf8(s));
        for (const char* s : kRussianNotes) ruNotes_.push_back(store::cp1251::fromUtf8(s));
        for (const char* s : kWaterItems) waterItems_.push_back(store::cp1251::fromUtf8(s));
        water_ = russianWord();
    }

    Entry entry() { return {latin(), russian()}; }

  private:
    std::string latinStem(size_t syllables) {
        std::string s;
        for (size_t i = 0; i < syllables; ++i) {
            s += random_.pick(kLatinOnsets);
            s += random_.pick(kLatinVowels);
            if (i + 1 == syllables || random_.chance(4)) s += random_.pick(kLatinCodas);
        }
        return s;
    }

    std::string latin() {
        const Pattern& p = random_.pick(kLatinPatterns);
        std::string head = latinStem(1 + random_.below(3));
        size_t planted = random_.below(2000);
        if (planted == 0) head = kLatinWord + head;                     // "aqua..." headword
        if (planted == 1) head = head.substr(0, 3) + kLatinWord + "t";  // "aqua" inside a word
        head += p.ending;
        if (random_.chance(20)) head[0] = static_cast<char>(head[0] - 'a' + 'A');  // a proper name
        std::string value = head + ", " + p.forms;
        if (planted == 2)
            value += std::string(", ") + kLatinWord + latinStem(1);  // ", aqua..." item
        else if (random_.chance(8))
            value += ", " + latinStem(2).append("us");  // a second headword
        return value;
    }

    std::string russianWordText() {
        std::string w;
        size_t syllables = 1 + random_.below(3);
        for (size_t i = 0; i < syllables; ++i) {
            w += ruOnsets_[random_.below(ruOnsets_.size())];
            w += ruVowels_[random_.below(ruVowels_.size())];
            if (random_.chance(4)) w += ruCodas_[random_.below(ruCodas_.size())];
        }
        return w + ruEndings_[random_.below(ruEndings_.size())];
    }

    std::string russian() {
        size_t items = 1 + random_.below(3);
        size_t planted = random_.below(2000);
        std::string value;
        for (size_t i = 0; i < items; ++i) {
            if (i > 0) value += ", ";
            value += russianWordText();
            if (random_.chance(3)) {
                value += ' ';
                value += russianWordText();
            }
        }
        if (planted == 0) {  // "вода..." at the start
            std::string start = water_;
            start += random_.chance(2) ? ", " : "";
            value = start + value;
        }
        if (planted == 1)
            value += ", " + waterItems_[random_.below(waterItems_.size())];  // ", вода..." item
        if (random_.chance(10)) value += ruNotes_[random_.below(ruNotes_.size())];
        if (random_.chance(10))
            value[0] = static_cast<char>(static_cast<unsigned char>(value[0]) - 32);  // capital
        return value;
    }

    Random random_;
    std::vector<std::string> ruOnsets_, ruVowels_, ruCodas_, ruEndings_, ruNotes_, waterItems_;
    std::string water_;
};

bool fits(const Entry& e, TableShape shape) {
    return e.lat.size() <= shape.latWidth && e.rus.size() <= shape.rusWidth;
}

}  // namespace

Tables generate(size_t rows, size_t extraRows, uint64_t seed) {
    Generator g(seed);
    Tables t;
    t.main.reserve(rows);
    while (t.main.size() < rows) {
        Entry e = g.entry();
        if (fits(e, kMainShape)) t.main.push_back(std::move(e));
    }
    t.extra.reserve(extraRows);
    Random pick(seed ^ 0x5EED);
    while (t.extra.size() < extraRows) {
        bool copy = !t.main.empty() && pick.chance(5);
        Entry e = copy ? t.main[pick.below(t.main.size())] : g.entry();
        if (fits(e, kExtraShape)) t.extra.push_back(std::move(e));
    }
    return t;
}

void writeDbf(const std::filesystem::path& path, const std::vector<Entry>& entries,
              TableShape shape) {
    std::string bytes = store::dbf::encodeHeader({{"LAT", shape.latWidth}, {"RUS", shape.rusWidth}},
                                                 static_cast<uint32_t>(entries.size()));
    size_t recordLength = 1 + shape.latWidth + shape.rusWidth;
    bytes.reserve(bytes.size() + entries.size() * recordLength + 1);
    for (const Entry& e : entries) {
        bytes += static_cast<char>(store::dbf::kActiveFlag);
        bytes += e.lat;
        bytes.append(shape.latWidth - e.lat.size(), ' ');
        bytes += e.rus;
        bytes.append(shape.rusWidth - e.rus.size(), ' ');
    }
    bytes += static_cast<char>(store::dbf::kEndOfFile);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace bench
