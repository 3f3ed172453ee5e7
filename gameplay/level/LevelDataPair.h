/*
 * Holds the links and texts of a level's two maps as four independent strings. Setting a link
 * leaves the text beside it as it was, so whoever changes a link must also deal with the old text.
 * The field list at the end names each string for the record code, so a new field has to be added
 * there too.
 */
#pragma once

#include <string>
#include <utility>

#include "platform/io/RecordType.h"

namespace Pennfold::ModuleLevel {

// The two maps of one level: each map's download address and its JSON text (empty until present).
class LevelDataPair {
public:
    const std::string& levelMapData1Link() const { return _levelMapData1Link; }
    const std::string& levelMapDataJson1() const { return _levelMapDataJson1; }
    const std::string& levelMapData2Link() const { return _levelMapData2Link; }
    const std::string& levelMapDataJson2() const { return _levelMapDataJson2; }

    void SetLevelMapData1Link(std::string value) { _levelMapData1Link = std::move(value); }
    void SetLevelMapDataJson1(std::string value) { _levelMapDataJson1 = std::move(value); }
    void SetLevelMapData2Link(std::string value) { _levelMapData2Link = std::move(value); }
    void SetLevelMapDataJson2(std::string value) { _levelMapDataJson2 = std::move(value); }

    // Compares links and texts alike: two pairs with equal links differ once only one has its
    // text.
    bool operator==(const LevelDataPair&) const = default;

private:
    PLATFORM_RECORD_ACCESS(LevelDataPair);

    std::string _levelMapData1Link;
    std::string _levelMapDataJson1;
    std::string _levelMapData2Link;
    std::string _levelMapDataJson2;
};

PLATFORM_RECORD(LevelDataPair, "Pennfold.ModuleLevel.LevelDataPair", FIELD(_levelMapData1Link),
                FIELD(_levelMapDataJson1), FIELD(_levelMapData2Link), FIELD(_levelMapDataJson2))

} // namespace Pennfold::ModuleLevel
