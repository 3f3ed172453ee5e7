#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/RecordType.h"
#include "platform/io/Result.h"

namespace Platform::Sdk {

// One purchase the desktop store made: pending until the game has granted it, then kept while it
// is a non-consumable the player owns (a consumable's receipt goes once granted).
struct StoreReceipt {
    std::string transactionId;
    std::string productId;
    bool finished = false;

    bool operator==(const StoreReceipt&) const = default;
};

PLATFORM_RECORD(StoreReceipt, "Platform.Sdk.StoreReceipt", FIELD(transactionId), FIELD(productId),
                FIELD(finished))

// The desktop store's receipts, in a file of the player's data folder, written atomically after
// every change: the pending ones are handed over again at the next start, and the owned ones come
// back with a restore, also on a fresh save.
class DesktopStoreReceipts {
public:
    static constexpr const char* FileName = "store-receipts.json";

    explicit DesktopStoreReceipts(std::filesystem::path file) : _file(std::move(file)) {}

    // Reads the file. A missing file holds no receipts; an unreadable one is set aside beside
    // itself (logged, so no purchase record is lost) and none are kept.
    void Load();
    const std::vector<StoreReceipt>& All() const { return _receipts; }
    const std::filesystem::path& File() const { return _file; }

    // Each writes the whole list; when the write fails the list stays as it was and the message
    // names the file.
    Result Add(StoreReceipt receipt);
    // The game granted the purchase: the receipt is kept as owned, or dropped when !keep. An
    // unknown or already finished transaction changes nothing.
    Result Finish(const std::string& transactionId, bool keep);

private:
    Result Write(std::vector<StoreReceipt> receipts);

    std::filesystem::path _file;
    std::vector<StoreReceipt> _receipts;
};

} // namespace Platform::Sdk
