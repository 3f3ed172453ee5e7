#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/io/JsonText.h"

namespace SdkTest {

inline constexpr double Frame = 0.02;

// A clean world and clock, with nothing left in the main-thread queue.
inline void Clean() {
    Platform::World::Instance().Reset();
    Platform::FrameLoop::ResetTime();
    Platform::MainThreadQueue::RunPending();
}

// Steps frames (letting real time pass, for answers from worker threads) until the condition
// holds; the limit only keeps a broken test from hanging.
inline bool StepUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        Platform::FrameLoop::Step(Frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline void Steps(int count) {
    for (int i = 0; i < count; ++i) {
        Platform::FrameLoop::Step(Frame);
    }
}

// The records of a JSON-lines file, one per line; a line that does not parse fails the test.
inline std::vector<Platform::JsonValue> ReadLines(const std::filesystem::path& file) {
    std::vector<Platform::JsonValue> records;
    auto text = Platform::Files::ReadText(file);
    if (!text.ok) {
        return records;
    }
    std::size_t start = 0;
    while (start < text.value.size()) {
        std::size_t end = text.value.find('\n', start);
        const std::string line = text.value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto parsed = Platform::JsonText::Parse(line);
        EXPECT_TRUE(parsed.ok) << "line " << records.size() + 1 << ": " << line;
        records.push_back(parsed.value);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return records;
}

} // namespace SdkTest
