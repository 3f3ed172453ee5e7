/*
 * Reads the shipped encryption settings and copies them into the static members that FilesManager
 * and StorageDataBase use. Load only returns a value; nothing takes effect until Apply runs, so it
 * has to come before the first save or load that relies on them.
 */
#include "foundation/storage/StorageEncryptionSettings.h"

#include "foundation/storage/FilesManager.h"
#include "foundation/storage/StorageDataBase.h"
#include "platform/io/ShippedSettings.h"

StorageEncryptionSettings StorageEncryptionSettings::Load() {
    StorageEncryptionSettings settings;
    Platform::ShippedSettings::Read(ContentPath, "[FilesManager]", "storage encryption settings", settings,
                                    Platform::ShippedSettings::Details::Withheld);
    return settings;
}

void StorageEncryptionSettings::Apply() const {
    Tovrik::FilesManager::FilesManager::IS_ENCYPT_GAME = IS_ENCYPT_GAME;
    Tovrik::FilesManager::FilesManager::ENCYPT_GAME_KEY = ENCYPT_GAME_KEY;
    Tovrik::DataStorage::StorageDataBase::isUseEncryption = isUseEncryption;
    Tovrik::DataStorage::StorageDataBase::PASSWORD = PASSWORD;
}
