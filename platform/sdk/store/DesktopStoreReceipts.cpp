/*
 * Keeps the list in memory in step with a JSON file. Each change is made on a copy, written out
 * whole, and taken over only when the write succeeds, so memory does not run ahead of the disk.
 * Load has to come before the first change; otherwise that change would overwrite stored receipts
 * with a list that lacks them.
 */
#include "platform/sdk/store/DesktopStoreReceipts.h"

#include <algorithm>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"

namespace Platform::Sdk {
namespace {

// The file's shape: {"receipts":[{"transactionId":...,"productId":...,"finished":...}]}.
struct ReceiptsFile {
    std::vector<StoreReceipt> receipts;
};

PLATFORM_RECORD(ReceiptsFile, "Platform.Sdk.StoreReceiptsFile", FIELD(receipts))

} // namespace

void DesktopStoreReceipts::Load() {
    _receipts.clear();
    if (!Files::IsFile(_file)) {
        return;
    }
    std::string fault;
    ReceiptsFile read;
    if (ValueResult<std::string> text = Files::ReadText(_file); !text.ok) {
        fault = text.message;
    } else if (JsonReadResult result = JsonRecord::Read(text.value, read); !result.ok) {
        fault = result.message;
    } else if (std::any_of(read.receipts.begin(), read.receipts.end(), [](const StoreReceipt& receipt) {
                   return receipt.transactionId.empty() || receipt.productId.empty();
               })) {
        fault = "a receipt without its transaction or product id";
    }
    // The file is taken whole or not at all: one receipt without an id among three good ones
    // rejects all four.
    if (fault.empty()) {
        _receipts = std::move(read.receipts);
        return;
    }
    const std::filesystem::path aside = Files::UnreadableCopyPath(_file);
    std::error_code error;
    // The file is moved away because the next successful write would replace it. This overload
    // reports failure through the error code instead of throwing.
    std::filesystem::rename(_file, aside, error);
    Log::Error("[Store] The receipts file \"" + _file.string() + "\" is unreadable (" + fault + "); " +
               (error ? "it could not be set aside (" + error.message() + ")"
                      : "it is kept as \"" + aside.filename().string() + "\"") +
               " and the store starts without receipts");
}

Result DesktopStoreReceipts::Add(StoreReceipt receipt) {
    std::vector<StoreReceipt> receipts = _receipts;
    receipts.push_back(std::move(receipt));
    return Write(std::move(receipts));
}

Result DesktopStoreReceipts::Finish(const std::string& transactionId, bool keep) {
    std::vector<StoreReceipt> receipts = _receipts;
    auto found =
        std::find_if(receipts.begin(), receipts.end(), [&transactionId](const StoreReceipt& receipt) {
            return receipt.transactionId == transactionId && !receipt.finished;
        });
    // Nothing to change counts as success and skips the write.
    if (found == receipts.end()) {
        return Result::Success();
    }
    if (keep) {
        found->finished = true;
    } else {
        receipts.erase(found);
    }
    return Write(std::move(receipts));
}

Result DesktopStoreReceipts::Write(std::vector<StoreReceipt> receipts) {
    ReceiptsFile file{std::move(receipts)};
    // On failure the function returns before _receipts is touched, so callers still see the
    // previous list.
    if (Result written = Files::WriteAtomic(_file, JsonRecord::ToText(file)); !written) {
        return written;
    }
    _receipts = std::move(file.receipts);
    return Result::Success();
}

} // namespace Platform::Sdk
