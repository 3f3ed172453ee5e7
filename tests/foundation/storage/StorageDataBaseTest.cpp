/*
 * Saves a currency record through StorageDataBase, plain and encrypted, and checks the AES helper
 * by itself. SaveData returns the JSON while the stored form goes to the shared preferences, so
 * comparing the two shows whether encryption took place. The encryption switch and the password
 * are static and must hold the same values for a load as for the save before it.
 */
#include <gtest/gtest.h>

#include "foundation/storage/AESEncryption.h"
#include "foundation/storage/StorageDataBase.h"
#include "modules/currency/CurrencyUserData.h"
#include "platform/core/Log.h"
#include "tests/foundation/storage/StorageTestSupport.h"

namespace {

using Pennfold::ModuleCurrency::CurrencyData;
using Pennfold::ModuleCurrency::CurrencyType;
using Pennfold::ModuleCurrency::CurrencyUserData;
using Tovrik::Crypto::AESEncryption;
using Tovrik::DataStorage::StorageDataBase;

class StorageDataBaseTest : public StorageTesting::DataFolderFixture {
protected:
    // The switch and password outlive the test object, so they are reset here to keep later tests
    // on plain storage.
    void TearDown() override {
        StorageDataBase::isUseEncryption = false;
        StorageDataBase::PASSWORD.clear();
        DataFolderFixture::TearDown();
    }
    static CurrencyUserData Sample() {
        CurrencyUserData data;
        data.currencyDatas() = {CurrencyData(CurrencyType::coin, 42)};
        return data;
    }
};

TEST_F(StorageDataBaseTest, PlainSaveStoresTheJsonAndClearsTheVector) {
    std::string json = StorageDataBase::SaveData(Sample(), "currency");
    // The currency type is stored as its number, 0 for coin, so renumbering the enum would change
    // the meaning of stored data.
    EXPECT_EQ(json, R"({"_currencyDatas":[{"_currencyType":0,"_amount":42}]})");
    EXPECT_EQ(Platform::Preferences::Shared().GetString("currency"), json);
    EXPECT_EQ(StorageDataBase::encryptedIV(), "");
    auto loaded = StorageDataBase::LoadData<CurrencyUserData>("currency");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, Sample());
    EXPECT_FALSE(StorageDataBase::LoadData<CurrencyUserData>("missing").has_value());
}

TEST_F(StorageDataBaseTest, EncryptedSaveKeepsNoPlainTextAndNeedsThePassword) {
    StorageDataBase::isUseEncryption = true;
    StorageDataBase::PASSWORD = "a pass phrase";
    std::string json = StorageDataBase::SaveData(Sample(), "currency");
    std::string stored = Platform::Preferences::Shared().GetString("currency");
    EXPECT_NE(stored, json);
    EXPECT_FALSE(StorageDataBase::encryptedIV().empty());
    auto loaded = StorageDataBase::LoadData<CurrencyUserData>("currency");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, Sample());

    // Just the password changes; the stored text and its vector stay as saved. A wrong password
    // gives no value and a log line that names the key.
    StorageDataBase::PASSWORD = "another phrase";
    Platform::LogCapture log;
    EXPECT_FALSE(StorageDataBase::LoadData<CurrencyUserData>("currency").has_value());
    EXPECT_TRUE(log.Contains("[StorageDataBase] LoadData: currency cannot be decrypted"));
}

TEST(AESEncryptionTest, EachEncryptionHasAFreshVectorAndDecryptsBack) {
    auto first = AESEncryption::Encrypt("hello", "secret");
    auto second = AESEncryption::Encrypt("hello", "secret");
    ASSERT_TRUE(first.ok && second.ok);
    // Text and password are the same in both calls, so the differing cipher texts come from the
    // vector, which must be kept with the text to decrypt it.
    EXPECT_NE(first.value.IV, second.value.IV);
    EXPECT_NE(first.value.EncryptedText, second.value.EncryptedText);
    auto plain = AESEncryption::Decrypt(first.value, "secret");
    ASSERT_TRUE(plain.ok) << plain.message;
    EXPECT_EQ(plain.value, "hello");
    // Valid cipher text with a malformed vector must come back as a failed result.
    EXPECT_FALSE(AESEncryption::Decrypt(first.value.EncryptedText, "not base64!", "secret").ok);
}

} // namespace
