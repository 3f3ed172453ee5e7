/*
 * Keeps the ground and the border in step with the size of the generator's item matrix. Refresh
 * compares that size with the last one it laid out and, on a change, asks the generator for ground
 * tiles and has LayOutBorder rebuild the border from nothing. _pieces remembers the border objects
 * so that the next layout can destroy them.
 */
#include "gameplay/effects/BoardField.h"

#include "gameplay/generator/MapGenerator.h"
#include "platform/world/SpriteRenderer.h"

namespace Pennfold::Gameplay {

void BoardField::Refresh() {
    MapGenerator* generator = _generator.Get();
    const MapGenerator::ItemMatrix* matrix = generator != nullptr ? generator->advancedMatrixItemData() : nullptr;
    if (matrix == nullptr) {
        return;
    }
    const int columns = matrix->SizeX();
    const int rows = matrix->SizeY();
    // This runs every late update, so an unchanged size has to return here; otherwise the border
    // would be destroyed and made again each frame.
    if (columns == _columns && rows == _rows) {
        return;
    }
    _columns = columns;
    _rows = rows;
    // An empty board asks for no ground, but LayOutBorder still runs to remove the old pieces.
    if (columns > 0 && rows > 0) {
        generator->DoGenGround({columns, rows, 1});
    }
    LayOutBorder();
}

void BoardField::AddPiece(const char* sprite, float x, float y, float yaw) {
    Platform::GameObject* piece = Platform::GameObject::Create(sprite, &GetGameObject());
    piece->GetTransform().SetLocalPosition({x, 0.0f, y});
    piece->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    auto* renderer = piece->AddComponent<Platform::SpriteRenderer>();
    renderer->SetSpriteName(sprite);
    renderer->SetSortingOrder(SortBorder);
    _pieces.emplace_back(piece);
}

void BoardField::LayOutBorder() {
    for (const auto& piece : _pieces) {
        if (Platform::GameObject* live = piece.Get()) {
            Platform::Object::Destroy(live);
        }
    }
    _pieces.clear();
    if (_columns <= 0 || _rows <= 0) {
        return;
    }
    // Cells lie at whole coordinates from 0; their outer edges at -0.5 and size - 0.5. Each edge
    // piece faces away from the field (its front is its outside).
    const float out = 0.5f + EdgeDepth * 0.5f;
    // With EdgeDepth 0.4, out is 0.5 + 0.2 = 0.7: five columns put left at -0.7 and right at 4 +
    // 0.7 = 4.7.
    const float left = -out;
    const float right = static_cast<float>(_columns - 1) + out;
    const float bottom = -out;
    const float top = static_cast<float>(_rows - 1) + out;
    for (int x = 0; x < _columns; ++x) {
        AddPiece(SpriteEdge, static_cast<float>(x), top, 0.0f);
        AddPiece(SpriteEdge, static_cast<float>(x), bottom, 180.0f);
    }
    for (int y = 0; y < _rows; ++y) {
        AddPiece(SpriteEdge, right, static_cast<float>(y), 90.0f);
        AddPiece(SpriteEdge, left, static_cast<float>(y), -90.0f);
    }
    AddPiece(SpriteCorner, left, top, 0.0f);
    AddPiece(SpriteCorner, right, top, 90.0f);
    AddPiece(SpriteCorner, right, bottom, 180.0f);
    AddPiece(SpriteCorner, left, bottom, -90.0f);
}

} // namespace Pennfold::Gameplay
