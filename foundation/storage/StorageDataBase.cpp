/*
 * Moves a record's JSON text in and out of the preferences, encrypted or plain. A save writes the
 * text under the record's name and the vector under EncryptedIvKey; a load decides by that stored
 * vector, not by isUseEncryption, whether to decrypt.
 */
#include "foundation/storage/StorageDataBase.h"

#include "foundation/storage/AESEncryption.h"

namespace Tovrik::DataStorage {

using Platform::Log;
using Platform::Preferences;

void StorageDataBase::StorePreference(const std::string& json, std::string_view name) {
    Preferences& preferences = Preferences::Shared();
    if (isUseEncryption) {
        auto encrypted = Crypto::AESEncryption::Encrypt(json, PASSWORD);
        if (!encrypted.ok) {
            // Never fall back to storing the plain text when encryption was asked for.
            Log::Error("[StorageDataBase] SaveData: " + std::string(name) + " not stored: " + encrypted.message);
            // Returns before any key is set, so the preferences keep what they held.
            return;
        }
        preferences.SetString(EncryptedIvKey, encrypted.value.IV);
        preferences.SetString(name, encrypted.value.EncryptedText);
    } else {
        preferences.SetString(EncryptedIvKey, "");
        preferences.SetString(name, json);
    }
    // A failed Save is only logged: SaveData still returns the JSON, so its caller cannot tell
    // from the result.
    if (auto saved = preferences.Save(); !saved.ok) {
        Log::Error("[StorageDataBase] SaveData: " + std::string(name) + ": " + saved.message);
    }
}

std::optional<std::string> StorageDataBase::LoadPreference(std::string_view name) {
    Preferences& preferences = Preferences::Shared();
    if (!preferences.HasKey(name)) {
        // A name that was not stored gives nothing without a log line, unlike a failed decryption.
        return std::nullopt;
    }
    std::string text = preferences.GetString(name);
    std::string iv = encryptedIV();
    if (iv.empty()) {
        return text;
    }
    auto plain = Crypto::AESEncryption::Decrypt(text, iv, PASSWORD);
    if (!plain.ok) {
        Log::Error("[StorageDataBase] LoadData: " + std::string(name) + " cannot be decrypted: " + plain.message);
        return std::nullopt;
    }
    return plain.value;
}

} // namespace Tovrik::DataStorage
