// The proverb pick.
#include "proverb_pick.h"

#include <chrono>
#include <random>

#include "store/table.h"

namespace ticker {

uint32_t utcMillisecondsOfDay() {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(sinceEpoch % (24LL * 60 * 60 * 1000));
}

size_t pickRow(uint32_t millisecondsOfDay, size_t rowCount) {
    if (rowCount == 0) return 0;
    std::mt19937 generator(millisecondsOfDay);
    std::uniform_int_distribution<size_t> draw(0, rowCount - 1);
    return draw(generator);
}

std::string tickerText(std::string_view field1, std::string_view field0) {
    return std::string(field1) + "  [ " + std::string(field0) + " ]";
}

std::string pickProverb(store::Table& proverbs, uint32_t millisecondsOfDay) {
    proverbs.first();
    size_t row = pickRow(millisecondsOfDay, proverbs.recordCount());
    proverbs.moveBy(static_cast<long long>(row));
    return tickerText(proverbs.fieldText(1), proverbs.fieldText(0));
}

}  // namespace ticker
