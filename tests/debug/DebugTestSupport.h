/*
 * Gives each debug panel test an empty world, time set back, registered widget templates and
 * preferences kept in a temporary folder. SetUp and TearDown undo the same shared state, so
 * nothing passes from one test to the next.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debug/panel/GMToolTemplates.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "tests/platform/io/TemporaryFolder.h"

namespace DebugTesting {

// A clean world, the panel's widget templates and a preferences store of the test's own.
class DebugFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Redirected before the shared preferences are reset, so that they are not opened again on
        // the real data folder.
        Platform::DataFolder::SetOverride(_folder.Path() / "data");
        Platform::Preferences::ResetShared();
        Reset();
        Tovrik::ModuleGMTool2::GMToolTemplates::RegisterAll();
    }
    void TearDown() override {
        Reset();
        Tovrik::ModuleGMTool2::GMToolTemplates::UnregisterAll();
        Platform::Preferences::ResetShared();
        Platform::DataFolder::SetOverride({});
    }
    static void Reset() {
        Platform::World::Instance().Reset();
        Platform::EventSystem::Reset();
        Platform::FrameLoop::ResetTime();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Sixty frames make one second, so Frames(15) is 0.25 s.
            Platform::FrameLoop::Step(1.0 / 60.0);
        }
    }
    // The names of the container's children, in order.
    static std::vector<std::string> ChildNames(const Platform::GameObject& container) {
        std::vector<std::string> names;
        for (int i = 0; i < container.ChildCount(); ++i) {
            names.push_back(container.Child(i)->Name());
        }
        return names;
    }

private:
    // Destroyed after TearDown, so the folder still exists while the data folder points into it.
    Pennfold::IoTesting::TemporaryFolder _folder;
};

} // namespace DebugTesting
