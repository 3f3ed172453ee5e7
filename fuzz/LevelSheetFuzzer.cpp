// The level sheet through the table reader: any text gives one row per data line, and the rows
// build the level list's download pairs one for one.
#include <algorithm>

#include "foundation/table/TinyReader.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/level/LevelConfigDatabase.h"
#include "gameplay/level/LevelRemoteConfig.h"

using Pennfold::ModuleLevel::LevelConfigDatabase;
using Pennfold::ModuleLevel::LevelRemoteConfig;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzSupport::Text(data, size);
    auto rows = TinyReader::Load<LevelRemoteConfig>(text, TinyReader::Tab);
    if (text.empty()) {
        FuzzSupport::Check(!rows.has_value(), "an empty sheet gave rows");
        return 0;
    }
    FuzzSupport::Check(rows.has_value(), "a sheet gave no row list");
    // Every line feed ends a line, and so does the last character; the first line is the header.
    const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    const std::size_t lines = lineFeeds + (text.back() == '\n' ? 0 : 1);
    FuzzSupport::Check(rows->size() == lines - 1, "the sheet gave other than one row per data line");

    LevelConfigDatabase database;
    database.InitAllLevelRemoteConfigs(*rows);
    FuzzSupport::Check(database.levelDataPairs().size() == rows->size(), "a row has no download pair");
    for (std::size_t i = 0; i < rows->size(); ++i) {
        FuzzSupport::Check(database.levelDataPairs()[i].levelMapData1Link() == (*rows)[i].linkJson1 &&
                               database.levelDataPairs()[i].levelMapData2Link() == (*rows)[i].linkJson2,
                           "a download pair does not belong to its row");
    }
    return 0;
}
