/*
 * Checks the text cipher, the checksummed form built on it, the file helpers that work below a
 * data folder, and the settings that supply switches and keys. Cipher faults are looked at twice:
 * through the Try calls, which hand back a message, and through the plain calls, which give an
 * empty result and write to the log. The file tests pass relative paths to FilesManager and then
 * look at the real disk through the fixture's folder. Switches and keys are static state shared by
 * the whole process, so the fixture puts the defaults back after each test.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/storage/Encryption.h"
#include "foundation/storage/FilesManager.h"
#include "foundation/storage/StorageDataBase.h"
#include "foundation/storage/StorageEncryptionSettings.h"
#include "platform/core/Log.h"
#include "platform/io/Base64.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/Md5.h"
#include "tests/foundation/storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Tovrik::FilesManager::Encryption;
using Tovrik::FilesManager::FilesManager;

TEST(EncryptionTest, TheKeyIsTheTextsFirstSixteenBytesFilledWithZeros) {
    std::string once = Encryption::Encrypt("level 12 done", "secret");
    EXPECT_EQ(Encryption::Encrypt("level 12 done", "secret"), once); // fixed vector: same text, same cipher
    // The explicit length 9 keeps the three zero bytes, which a conversion from a plain literal
    // would cut at the first zero. Six letters filled up to sixteen bytes and nine bytes filled up
    // to sixteen then give the same key, so the cipher text must match.
    EXPECT_EQ(Encryption::Encrypt("level 12 done", std::string("secret\0\0\0", 9)), once);
    // The longer key has 23 bytes; the seven after the sixteenth have no effect.
    EXPECT_EQ(Encryption::Encrypt("x", "0123456789abcdefIGNORED"), Encryption::Encrypt("x", "0123456789abcdef"));
    EXPECT_NE(Encryption::Encrypt("level 12 done", "secreT"), once);
    EXPECT_EQ(Encryption::Decrypt(once, "secret"), "level 12 done");
}

TEST(EncryptionTest, EachDecryptionReportsOneResultNamingItsFault) {
    struct Case {
        const char* label;
        std::string encrypted;
        const char* key;
        const char* fault; // empty: it decrypts
    };
    // The rows fail at successive stages: the Base64 decoding, then the length, then the padding.
    // "abc" decodes to 3 bytes, which is no multiple of 16; sixteen bytes of 'a' pass the length
    // check and fail at the padding. The same text and key give the same cipher text, so the
    // wrong-key row ends at the same stage in each run.
    const std::vector<Case> cases{
        {"good", Encryption::Encrypt("level 12 done", "secret"), "secret", ""},
        {"not Base64", "not base64!", "secret", "not Base64"},
        {"not whole blocks", Platform::Base64::Encode(std::string("abc")), "secret", "16-byte blocks"},
        {"no cipher text of the key", Platform::Base64::Encode(std::string(16, 'a')), "secret", "bad padding"},
        {"wrong key", Encryption::Encrypt("level 12 done", "secret"), "Secret", "bad padding"},
    };
    for (const Case& c : cases) {
        // Runs before the log capture starts, so the log count below covers Decrypt alone.
        auto tried = Encryption::TryDecrypt(c.encrypted, c.key);
        // A list rather than a single flag, so that a callback that runs twice or not at all fails
        // the comparison with the one-element list.
        std::vector<bool> reports;
        Platform::LogCapture log;
        std::string text = Encryption::Decrypt(c.encrypted, c.key, [&](bool ok) { reports.push_back(ok); });
        const bool good = std::string(c.fault).empty();
        EXPECT_EQ(reports, std::vector<bool>{good}) << c.label;
        EXPECT_EQ(tried.ok, good) << c.label;
        if (good) {
            EXPECT_EQ(text, "level 12 done");
            EXPECT_EQ(tried.value, "level 12 done");
            EXPECT_EQ(log.Count("Decode Exception"), 0);
        } else {
            EXPECT_EQ(text, "") << c.label;
            EXPECT_NE(tried.message.find(c.fault), std::string::npos) << c.label << ": " << tried.message;
            EXPECT_EQ(log.Count("Decode Exception: "), 1) << c.label;
        }
    }
    Platform::LogCapture log;
    // The network variant reports the same fault as Decrypt, but its log text has no space after
    // the colon, so the two prefixes are not interchangeable in these checks.
    EXPECT_EQ(Encryption::DecryptNetworkMessage("%%", "secret"), "");
    EXPECT_TRUE(log.Contains("Decode Exception:not Base64"));
}

TEST(EncryptionTest, DigestsAndChecksummedTexts) {
    // The digest is written in upper-case hex, and the checksum comparison further down depends on
    // that letter case.
    EXPECT_EQ(Encryption::GetMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Encryption::GetMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    std::optional<std::string> result;
    std::string sealed = Encryption::EncryptWithChecksum("coins=50,stars=3", "secret");
    EXPECT_TRUE(Encryption::DecryptWithChecksum(sealed, "secret", result));
    EXPECT_EQ(result, "coins=50,stars=3"); // split at the first comma only

    struct Case {
        const char* label;
        std::string encrypted;
        const char* fault;
    };
    // The sealed form is the checksum, a comma and the text, all encrypted together. The rows
    // encrypt such texts by hand with the right key, so they pass the padding check and fail at
    // the checksum itself. The lower-case row holds the right digest in the wrong letter case,
    // which counts as a mismatch. In ",x" the comma stands at position 0, which is treated like
    // having no comma.
    const std::vector<Case> cases{
        {"checksum changed", Encryption::Encrypt("00000000000000000000000000000000,coins=50", "secret"),
         "checksum mismatch"},
        {"lower-case checksum", Encryption::Encrypt(Platform::Md5::Hex("coins=50").value + ",coins=50", "secret"),
         "checksum mismatch"},
        {"empty checksum", Encryption::Encrypt(",x", "secret"), "no checksum"},
        {"no comma", Encryption::Encrypt("no comma", "secret"), "no checksum"},
        {"wrong key", sealed, "bad padding"},
    };
    for (const Case& c : cases) {
        // One row needs the wrong key; the others must decrypt properly to get as far as the
        // checksum.
        const char* key = std::string(c.label) == "wrong key" ? "Secret" : "secret";
        auto tried = Encryption::TryDecryptWithChecksum(c.encrypted, key);
        EXPECT_FALSE(tried.ok) << c.label;
        EXPECT_NE(tried.message.find(c.fault), std::string::npos) << c.label << ": " << tried.message;
        Platform::LogCapture quiet;
        // Filled before each call, so the check below proves that a failure clears the result
        // instead of leaving an earlier value in it.
        result = "stale";
        EXPECT_FALSE(Encryption::DecryptWithChecksum(c.encrypted, key, result)) << c.label;
        EXPECT_FALSE(result.has_value()) << c.label;
    }
}

class FilesManagerTest : public StorageTesting::DataFolderFixture {
protected:
    // Applying default-constructed settings resets the static switches and keys that the tests
    // overwrite, and the empty root undoes the temporary content folder. Without this, a key set
    // in one test would change the outcome of the next.
    void TearDown() override {
        StorageEncryptionSettings{}.Apply();
        Platform::ContentFolder::SetRoot({});
        DataFolderFixture::TearDown();
    }
};

TEST_F(FilesManagerTest, FilesRoundTripBelowTheDataFolder) {
    auto path = FilesManager::SaveTextFile("one\r\ntwo\nthree\n", "notes/today.txt");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, FilesManager::GetWritablePath("notes/today.txt"));
    // Both line ends are accepted and removed, and the final line end does not produce a fourth,
    // empty line.
    EXPECT_EQ(FilesManager::LoadTextFile("notes/today.txt"), (std::vector<std::string>{"one", "two", "three"}));
    // The bytes are stored as given, carriage return included: 5 for "one\r\n", 4 for "two\n" and
    // 6 for "three\n" make 15. The true goes with the full path that the save returned, where the
    // other calls use the relative one.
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
    // With true the folder is emptied by replacing it; the call without it above has to leave the
    // existing file alone.
    EXPECT_TRUE(FilesManager::CreateDirectory("cache", true).ok);
    EXPECT_TRUE(fs::is_directory(_data.Path() / "cache"));
    EXPECT_FALSE(fs::exists(_data.Path() / "cache/a.txt"));
    EXPECT_TRUE(FilesManager::CreateDirectory("fresh/deeper").ok);
    EXPECT_TRUE(fs::is_directory(_data.Path() / "fresh/deeper"));
}

// Nothing outside the data folder, nor the folder itself, is made, written, read or deleted
// through a relative path.
TEST_F(FilesManagerTest, PathsThatLeaveTheDataFolderAreRefused) {
    StorageTesting::TemporaryFolder outside("outside");
    const fs::path victim = outside.Path() / "keep.txt";
    WriteFile(victim, "keep");
    // Gives the data folder some content, so that a replacing CreateDirectory which wrongly
    // accepted the folder itself would be noticed at the end of the test.
    ASSERT_TRUE(FilesManager::SaveTextFile("player", "Data_UserData").has_value());
    // Goes one step up and then down by the other folder's name, which reaches that folder when
    // both temporary folders have the same parent.
    const std::string escape = (fs::path("..") / outside.Path().filename()).string();

    // The first three paths resolve to the data folder itself. The next names the outside folder,
    // the fifth goes out, comes back in and ends at the parent, and the last climbs two levels.
    // The check therefore has to work on the resolved path, not on its beginning. Passing true
    // asks for replacement, so the refusal must come before anything is deleted.
    for (const std::string& folder : {std::string(), std::string("."), std::string("cache/.."), escape,
                                      escape + "/../" + _data.Path().filename().string() + "/..", std::string("../..")}) {
        Platform::Result made = FilesManager::CreateDirectory(folder, true);
        EXPECT_FALSE(made.ok) << folder;
        EXPECT_NE(made.message.find("nothing was made or deleted"), std::string::npos) << made.message;
    }
    // Starts after the loop so that the refusals of CreateDirectory do not add to the count of
    // five, one for each call below.
    Platform::LogCapture log;
    EXPECT_FALSE(FilesManager::DeleteFile(escape + "/keep.txt"));
    EXPECT_FALSE(FilesManager::SaveTextFile("over", escape + "/keep.txt").has_value());
    EXPECT_FALSE(FilesManager::LoadFile(escape + "/keep.txt").has_value());
    EXPECT_FALSE(FilesManager::GetFiles(escape).has_value());
    EXPECT_FALSE(FilesManager::IsFileExist(escape + "/made/file.bin"));
    EXPECT_EQ(log.Count("leaves the data folder; refused"), 5);

    EXPECT_EQ(ReadFile(victim), "keep");
    // IsFileExist creates a missing parent folder for paths inside the data folder, so a refused
    // path has to be stopped before that step.
    EXPECT_FALSE(fs::exists(outside.Path() / "made"));
    EXPECT_EQ(ReadFile(_data.Path() / "Data_UserData"), "player");
    // A path that only passes through its parent and comes back stays inside.
    EXPECT_TRUE(FilesManager::LoadFile("cache/../Data_UserData").has_value());
}

TEST_F(FilesManagerTest, EncodedTextsDecodeAndPlainTextsPassThrough) {
    FilesManager::ENCYPT_GAME_KEY = "k3y4gm";
    std::string encoded = FilesManager::EncodeData("{\"level\":3}");
    EXPECT_NE(encoded, "{\"level\":3}");
    EXPECT_EQ(FilesManager::DecodeData(encoded), "{\"level\":3}");
    Platform::LogCapture quiet;
    // A text that cannot be decoded comes back unchanged, so callers can pass plain and encoded
    // texts through the same function.
    EXPECT_EQ(FilesManager::DecodeData("plain text, not base64"), "plain text, not base64");
    // The switch works in both directions: with it off, encoding returns its input, and a text
    // encoded earlier stays encoded.
    FilesManager::IS_ENCYPT_GAME = false;
    EXPECT_EQ(FilesManager::EncodeData("as is"), "as is");
    EXPECT_EQ(FilesManager::DecodeData(encoded), encoded);
}

TEST_F(FilesManagerTest, TheEncryptionSwitchesAndKeysAreShippedSettings) {
    // Loaded before the content root is moved below, so these values are the project's own
    // settings and not the broken file.
    StorageEncryptionSettings shipped = StorageEncryptionSettings::Load();
    EXPECT_TRUE(shipped.IS_ENCYPT_GAME);
    EXPECT_EQ(shipped.ENCYPT_GAME_KEY.size(), 6u);
    EXPECT_FALSE(shipped.isUseEncryption);
    EXPECT_FALSE(shipped.PASSWORD.empty());
    // Copies the loaded values into the static members, which the next two checks read back
    // through FilesManager and StorageDataBase.
    shipped.Apply();
    EXPECT_EQ(FilesManager::EncodeData("{\"level\":3}"), Encryption::Encrypt("{\"level\":3}", shipped.ENCYPT_GAME_KEY));
    EXPECT_EQ(Tovrik::DataStorage::StorageDataBase::PASSWORD, shipped.PASSWORD);

    // A broken file leaves the defaults and never shows its keys in the log.
    StorageTesting::TemporaryFolder content("content");
    // The text stops before the closing quote and brace, so both keys have already gone past the
    // parser when it fails. An error message that quoted its input would show them.
    WriteFile(content.Path() / "configs/storageencryption.json", "{\"ENCYPT_GAME_KEY\":\"k3y4gm\",\"PASSWORD\":\"hunter2");
    Platform::ContentFolder::SetRoot(content.Path());
    Platform::LogCapture log;
    StorageEncryptionSettings broken = StorageEncryptionSettings::Load();
    EXPECT_TRUE(broken.ENCYPT_GAME_KEY.empty());
    EXPECT_TRUE(log.Contains("[FilesManager] Storage encryption settings configs/storageencryption are broken"));
    EXPECT_FALSE(log.Contains("k3y4gm"));
    EXPECT_FALSE(log.Contains("hunter2"));
}

} // namespace
