// The save record: any text either is no JSON object (and changes nothing) or loads what it can;
// a record that loaded saves, and what it saved loads back to the same record.
#include "foundation/storage/UserData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/io/JsonRecord.h"

using Pennfold::UserData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UserData record;
    const std::string defaults = Platform::JsonRecord::ToText(record);
    const Platform::JsonReadResult read = Platform::JsonRecord::Read(FuzzSupport::Text(data, size), record);
    const std::string saved = Platform::JsonRecord::ToText(record);
    if (!read.parsed) {
        FuzzSupport::Check(saved == defaults, "a text that is no record changed the record");
        return 0;
    }
    UserData again;
    const Platform::JsonReadResult back = Platform::JsonRecord::Read(saved, again);
    FuzzSupport::Check(back.ok, "a saved record does not load back");
    FuzzSupport::Check(Platform::JsonRecord::ToText(again) == saved, "a saved record loads back different");
    return 0;
}
