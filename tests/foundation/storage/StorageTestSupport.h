/*
 * Gives a storage test its own folder on disk and points the static data folder setting at it. The
 * fixture holds the folder as a member, so gtest runs TearDown, which lifts the override, before
 * the folder is deleted. Write faults and shared preferences are not part of the test object, so
 * they are reset there too, even after a failed assertion.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/Preferences.h"

namespace StorageTesting {

// A fresh data folder per test, removed afterwards.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& tag) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("pennfold-" + tag + "-XXXXXX")).string();
        // mkdtemp swaps the six X's for a unique suffix inside the buffer, so pattern then holds
        // the real path.
        char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        // The error_code overload reports filesystem errors without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Points the data folder (and the shared preferences) at a temporary folder for one test.
class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::DataFolder::SetOverride(_data.Path());
        Platform::Preferences::ResetShared();
    }
    void TearDown() override {
        Platform::Files::InjectWriteFaultForTests(Platform::Files::WriteFault::None);
        Platform::Preferences::ResetShared();
        Platform::DataFolder::SetOverride({});
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        auto text = Platform::Files::ReadText(path);
        EXPECT_TRUE(text.ok) << text.message;
        return text.value;
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        auto written = Platform::Files::WriteAtomic(path, text);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(written.ok) << written.message;
    }

    TemporaryFolder _data{"data"};
};

} // namespace StorageTesting
