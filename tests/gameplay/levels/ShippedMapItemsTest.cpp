// The shipped set shows every piece of the item catalogue, and brings the pieces in one at a time:
// after the first two levels, which lay out the basics, no map shows two pieces a player has not
// met before.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameplay/templates/MapItemTemplateSettings.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonText.h"
#include "tests/gameplay/levels/ShippedBoardSearch.h"

namespace {

using namespace ShippedLevels;
namespace Ids = Pennfold::Gameplay::MapItemTemplateSettings::Ids;

// What a player learns an item by: an animal by its kind and, apart, by its length; a key and a
// lock by their colour; every other item by its own id. Facings are not pieces.
std::vector<std::string> PiecesOf(int mapId) {
    if (mapId >= Ids::AnimalBase) {
        const int kind = (mapId - Ids::AnimalBase) / 100;
        return {"animal kind " + std::to_string(kind), "animal length " + std::to_string(mapId % 10)};
    }
    if (mapId >= Ids::KeyFirst && mapId < Ids::KeyFirst + Ids::ColourCount) {
        return {"colour " + std::to_string(mapId - Ids::KeyFirst)};
    }
    if (mapId >= Ids::LockFirst && mapId < Ids::LockFirst + Ids::ColourCount) {
        return {"colour " + std::to_string(mapId - Ids::LockFirst)};
    }
    return {"item " + std::to_string(mapId)};
}

// What must be on some map: every catalogue id but the ground, an animal's facing left out.
int CoverageId(int mapId) { return mapId >= Ids::AnimalBase ? mapId / 100 * 100 + mapId % 10 : mapId; }

std::set<int> IdsOn(const ShippedMap& map) {
    std::set<int> ids;
    for (const auto& layer : map.json.at("layers")) {
        for (const auto& id : layer.at("data")) {
            if (id.get<int>() != 0) {
                ids.insert(id.get<int>());
            }
        }
    }
    return ids;
}

using ShippedPieces = ShippedMapsTest<>;

TEST_F(ShippedPieces, EveryCatalogueItemIsOnSomeMap) {
    auto text = Platform::ContentFolder::LoadText("configs/mapitems.json");
    ASSERT_TRUE(text.ok) << text.message;
    auto catalogue = Platform::JsonText::Parse(text.value);
    ASSERT_TRUE(catalogue.ok) << catalogue.message;
    std::set<int> shown;
    for (const ShippedMap& map : _maps) {
        for (int id : IdsOn(map)) {
            shown.insert(CoverageId(id));
        }
    }
    for (const auto& byType : catalogue.value["_mapItemConfigsByTypeDatas"]) {
        for (const auto& entry : byType["_configDatas"]) {
            const int id = entry["_mapID"].get<int>();
            if (id != Ids::Ground) {
                EXPECT_EQ(shown.count(CoverageId(id)), 1u) << "no shipped map shows item " << id;
            }
        }
    }
}

TEST_F(ShippedPieces, EachMapAfterTheBasicsBringsAtMostOneNewPiece) {
    constexpr int BasicLevels = 2;
    std::set<std::string> met;
    for (const ShippedMap& map : _maps) {
        std::set<std::string> fresh;
        for (int id : IdsOn(map)) {
            for (const std::string& piece : PiecesOf(id)) {
                if (met.count(piece) == 0) {
                    fresh.insert(piece);
                }
            }
        }
        if (map.levelNumber > BasicLevels) {
            std::string list;
            for (const std::string& piece : fresh) {
                list += " [" + piece + "]";
            }
            EXPECT_LE(fresh.size(), 1u) << map.name << " shows for the first time:" << list;
        }
        met.insert(fresh.begin(), fresh.end());
    }
}

} // namespace
