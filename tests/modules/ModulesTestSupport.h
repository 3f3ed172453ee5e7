/*
 * Gives a test a reset world, an empty temporary data folder and its own published save record,
 * then takes them down again. A derived fixture calls the base SetUp before its own set-up and the
 * base TearDown after its own clean-up. Tests then look at the record through userData and at the
 * file on disk through SavedText.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/services/GameServicesBase.h"
#include "foundation/storage/UserData.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/Preferences.h"

namespace ModulesTesting {

// The save record, counting its saves.
class CountingUserData : public Pennfold::UserData {
public:
    int saves = 0;
    Platform::Result SelfSave() override {
        ++saves;
        return Pennfold::UserData::SelfSave();
    }
};

// A fresh world, a temporary data folder and a published save record per test.
class ModulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
        // mkdtemp replaces the six trailing X in place, so the pattern has to be a writable string
        // and holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "pennfold-modules-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _dataFolder = pattern;
        Platform::DataFolder::SetOverride(_dataFolder);
        Platform::Preferences::ResetShared();
        userData = std::make_unique<CountingUserData>();
        userData->SetToStatic();
    }
    void TearDown() override {
        // The world is reset while userData is still alive, so objects torn down here do not
        // outlive the record they may use.
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
        userData.reset();
        Platform::Preferences::ResetShared();
        Platform::DataFolder::SetOverride({});
        // Passing an error_code keeps a failed removal from throwing out of TearDown.
        std::error_code error;
        std::filesystem::remove_all(_dataFolder, error);
    }

    // Runs a service's whole load, stepping frames until it is initialised (at most 30).
    static void Start(Tovrik::GameInitializer::GameServicesBase& service) {
        auto load = service.DoLoadService({}, {}, Platform::CancellationToken::None());
        for (int frame = 0; frame < 30 && !service.isInitialized(); ++frame) {
            Platform::FrameLoop::Step(1.0 / 60.0);
        }
        // A fatal failure returns from this helper only; the calling test carries on.
        ASSERT_TRUE(service.isInitialized());
    }

    std::filesystem::path SavePath() const { return _dataFolder / "Data_UserData"; }
    std::string SavedText() const {
        auto text = Platform::Files::ReadText(SavePath());
        EXPECT_TRUE(text.ok) << text.message;
        return text.value;
    }

    std::unique_ptr<CountingUserData> userData;

private:
    std::filesystem::path _dataFolder;
};

} // namespace ModulesTesting
