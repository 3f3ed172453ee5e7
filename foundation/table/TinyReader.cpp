#include "foundation/table/TinyReader.h"

#include "platform/core/Log.h"
#include "platform/io/Culture.h"
#include "platform/io/NumberFormat.h"

namespace {

using Platform::Culture;
using Platform::NumberFormat;
using Platform::NumberStyle;

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<std::int32_t> ReadInt(std::string_view text) {
    auto parsed = NumberFormat::ParseInt32(text, Culture::Invariant(), NumberStyle::Integer);
    if (!parsed.ok) {
        return std::nullopt;
    }
    return parsed.value;
}

// Sheets are written in the en-GB format whatever the device's culture is: point as decimal
// separator, comma grouping, a sign before or after, the pound sign, no exponent.
std::optional<float> ReadSheetFloat(std::string_view text) {
    auto parsed = NumberFormat::ParseFloat(text, Culture::EnglishBritain(), NumberStyle::Amount);
    if (!parsed.ok) {
        return std::nullopt;
    }
    return parsed.value;
}

// Vector components follow the device's number format; a component that does not read is 0.
std::optional<Platform::Vector3> ReadVector(std::string_view text) {
    auto parts = SplitCommas(text);
    if (parts.size() != 3) {
        return std::nullopt;
    }
    float values[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        auto parsed = NumberFormat::ParseFloat(parts[i], Culture::Current(), NumberStyle::Float);
        values[i] = parsed.ok ? parsed.value : 0.0f;
    }
    return Platform::Vector3(values[0], values[1], values[2]);
}

void WarnUnsupported(const std::string& typeName) {
    Platform::Log::Warning("Unsupported type: " + typeName);
}

} // namespace

std::string_view TinyReader::Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void TinyReader::SetCell(const CellTarget& target, std::string_view text) {
    const std::type_index& type = target.valueType;
    if (type == typeid(std::string)) {
        *static_cast<std::string*>(target.address) = std::string(text);
        return;
    }
    if (text.empty()) {
        return;
    }
    if (type == typeid(std::int32_t)) {
        if (auto value = ReadInt(text)) {
            *static_cast<std::int32_t*>(target.address) = *value;
        } else {
            Platform::Log::Warning("Parse int fail: val " + std::string(text));
        }
        return;
    }
    if (type == typeid(float)) {
        if (auto value = ReadSheetFloat(text)) {
            *static_cast<float*>(target.address) = *value;
        } else {
            Platform::Log::Warning("Parse float fail: val " + std::string(text));
        }
        return;
    }
    if (type == typeid(bool)) {
        if (text.size() == 1) {
            *static_cast<bool*>(target.address) = text == "1";
        } else {
            WarnUnsupported(target.typeName);
        }
        return;
    }
    if (type == typeid(Platform::Vector3)) {
        if (auto value = ReadVector(text)) {
            *static_cast<Platform::Vector3*>(target.address) = *value;
        }
        return;
    }
    if (target.kind == Platform::FieldKind::Enum) {
        // Text that names no member leaves the field as it was, without a message.
        if (target.parseEnum) {
            target.parseEnum(text);
        }
        return;
    }
    if (type == typeid(std::vector<std::int32_t>)) {
        std::vector<std::int32_t> values;
        for (std::string_view piece : SplitCommas(text)) {
            if (auto value = ReadInt(piece)) {
                values.push_back(*value);
            }
        }
        *static_cast<std::vector<std::int32_t>*>(target.address) = std::move(values);
        return;
    }
    if (type == typeid(std::vector<std::string>)) {
        std::vector<std::string> values;
        for (std::string_view piece : SplitCommas(text)) {
            if (!piece.empty()) {
                values.emplace_back(piece);
            }
        }
        *static_cast<std::vector<std::string>*>(target.address) = std::move(values);
        return;
    }
    WarnUnsupported(target.typeName);
}

// string: the text. Empty text, any other type: false. int: the number, or 0 with a warning.
// float: the number in the device's format, or 0 with a warning. bool: one character, "1" is true.
// Vector3: three comma-separated numbers, the zero vector for another count. Anything else
// (and a bool text of another length): nothing. Enumerations are handled in the header.
std::optional<TinyReader::LooseValue> TinyReader::GetValueOf(std::type_index type, std::string_view value) {
    // One result filled in place and returned once: returning separate variant temporaries
    // trips a false uninitialised-use warning of g++ 12 under the sanitizers.
    std::optional<LooseValue> result;
    if (type == typeid(std::string)) {
        result.emplace(std::in_place_type<std::string>, value);
    } else if (value.empty()) {
        result.emplace(std::in_place_type<bool>, false);
    } else if (type == typeid(std::int32_t)) {
        auto parsed = ReadInt(value);
        if (!parsed) {
            Platform::Log::Warning("Parse int fail: val " + std::string(value));
        }
        result.emplace(std::in_place_type<std::int32_t>, parsed.value_or(0));
    } else if (type == typeid(float)) {
        auto parsed = NumberFormat::ParseFloat(value, Culture::Current(), NumberStyle::Float);
        if (!parsed.ok) {
            Platform::Log::Warning("Parse float fail: val " + std::string(value));
        }
        result.emplace(std::in_place_type<float>, parsed.ok ? parsed.value : 0.0f);
    } else if (type == typeid(bool)) {
        if (value.size() == 1) {
            result.emplace(std::in_place_type<bool>, value == "1");
        }
    } else if (type == typeid(Platform::Vector3)) {
        result.emplace(std::in_place_type<Platform::Vector3>, ReadVector(value).value_or(Platform::Vector3()));
    }
    return result;
}

std::vector<std::pair<std::string, std::string>> TinyReader::GetHorizontalData(std::string_view csv,
                                                                               char delimiter) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    while (start < csv.size()) {
        std::size_t end = csv.find(EndLine, start);
        std::string_view line = csv.substr(start, end == std::string_view::npos ? end : end - start);
        std::size_t split = line.find(delimiter);
        std::string key(Trim(line.substr(0, split)));
        std::string value;
        if (split != std::string_view::npos) {
            for (char c : line.substr(split + 1)) {
                if (c != delimiter) {
                    value += c;
                }
            }
        }
        pairs.emplace_back(std::move(key), std::string(Trim(value)));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return pairs;
}
