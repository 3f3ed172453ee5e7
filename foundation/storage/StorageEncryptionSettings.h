#pragma once

#include <string>

#include "platform/io/RecordType.h"

// The switches and keys of the storage encryption, as shipped in "configs/storageencryption":
// FilesManager's encoding of game texts and StorageDataBase's encrypted preference records. They
// are settings rather than values built into the program, so a build can change them; they are
// never written to the log.
struct StorageEncryptionSettings {
    static constexpr const char* ContentPath = "configs/storageencryption";

    // FilesManager.EncodeData and DecodeData encrypt with ENCYPT_GAME_KEY (six characters).
    bool IS_ENCYPT_GAME = true;
    std::string ENCYPT_GAME_KEY;
    // StorageDataBase.SaveData and LoadData encrypt with PASSWORD.
    bool isUseEncryption = false;
    std::string PASSWORD;

    // The shipped settings; a missing or broken file is logged and the defaults stand.
    static StorageEncryptionSettings Load();
    // Hands the switches and keys to FilesManager and StorageDataBase.
    void Apply() const;
};

PLATFORM_RECORD(StorageEncryptionSettings, "StorageEncryptionSettings", FIELD(IS_ENCYPT_GAME),
                FIELD(ENCYPT_GAME_KEY), FIELD(isUseEncryption), FIELD(PASSWORD))
