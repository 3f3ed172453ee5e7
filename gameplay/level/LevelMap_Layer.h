#pragma once

#include <string>
#include <utility>

#include "gameplay/level/IntArray3D.h"

// A named map layer record. Kept for completeness of the map data types; the game makes none.
class LevelMap_Layer {
public:
    LevelMap_Layer(std::string name, IntArray3D mapData) : _name(std::move(name)), _mapData(std::move(mapData)) {}

    const std::string& name() const { return _name; }
    int index() const { return _index; }
    const IntArray3D& mapData() const { return _mapData; }

private:
    std::string _name;
    int _index = 0;
    IntArray3D _mapData;
};
