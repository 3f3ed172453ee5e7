// The chest table through the table reader and the reward lists through their parser: any text
// gives only rows that are ranges of levels, and every reward read from them has a reward type and
// a value that is either a 32-bit number or skipped.
#include <limits>

#include "fuzz/FuzzSupport.h"
#include "modules/chest/ChestConfigDatabase.h"
#include "modules/chest/ChestRewards.h"

using Pennfold::ModuleChest::ChestConfigDatabase;
using Pennfold::ModuleChest::ChestRemoteConfig;
using Pennfold::ModuleChest::ChestRewards;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzSupport::Text(data, size);
    auto rows = ChestConfigDatabase::ReadTable(text, "fuzz");
    // A leading byte order mark is no part of the table.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.empty() || text == bom) {
        FuzzSupport::Check(!rows.has_value(), "an empty table gave rows");
        return 0;
    }
    FuzzSupport::Check(rows.has_value(), "a table gave no row list");
    for (const ChestRemoteConfig& row : *rows) {
        FuzzSupport::Check(row.startLevel >= 1 && row.endLevel >= row.startLevel, "a row kept is no range of levels");
        const std::string cleaned = ChestRewards::WithoutBlanks(row.rewards);
        FuzzSupport::Check(ChestRewards::Parse(cleaned) == ChestRewards::Parse(row.rewards),
                           "blanks changed what a reward list gives");
        for (const ChestRewards::Item& item : ChestRewards::Parse(row.rewards)) {
            FuzzSupport::Check(ChestRewards::ReadType(ChestRewards::WithoutBlanks(
                                   Platform::EnumTypeOf<Pennfold::ModuleChest::ChestRewardType>().ToText(
                                       static_cast<std::int64_t>(item.type)))) == item.type,
                               "a reward has a type that is no member");
            if (std::optional<std::int32_t> value = ChestRewards::ReadValue(item.value)) {
                const std::int32_t doubled = ChestRewards::Multiplied(*value, 2);
                FuzzSupport::Check(*value <= 0 ? doubled <= *value : doubled >= *value,
                                   "doubling a value went the wrong way");
            }
        }
    }
    return 0;
}
