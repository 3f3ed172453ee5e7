#pragma once

#include <optional>
#include <string>

#include "audio/AudioSettingsData.h"
#include "audio/VibrationsSettingsData.h"
#include "foundation/storage/ScriptableStorageDataT.h"
#include "gameplay/level/LevelUserData.h"
#include "modules/chest/ChestUserData.h"
#include "modules/currency/CurrencyUserData.h"
#include "modules/help/HelpUserData.h"
#include "modules/shop/ShopUserData.h"
#include "modules/tutorial/TutorialUserData.h"
#include "platform/io/DateTime.h"
#include "platform/io/RecordType.h"

namespace Pennfold {

// The one save record: the first-open date, the removed-ads flag and one section per module.
// Each module changes its own section and then saves the whole record (SelfSave). It is written
// to "Data_UserData", every field under its own name in declaration order.
class UserData : public Velloc::Internal::ScriptableStorageDataT<UserData> {
public:
    // The first-open date's text form. "/" and ":" are literal separators, never the device
    // culture's, so the text reads back the same on every device.
    static constexpr const char* FirstOpenDateFormat = "yyyy/MM/dd HH:mm:ss";
    static std::string FormatFirstOpenDate(const Platform::DateTime& utc);
    // Nothing for an empty text or one that is not in that form.
    static std::optional<Platform::DateTime> ParseFirstOpenDate(const std::string& text);

    const std::string& dateTimeFirstOpenApp() const { return _dateTimeFirstOpenApp; }
    // The stored date read back; nothing until it has been written (or when it cannot be read).
    std::optional<Platform::DateTime> dateTimeFirstOpenAppValue() const {
        return ParseFirstOpenDate(_dateTimeFirstOpenApp);
    }
    void SetDateTimeFirstOpenApp(const std::string& value);
    void SetDateTimeFirstOpenApp(const Platform::DateTime& utc) { SetDateTimeFirstOpenApp(FormatFirstOpenDate(utc)); }

    bool isRemovedAds() const { return _isRemovedAds; }
    void SetIsRemovedAds(bool value) { _isRemovedAds = value; }

    AudioManager::AudioSettingsData& audioSettingsData() { return _audioSettingsData; }
    ModuleVibrations::VibrationsSettingsData& vibrationsSettingsData() { return _vibrationsSettingsData; }
    ModuleLevel::LevelUserData& levelUserData() { return _levelUserData; }
    ModuleHelp::HelpUserData& curHelpUserData() { return _curHelpUserData; }
    ModuleCurrency::CurrencyUserData& currencyUserData() { return _currencyUserData; }
    ModuleChest::ChestUserData& chestUserData() { return _chestUserData; }
    ModuleShop::ShopUserData& shopUserData() { return _shopUserData; }
    ModuleTutorial::TutorialUserData& tutorialUserData() { return _tutorialUserData; }

    const AudioManager::AudioSettingsData& audioSettingsData() const { return _audioSettingsData; }
    const ModuleVibrations::VibrationsSettingsData& vibrationsSettingsData() const { return _vibrationsSettingsData; }
    const ModuleLevel::LevelUserData& levelUserData() const { return _levelUserData; }
    const ModuleHelp::HelpUserData& curHelpUserData() const { return _curHelpUserData; }
    const ModuleCurrency::CurrencyUserData& currencyUserData() const { return _currencyUserData; }
    const ModuleChest::ChestUserData& chestUserData() const { return _chestUserData; }
    const ModuleShop::ShopUserData& shopUserData() const { return _shopUserData; }
    const ModuleTutorial::TutorialUserData& tutorialUserData() const { return _tutorialUserData; }

private:
    friend const Platform::RecordType<UserData>& PlatformRecordType(const UserData*);

    std::string _dateTimeFirstOpenApp;
    bool _isRemovedAds = false;
    AudioManager::AudioSettingsData _audioSettingsData;
    ModuleVibrations::VibrationsSettingsData _vibrationsSettingsData;
    ModuleLevel::LevelUserData _levelUserData;
    ModuleHelp::HelpUserData _curHelpUserData;
    ModuleCurrency::CurrencyUserData _currencyUserData;
    ModuleChest::ChestUserData _chestUserData;
    ModuleShop::ShopUserData _shopUserData;
    ModuleTutorial::TutorialUserData _tutorialUserData;
};

PLATFORM_RECORD(UserData, "Pennfold.UserData", FIELD(_dateTimeFirstOpenApp), FIELD(_isRemovedAds),
                FIELD(_audioSettingsData), FIELD(_vibrationsSettingsData), FIELD(_levelUserData),
                FIELD(_curHelpUserData), FIELD(_currencyUserData), FIELD(_chestUserData), FIELD(_shopUserData),
                FIELD(_tutorialUserData))

} // namespace Pennfold
