#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/io/RecordType.h"
#include "platform/io/ValueTraits.h"

// Reads a delimited text table into records: the first line names the columns, every further
// line fills one new record, each cell going into the field bound to its column. There is no
// quoting: a separator or line feed is never part of a cell, and every cell is trimmed.
//
// A record type is any described record (PLATFORM_RECORD) that can be value-initialised. A column
// binds to the field of the same name; failing that, to the field whose alias (the field's second
// column name, FIELD(x).Alias("Name")) is the column name. Names compare exactly. Bad cells never
// stop the reader: each is a warning in the engine log and its field keeps its constructor value.
class TinyReader {
public:
    static constexpr char EndLine = '\n';
    static constexpr char Tab = '\t';

    // A loosely typed converted value (GetValue). Enumerations come back as their numeric value.
    using LooseValue = std::variant<bool, std::int32_t, float, std::string, Platform::Vector3, std::int64_t>;

    // One record per data line, in line order; nothing for an empty content; an empty list for a
    // content that holds only its header line.
    template <Platform::DescribedRecord T>
    static std::optional<std::vector<T>> Load(std::string_view content, char separateChar = Tab);

    // Converts one text to a value of type V, or nothing (see the .cpp for the rules per type).
    // Unlike a table cell, a float here is read in the device's number format.
    template <class V> static std::optional<LooseValue> GetValue(std::string_view value);

    // Key/value pairs, one per line: the key is the text before the line's first delimiter, the
    // value the rest of the line with every further delimiter removed; both trimmed.
    static std::vector<std::pair<std::string, std::string>> GetHorizontalData(std::string_view csv,
                                                                             char delimiter = Tab);

    // Where one cell goes: the field's storage, kind, exact type and type name. `parseEnum` reads
    // a member name, a flag set or a number into an enumeration field.
    struct CellTarget {
        void* address = nullptr;
        Platform::FieldKind kind = Platform::FieldKind::Int;
        std::type_index valueType = typeid(void);
        std::string typeName;
        std::function<bool(std::string_view)> parseEnum;
    };
    // Writes one trimmed cell into its field by the conversion rules; an empty cell changes only
    // text fields.
    static void SetCell(const CellTarget& target, std::string_view text);

    static std::string_view Trim(std::string_view text);

private:
    static std::optional<LooseValue> GetValueOf(std::type_index type, std::string_view value);
};

template <Platform::DescribedRecord T>
std::optional<std::vector<T>> TinyReader::Load(std::string_view content, char separateChar) {
    if (content.empty()) {
        return std::nullopt;
    }
    using Field = Platform::FieldInfo<T>;
    const auto& fields = Platform::TypeOf<T>().Fields();

    // Own names first, aliases second; of two fields with one alias the later one wins.
    std::unordered_map<std::string, const Field*> byName;
    std::unordered_map<std::string, const Field*> byAlias;
    for (const Field& field : fields) {
        byName.emplace(std::string(Trim(field.name)), &field);
        std::string_view alias = Trim(field.alias);
        if (!alias.empty()) {
            byAlias[std::string(alias)] = &field;
        }
    }
    auto boundField = [&](const std::string& column) -> const Field* {
        if (auto found = byName.find(column); found != byName.end()) {
            return found->second;
        }
        if (auto found = byAlias.find(column); found != byAlias.end()) {
            return found->second;
        }
        return nullptr;
    };

    std::vector<T> records;
    std::vector<std::string> columns;
    std::vector<const Field*> columnFields;
    std::string cell;
    std::string lineLog;
    int lineNumber = 0;
    std::size_t columnIndex = 0;
    T record{};

    auto endCell = [&] {
        std::string text(Trim(cell));
        cell.clear();
        if (lineNumber == 0) {
            if (!text.empty()) {
                columnFields.push_back(boundField(text));
                columns.push_back(std::move(text));
            }
            return;
        }
        if (columnIndex >= columns.size()) {
            Platform::Log::Warning("Songthing wrong, value out of attribute range");
            return;
        }
        lineLog += columns[columnIndex] + ": " + text + " - ";
        if (const Field* field = columnFields[columnIndex]) {
            CellTarget target;
            target.address = field->address(record);
            target.kind = field->kind;
            target.valueType = field->valueType;
            target.typeName = field->TypeName();
            if (field->kind == Platform::FieldKind::Enum) {
                target.parseEnum = [field, &record](std::string_view enumText) {
                    return field->FromText(record, enumText).ok;
                };
            }
            SetCell(target, text);
        }
        ++columnIndex;
    };

    for (std::size_t i = 0; i < content.size(); ++i) {
        char c = content[i];
        bool isLast = i + 1 == content.size();
        bool isSeparator = c == separateChar;
        bool isLineEnd = c == EndLine;
        if (!isSeparator && !isLineEnd) {
            cell += c;
        }
        if (isSeparator || isLineEnd || isLast) {
            endCell();
        }
        if (isLineEnd || isLast) {
            if (lineNumber > 0) {
                records.push_back(std::move(record));
            }
            Platform::Log::Info("line[" + std::to_string(lineNumber) + "]: " + lineLog);
            if (isLast) {
                break;
            }
            ++lineNumber;
            lineLog.clear();
            columnIndex = 0;
            record = T{};
        }
    }
    return records;
}

template <class V> std::optional<TinyReader::LooseValue> TinyReader::GetValue(std::string_view value) {
    if constexpr (std::is_enum_v<V>) {
        std::optional<LooseValue> result;
        V parsed{};
        if (value.empty()) {
            result.emplace(std::in_place_type<bool>, false);
        } else if (Platform::ValueTraits<V>::FromText(value, parsed).ok) {
            result.emplace(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(parsed));
        }
        return result;
    } else {
        return GetValueOf(typeid(V), value);
    }
}
