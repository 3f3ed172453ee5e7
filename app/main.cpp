// Entry point of the game. Headless for now: runs frames of an empty first scene.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/FrameLoop.h"

int main(int argc, char** argv) {
    long frames = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        }
    }
    for (long i = 0; i < frames; ++i) {
        Platform::FrameLoop::Step(1.0 / 60.0);
    }
    return 0;
}
