#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/Preferences.h"
#include "platform/io/RecordType.h"

namespace Tovrik::DataStorage {

// Base of the save record's list sections. It adds no saved fields; it also offers a
// preference-backed save and load of any described record, optionally encrypted.
class StorageDataBase {
public:
    static constexpr const char* EncryptedIvKey = "Encrypted-IV";

    // The pass phrase of the optional encryption: configuration, set at start-up, never built in.
    static inline std::string PASSWORD;
    static inline bool isUseEncryption = false;

    // The initialisation vector of the last encrypted save, shared by every record.
    static std::string encryptedIV() { return Platform::Preferences::Shared().GetString(EncryptedIvKey); }
    static void SetEncryptedIV(std::string value) {
        Platform::Preferences::Shared().SetString(EncryptedIvKey, std::move(value));
    }

    virtual ~StorageDataBase() = default;

    // Serialisation hooks, run before writing and after reading; nothing to do here.
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}

    template <Platform::DescribedRecord T>
    static std::string ToJsonString(const T& data) {
        return Platform::JsonRecord::ToText(data);
    }
    // A record read from text; nothing when the text is not a record of T.
    template <Platform::DescribedRecord T>
    static std::optional<T> FromJSonString(std::string_view json) {
        T record{};
        auto result = Platform::JsonRecord::Read(json, record);
        if (!result.parsed) {
            Platform::Log::Error("[StorageDataBase] FromJSonString: " + result.message);
            return std::nullopt;
        }
        return record;
    }

    // Stores the record's JSON in the preferences under `name` (encrypted when switched on) and
    // gives the plain JSON.
    template <Platform::DescribedRecord T>
    static std::string SaveData(const T& data, std::string_view name) {
        std::string json = ToJsonString(data);
        StorePreference(json, name);
        return json;
    }
    // The record stored under `name`; nothing when there is none or it cannot be read.
    template <Platform::DescribedRecord T>
    static std::optional<T> LoadData(std::string_view name) {
        auto json = LoadPreference(name);
        if (!json) {
            return std::nullopt;
        }
        return FromJSonString<T>(*json);
    }

private:
    static void StorePreference(const std::string& json, std::string_view name);
    static std::optional<std::string> LoadPreference(std::string_view name);
};

} // namespace Tovrik::DataStorage
