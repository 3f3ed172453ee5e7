// Linked into every fuzz target: the set-up all of them share, done once before the first input.
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::ContentFolder::SetRoot(std::filesystem::path(PENNFOLD_SOURCE_DIR) / "content");
    // The readers log every fault they find, which would drown the fuzzer's own report.
    Platform::Log::SetEnabled(false);
    return 0;
}
