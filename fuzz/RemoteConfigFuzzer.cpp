// The remote configuration text, as start-up reads it with ParseConfig: any text either reads as
// the record (nested blocks and lists replacing the defaults) or fails with a message, and then
// ParseConfig gives the defaults; a record that read writes a text that reads back the same, as
// the stored copy of the next run does. The text is logged with its keys masked, which keeps its
// length, and the update notice picks a value from versions the text gave.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/io/JsonRecord.h"
#include "services/firebase/FirebaseConfig.h"
#include "services/firebase/FirebaseManager.h"

using Velloc::Services::FirebaseManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(FuzzSupport::Text(data, size));
    FuzzSupport::Check(FirebaseManager::MaskKeys(text).size() == text.size(), "masking changed the text's length");

    Platform::ValueResult<FirebaseConfig> read = FirebaseManager::ReadConfig<FirebaseConfig>(text);
    if (!read.ok) {
        FuzzSupport::Check(!read.message.empty(), "a text that does not read gave no reason");
        return 0;
    }
    const std::string written = Platform::JsonRecord::ToText(read.value);
    Platform::ValueResult<FirebaseConfig> again = FirebaseManager::ReadConfig<FirebaseConfig>(written);
    FuzzSupport::Check(again.ok, "a configuration that read writes a text that does not read");
    FuzzSupport::Check(Platform::JsonRecord::ToText(again.value) == written,
                       "a configuration that read reads back different");

    for (Velloc::Services::BoolConfigByVersion* notice : {&read.value.UpdateVersion.NotifyUpdate,
                                                          &read.value.UpdateVersion.ForceUpdate}) {
        const std::string version = notice->configs.empty() ? std::string("1.0") : notice->configs.back().version;
        (void)notice->GetValueGreaterEqualTo(version);
    }
    return 0;
}
