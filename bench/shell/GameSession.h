#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Pennfold::Gameplay {
class GameplayController;
class MapItem_Animal;
} // namespace Pennfold::Gameplay

// The real game run headless for a benchmark: the first scene, start-up and home, then levels of
// the benchmark's own played from home. Every session has a data folder of its own and leaves a
// clean world behind. Logging is off, as in a release build.
namespace BenchSession {

inline constexpr double FrameSeconds = 1.0 / 60.0;

struct Level {
    std::string name;
    std::string map1Json;
    std::string map2Json;
    // Long enough that the clock never runs out while a benchmark plays the map.
    int timeInSeconds = 100000;
    // The camera root over the board and the camera's field of view.
    float camX = 0;
    float camZ = 0;
    float camFieldOfView = 60;
};

// A square board of `side` columns and rows with `animals` animals in fenced stretches
// (BenchMaps::FencedStretches), the camera over its middle taking in the whole board.
Level LargeBoardLevel(int side, int animals);
// The biggest map of the shipped set (by cells, then by items) as the first map of a level, with
// its level's camera; an empty name when the shipped set cannot be read.
Level ShippedLargestLevel();
// The first `count` shipped levels as they ship.
std::vector<Level> ShippedLevels(int count);

class GameSession {
public:
    explicit GameSession(std::vector<Level> levels);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    static void Step();
    // Runs frames until the condition holds, at most `frames`; whether it held.
    static bool StepUntil(const std::function<bool()>& condition, int frames = 5000);

    // Start-up to the home screen; the frames it took, or -1 when home never came.
    int StartToHome();
    // Home's Play, then frames until the current map is in play with the loading screen gone.
    bool PlayFromHome();
    // StartToHome and PlayFromHome; whether the map is in play.
    bool StartAndPlay();

    static Pennfold::Gameplay::GameplayController* Controller();
    // Frames until no walk, removal or flight of the board is left.
    static bool Settle();
    // Where a finger taps the animal: its collider's middle as the main camera sees it.
    static Platform::Vector2 ScreenPointOf(const Pennfold::Gameplay::MapItem_Animal& animal);
    // An animal, nearest the board's middle, that a tap at its screen point walks (not eats) and
    // the undo help walks back; none when the board has none. The board is as it was afterwards.
    static Pennfold::Gameplay::MapItem_Animal* FindUndoableWalker();
    // Undoes the newest walk and settles, so each benchmark iteration starts from the same board.
    static void UndoAndSettle();

private:
    std::filesystem::path _dataFolder;
};

} // namespace BenchSession
