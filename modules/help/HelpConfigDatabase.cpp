/*
 * Turns JSON text into a shared, read-only list of helps, or into a failure with a message. Load
 * fetches the text from the content folder and hands it to FromText, which parses it and then
 * checks the entries' types. Both report through Fail, so a failure is logged as well as returned.
 */
#include "modules/help/HelpConfigDatabase.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"

namespace Pennfold::ModuleHelp {

namespace {

using Loaded = Platform::ValueResult<std::shared_ptr<const HelpConfigDatabase>>;

Loaded Fail(std::string_view sourceName, const std::string& fault) {
    std::string message = "help configuration \"" + std::string(sourceName) + "\": " + fault;
    Platform::Log::Error("[HelpConfigDatabase] Load | FAILED | " + message);
    return Loaded::Failure(std::move(message));
}

} // namespace

Loaded HelpConfigDatabase::Load(std::string_view relativePath) {
    Platform::ValueResult<std::string> text = Platform::ContentFolder::LoadText(relativePath);
    if (!text.ok) {
        return Fail(relativePath, text.message);
    }
    return FromText(text.value, relativePath);
}

Loaded HelpConfigDatabase::FromText(std::string_view text, std::string_view sourceName) {
    auto database = std::make_shared<HelpConfigDatabase>();
    Platform::JsonReadResult read = Platform::JsonRecord::Read(text, *database);
    if (!read.ok) {
        // The parsed flag separates a JSON object holding a bad value from text that is no JSON
        // object at all.
        return Fail(sourceName, (read.parsed ? "unreadable value: " : "not a JSON object: ") + read.message);
    }
    const Platform::EnumType& helpTypes = Platform::EnumTypeOf<HelpType>();
    // One unknown type fails the whole load, even in a disabled entry. The message counts from 1,
    // so index 0 is reported as entry #1.
    for (std::size_t i = 0; i < database->_helpConfigs.size(); ++i) {
        const auto type = static_cast<std::int64_t>(database->_helpConfigs[i].helpType());
        if (helpTypes.NameOf(type) == nullptr) {
            return Fail(sourceName, "entry #" + std::to_string(i + 1) + ": _helpType " +
                                        std::to_string(type) + " is not a HelpType");
        }
    }
    return Loaded::Success(std::move(database));
}

} // namespace Pennfold::ModuleHelp
