#pragma once

#include <string>
#include <vector>

#include "platform/io/RecordType.h"

// The records of one level map file, in the JSON map format of the common tile-map editor. Only
// these keys are read; every other key of the file is ignored and a missing key keeps its default.

// One tileset reference; read but not used.
struct LevelContentData_Tileset {
    int firstgid = 0;
    std::string source;
};
PLATFORM_RECORD(LevelContentData_Tileset, "LevelContentData_Tileset", FIELD(firstgid), FIELD(source))

// One layer: `width` times `height` map ids, row after row from the top row, each row from the
// left. Layers are used in ascending `id` order.
struct LevelContentData_MapData {
    int id = 0;
    std::string name;
    std::vector<int> data;
    int width = 0;
    int height = 0;
};
PLATFORM_RECORD(LevelContentData_MapData, "LevelContentData_MapData", FIELD(id), FIELD(name), FIELD(data),
                FIELD(width), FIELD(height))

// The whole file.
struct LevelContentData {
    std::vector<LevelContentData_MapData> layers;
    std::vector<LevelContentData_Tileset> tilesets;
};
PLATFORM_RECORD(LevelContentData, "LevelContentData", FIELD(layers), FIELD(tilesets))
