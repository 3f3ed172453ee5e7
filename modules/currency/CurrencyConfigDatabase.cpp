/*
 * Reads the currency configuration from JSON and checks it before handing it out. Load fetches the
 * content text and passes it to FromText, which fills a database and tests its entries in order.
 * The first fault ends the load, and each failure goes through Fail, so a caller gets either a
 * checked database or a message.
 */
#include "modules/currency/CurrencyConfigDatabase.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"

namespace Pennfold::ModuleCurrency {

namespace {

using Loaded = Platform::ValueResult<std::shared_ptr<const CurrencyConfigDatabase>>;

// 2 | 4 is 6, the mask of the bits an entry may set.
constexpr std::int32_t KnownFlags = static_cast<std::int32_t>(CurrencyAdjustableType::add) |
                                    static_cast<std::int32_t>(CurrencyAdjustableType::substract);

// Logs the message and returns the same text, so the caller need not log it again.
Loaded Fail(std::string_view sourceName, const std::string& fault) {
    std::string message = "currency configuration \"" + std::string(sourceName) + "\": " + fault;
    Platform::Log::Error("[CurrencyConfigDatabase] Load | FAILED | " + message);
    return Loaded::Failure(std::move(message));
}

} // namespace

Loaded CurrencyConfigDatabase::Load(std::string_view relativePath) {
    Platform::ValueResult<std::string> text = Platform::ContentFolder::LoadText(relativePath);
    if (!text.ok) {
        return Fail(relativePath, text.message);
    }
    return FromText(text.value, relativePath);
}

Loaded CurrencyConfigDatabase::FromText(std::string_view text, std::string_view sourceName) {
    auto database = std::make_shared<CurrencyConfigDatabase>();
    Platform::JsonReadResult read = Platform::JsonRecord::Read(text, *database);
    if (!read.ok) {
        // The parsed flag tells text that is no JSON object from an object holding a value that
        // does not fit its field.
        return Fail(sourceName, (read.parsed ? "unreadable value: " : "not a JSON object: ") + read.message);
    }
    const Platform::EnumType& currencyTypes = Platform::EnumTypeOf<CurrencyType>();
    for (std::size_t i = 0; i < database->_defaultConfigs.size(); ++i) {
        const CurrencyConfig& config = database->_defaultConfigs[i];
        // Entries are counted from 1 in messages, so index 0 is reported as "entry #1".
        const std::string entry = "entry #" + std::to_string(i + 1);
        const auto type = static_cast<std::int64_t>(config.currencyType());
        if (currencyTypes.NameOf(type) == nullptr) {
            return Fail(sourceName,
                        entry + ": _currencyType " + std::to_string(type) + " is not a CurrencyType");
        }
        const auto flags = static_cast<std::int32_t>(config.adjustableType());
        // Tests for bits outside the mask: 0, 2, 4 and 6 pass, while 3 leaves bit 1 over and
        // fails.
        if ((flags & ~KnownFlags) != 0) {
            return Fail(sourceName, entry + ": _adjustableType " + std::to_string(flags) +
                                        " holds flags other than add (2) and substract (4)");
        }
    }
    // The result points to a const database, so those who share it cannot change the checked
    // entries through it.
    return Loaded::Success(std::move(database));
}

} // namespace Pennfold::ModuleCurrency
