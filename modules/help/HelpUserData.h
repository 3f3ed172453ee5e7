#pragma once

#include <string>
#include <vector>

#include "foundation/storage/StorageDataBase.h"
#include "modules/help/HelpType.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleHelp {

// One help's saved count. The type is kept as the member's name, spelled as declared ("undo",
// "freezeTime" ...), so the file reads the same whatever the enumeration's numbers become.
class HelpData {
public:
    HelpData() = default;
    HelpData(HelpType helpType, int helpCount)
        : _helpType(PlatformEnumType(static_cast<const HelpType*>(nullptr)).ToText(static_cast<std::int64_t>(helpType))),
          _helpCount(helpCount) {}

    const std::string& helpType() const { return _helpType; }
    int helpCount() const { return _helpCount; }
    void SetHelpCount(int value) { _helpCount = value; }

    bool operator==(const HelpData&) const = default;

private:
    friend const Platform::RecordType<HelpData>& PlatformRecordType(const HelpData*);

    std::string _helpType;
    int _helpCount = 0;
};

PLATFORM_RECORD(HelpData, "Pennfold.ModuleHelp.HelpData", FIELD(_helpType), FIELD(_helpCount))

// The save record's help section; rows are appended, never removed or reordered.
class HelpUserData : public Tovrik::DataStorage::StorageDataBase {
public:
    std::vector<HelpData>& helpDatas() { return _helpDatas; }
    const std::vector<HelpData>& helpDatas() const { return _helpDatas; }

    bool operator==(const HelpUserData& other) const { return _helpDatas == other._helpDatas; }

private:
    friend const Platform::RecordType<HelpUserData>& PlatformRecordType(const HelpUserData*);

    std::vector<HelpData> _helpDatas;
};

PLATFORM_RECORD(HelpUserData, "Pennfold.ModuleHelp.HelpUserData", FIELD(_helpDatas))

} // namespace Pennfold::ModuleHelp
