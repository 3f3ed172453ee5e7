#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Pennfold::Gameplay {

class MapGenerator;

// The field the board lies on: a ground tile under every cell (the generator's ground tiles)
// and a hedge round the outside, laid out again whenever a board of another size is built.
// Sits on the generator's ground container, so tiles, hedge and items share one frame.
class BoardField : public Platform::Component {
public:
    static constexpr const char* SpriteEdge = "board/border/edge";
    static constexpr const char* SpriteCorner = "board/border/corner";
    // How far the hedge's middle lies outside the outer cells' edge, and its thickness.
    static constexpr float EdgeDepth = 0.4f;
    static constexpr int SortBorder = 0;

    void SetMapGenerator(MapGenerator* generator) { _generator = Platform::Ref<MapGenerator>(generator); }
    int columns() const { return _columns; }
    int rows() const { return _rows; }

    // Follows the board the generator holds now (also run every late update).
    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    void LayOutBorder();
    void AddPiece(const char* sprite, float x, float y, float yaw);

    Platform::Ref<MapGenerator> _generator;
    std::vector<Platform::Ref<Platform::GameObject>> _pieces;
    int _columns = 0;
    int _rows = 0;
};

} // namespace Pennfold::Gameplay
