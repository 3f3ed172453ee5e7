#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/storage/Encryption.h"
#include "foundation/storage/FilesManager.h"
#include "platform/core/Log.h"
#include "platform/io/Base64.h"
#include "tests/foundation/storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Tovrik::FilesManager::Encryption;
using Tovrik::FilesManager::FilesManager;

TEST(EncryptionTest, TheKeyIsTheTextsFirstSixteenBytesFilledWithZeros) {
    std::string once = Encryption::Encrypt("level 12 done", "secret");
    EXPECT_EQ(Encryption::Encrypt("level 12 done", "secret"), once); // fixed vector: same text, same cipher
    EXPECT_EQ(Encryption::Encrypt("level 12 done", std::string("secret\0\0\0", 9)), once);
    EXPECT_EQ(Encryption::Encrypt("x", "0123456789abcdefIGNORED"), Encryption::Encrypt("x", "0123456789abcdef"));
    EXPECT_NE(Encryption::Encrypt("level 12 done", "secreT"), once);
    EXPECT_EQ(Encryption::Decrypt(once, "secret"), "level 12 done");
}

TEST(EncryptionTest, FailedDecryptionsAreLoggedAndReportedThroughTheCallback) {
    std::vector<bool> reports;
    auto record = [&](bool ok) { reports.push_back(ok); };
    Platform::LogCapture log;
    EXPECT_EQ(Encryption::Decrypt("not base64!", "secret", record), "");
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    reports.clear();
    // Decodes as Base64 but is no cipher text of this key.
    EXPECT_EQ(Encryption::Decrypt(Platform::Base64::Encode(std::string(16, 'a')), "secret", record), "");
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.Count("Decode Exception: "), 2);
    EXPECT_EQ(Encryption::DecryptNetworkMessage("%%", "secret"), "");
    EXPECT_TRUE(log.Contains("Decode Exception:"));
}

TEST(EncryptionTest, DigestsAndChecksummedTexts) {
    EXPECT_EQ(Encryption::GetMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    std::optional<std::string> result;
    std::string sealed = Encryption::EncryptWithChecksum("coins=50", "secret");
    EXPECT_TRUE(Encryption::DecryptWithChecksum(sealed, "secret", result));
    EXPECT_EQ(result, "coins=50");

    Platform::LogCapture quiet;
    std::string tampered = Encryption::Encrypt("00000000000000000000000000000000,coins=50", "secret");
    EXPECT_FALSE(Encryption::DecryptWithChecksum(tampered, "secret", result));
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(Encryption::DecryptWithChecksum(Encryption::Encrypt(",x", "secret"), "secret", result));
    EXPECT_FALSE(Encryption::DecryptWithChecksum(Encryption::Encrypt("no comma", "secret"), "secret", result));
}

class FilesManagerTest : public StorageTesting::DataFolderFixture {
protected:
    void TearDown() override {
        FilesManager::IS_ENCYPT_GAME = true;
        FilesManager::ENCYPT_GAME_KEY.clear();
        DataFolderFixture::TearDown();
    }
};

TEST_F(FilesManagerTest, FilesRoundTripBelowTheDataFolder) {
    auto path = FilesManager::SaveTextFile("one\r\ntwo\nthree\n", "notes/today.txt");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, FilesManager::GetWritablePath("notes/today.txt"));
    EXPECT_EQ(FilesManager::LoadTextFile("notes/today.txt"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(FilesManager::LoadFile(*path, true)->size(), 15u);
    EXPECT_EQ(FilesManager::GetFiles("notes")->size(), 1u);
    EXPECT_TRUE(FilesManager::DeleteFile("notes/today.txt"));
    EXPECT_FALSE(FilesManager::DeleteFile("notes/today.txt"));
}

TEST_F(FilesManagerTest, EmptyAndMissingPathsGiveNothing) {
    EXPECT_FALSE(FilesManager::LoadFile("").has_value());
    EXPECT_FALSE(FilesManager::LoadFile("missing.bin").has_value());
    EXPECT_FALSE(FilesManager::GetFiles("").has_value());
    EXPECT_FALSE(FilesManager::GetFiles("nowhere").has_value());
    EXPECT_FALSE(FilesManager::SaveFile({1, 2}, "").has_value());
    EXPECT_FALSE(FilesManager::IsFileExist(""));
    // Asking about a file in a missing folder makes the folder.
    EXPECT_FALSE(FilesManager::IsFileExist("fresh/file.bin"));
    EXPECT_TRUE(fs::is_directory(_data.Path() / "fresh"));
}

TEST_F(FilesManagerTest, CreateDirectoryReplacesOnlyWhenAsked) {
    ASSERT_TRUE(FilesManager::SaveTextFile("x", "cache/a.txt").has_value());
    EXPECT_TRUE(FilesManager::CreateDirectory("cache").ok);
    EXPECT_TRUE(fs::exists(_data.Path() / "cache/a.txt"));
    EXPECT_TRUE(FilesManager::CreateDirectory("cache", true).ok);
    EXPECT_TRUE(fs::is_directory(_data.Path() / "cache"));
    EXPECT_FALSE(fs::exists(_data.Path() / "cache/a.txt"));
}

TEST_F(FilesManagerTest, EncodedTextsDecodeAndPlainTextsPassThrough) {
    FilesManager::ENCYPT_GAME_KEY = "k3y4gm";
    std::string encoded = FilesManager::EncodeData("{\"level\":3}");
    EXPECT_NE(encoded, "{\"level\":3}");
    EXPECT_EQ(FilesManager::DecodeData(encoded), "{\"level\":3}");
    Platform::LogCapture quiet;
    EXPECT_EQ(FilesManager::DecodeData("plain text, not base64"), "plain text, not base64");
    FilesManager::IS_ENCYPT_GAME = false;
    EXPECT_EQ(FilesManager::EncodeData("as is"), "as is");
    EXPECT_EQ(FilesManager::DecodeData(encoded), encoded);
}

} // namespace
