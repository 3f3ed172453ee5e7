/*
 * Turns the JSON text of a level map into a grid of ids, or into a message that says what is wrong
 * with it. Decode works in stages: it inspects the raw JSON, reads it into records, sorts the
 * layers, checks their sizes, fills the grid and runs the installed content check. The first fault
 * ends the work. DoLoadData wraps Decode, adding the map's name and an error line. The size limit
 * and the content check are shared by all calls, so they must be set before the maps they should
 * apply to are decoded.
 */
#include "gameplay/level/LevelHelper.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "gameplay/level/LevelContentData.h"
#include "platform/core/Log.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/JsonText.h"
#include "platform/io/TextValue.h"

namespace Pennfold::ModuleLevel {

namespace {

using Platform::JsonValue;

LevelMapLoadResult Fail(std::string message) {
    return {nullptr, Platform::Result::Failure(std::move(message))};
}

// "layer #2 (id 5, "Walls")": the 1-based position in the file, the id and the name, so a fault
// can be found in the file whatever the sort order made of it.
std::string LayerLabel(std::size_t filePosition, const JsonValue& layer) {
    std::string label = "layer #" + std::to_string(filePosition + 1);
    std::vector<std::string> details;
    if (auto id = layer.find("id"); id != layer.end() && id->is_number_integer()) {
        details.push_back("id " + std::to_string(id->get<std::int64_t>()));
    }
    if (auto name = layer.find("name"); name != layer.end() && name->is_string()) {
        details.push_back("\"" + name->get<std::string>() + "\"");
    }
    // Either detail may be missing: a layer with only a name gives "layer #2 ("Walls")", one with
    // neither just "layer #2".
    if (!details.empty()) {
        label += " (" + details[0] + (details.size() > 1 ? ", " + details[1] : "") + ")";
    }
    return label;
}

std::string StringMember(const JsonValue& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Layer shapes the decoder cannot read, told apart so the message says what the file holds
// instead of a bare type mismatch: compressed or encoded tile data, chunks of an infinite map,
// and object, image or group layers, none of which has a plain `data` array.
std::string UnreadableLayerFault(std::size_t filePosition, const JsonValue& layer) {
    std::string label = LayerLabel(filePosition, layer);
    auto data = layer.find("data");
    if (data != layer.end() && data->is_string()) {
        std::string encoding = StringMember(layer, "encoding");
        std::string compression = StringMember(layer, "compression");
        return label + ": data is a " + (encoding.empty() ? std::string("encoded") : encoding) + " string" +
               (compression.empty() ? std::string() : " compressed with " + compression) +
               "; only plain integer arrays are read (save the map with the CSV layer format)";
    }
    // Data of some other kind passes here with an empty fault, and the record reader deals with
    // its contents.
    if (data != layer.end()) {
        return {};
    }
    if (layer.contains("chunks")) {
        return label + ": holds chunks of an infinite map in place of a data array; only fixed-size maps are read";
    }
    std::string type = StringMember(layer, "type");
    if (!type.empty() && type != "tilelayer") {
        return label + ": is a layer of type \"" + type + "\" without a data array; every layer must be a tile layer";
    }
    return label + ": has no data array";
}

std::string Dimensions(const LevelContentData_MapData& layer) {
    return std::to_string(layer.width) + " x " + std::to_string(layer.height);
}

// A layer wider or taller than a map may be, named before anything is read per cell: a board
// costs memory and time in every cell. Sizes that are no integers are left to the record reader.
std::string OversizeLayerFault(std::size_t filePosition, const JsonValue& layer, const LevelMapSettings& limits) {
    // A missing or non-integer size counts as 0, which is never over a positive limit.
    auto size = [&layer](const char* key) -> std::int64_t {
        auto found = layer.find(key);
        return found != layer.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
    };
    // Kept in 64 bits, so a width too large for an int is still compared and printed as the file
    // has it.
    const std::int64_t width = size("width");
    const std::int64_t height = size("height");
    // Only the upper bound is tested; zero and negative sizes pass and are caught in Decode once
    // the layers are sorted.
    if (width <= limits.maxColumns && height <= limits.maxRows) {
        return {};
    }
    return LayerLabel(filePosition, layer) + ": is " + std::to_string(width) + " x " + std::to_string(height) +
           ", larger than the " + std::to_string(limits.maxColumns) + " x " + std::to_string(limits.maxRows) +
           " a map may be";
}

} // namespace

LevelMapLoadResult LevelHelper::Decode(std::string_view textAsset) {
    if (Platform::TextValue::Trim(textAsset).empty()) {
        return Fail("the map text is empty");
    }
    auto parsed = Platform::JsonText::Parse(textAsset);
    if (!parsed.ok) {
        return Fail("the map text is not JSON: " + parsed.message);
    }
    const JsonValue& root = parsed.value;
    if (!root.is_object()) {
        return Fail(std::string("the map text is not a JSON object, found ") + Platform::JsonText::KindName(root));
    }
    auto layers = root.find("layers");
    if (layers == root.end()) {
        return Fail("the map has no \"layers\" array");
    }
    // A "layers" value that is not an array skips these checks and goes to the record reader as it
    // is.
    if (layers->is_array()) {
        if (layers->empty()) {
            return Fail("the map's \"layers\" array is empty");
        }
        for (std::size_t i = 0; i < layers->size(); ++i) {
            const JsonValue& layer = (*layers)[i];
            if (!layer.is_object()) {
                continue; // the record reader names it below
            }
            if (std::string fault = UnreadableLayerFault(i, layer); !fault.empty()) {
                return Fail(fault);
            }
            if (std::string fault = OversizeLayerFault(i, layer, Settings()); !fault.empty()) {
                return Fail(fault);
            }
        }
    }

    LevelContentData content;
    auto read = Platform::JsonRecord::ReadJson(root, content);
    if (!read.ok) {
        // Only the first field error is quoted and the rest are counted: three errors give the
        // first one followed by "(and 2 more)".
        std::string fault = read.fieldErrors.empty() ? read.message : read.fieldErrors.front();
        if (read.fieldErrors.size() > 1) {
            fault += " (and " + std::to_string(read.fieldErrors.size() - 1) + " more)";
        }
        return Fail("unreadable value: " + fault);
    }

    // Equal ids keep their file order.
    std::vector<std::size_t> order(content.layers.size());
    // Positions are sorted, not the layers themselves, so each entry still finds its raw JSON and
    // its place in the file for messages.
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Layers with ids 3, 1, 1 at positions 0, 1, 2 give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return content.layers[a].id < content.layers[b].id; });

    // The reference layer is the one with the lowest id, which need not come first in the file.
    // front() needs at least one layer; an empty array was turned away above.
    const LevelContentData_MapData& first = content.layers[order.front()];
    const JsonValue& rawLayers = *layers;
    if (first.width <= 0 || first.height <= 0) {
        return Fail(LayerLabel(order.front(), rawLayers[order.front()]) + ": the first layer is " +
                    Dimensions(first) + "; width and height must both be above 0");
    }
    // Widened before multiplying, so the product cannot overflow an int.
    const std::int64_t cellCount = static_cast<std::int64_t>(first.width) * first.height;
    for (std::size_t position : order) {
        const LevelContentData_MapData& layer = content.layers[position];
        if (layer.width != first.width || layer.height != first.height) {
            return Fail(LayerLabel(position, rawLayers[position]) + ": is " + Dimensions(layer) +
                        " but the first layer is " + Dimensions(first) + "; every layer must have the same size");
        }
        // The fill loop below indexes data without a bounds check and relies on this exact count.
        if (static_cast<std::int64_t>(layer.data.size()) != cellCount) {
            return Fail(LayerLabel(position, rawLayers[position]) + ": data has " +
                        std::to_string(layer.data.size()) + " entries, expected " + Dimensions(first) + " = " +
                        std::to_string(cellCount));
        }
    }

    // File row r becomes board row height - 1 - r: the first row of the file is the top of the
    // board and y = 0 the bottom row.
    const int width = first.width;
    const int height = first.height;
    IntArray3D grid(width, height, static_cast<int>(order.size()));
    // z is the layer's rank after sorting, not its id: ids 3, 1, 1 land on z 2, 0, 1.
    for (std::size_t z = 0; z < order.size(); ++z) {
        const std::vector<int>& data = content.layers[order[z]].data;
        for (int r = 0; r < height; ++r) {
            for (int x = 0; x < width; ++x) {
                // In a map 3 wide and 2 high, data entry 4 is r = 1, x = 1 and lands in cell (1,
                // 0), on the bottom row.
                grid(x, height - 1 - r, static_cast<int>(z)) =
                    data[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            }
        }
    }
    auto map = std::make_shared<LevelMapData>(std::move(grid));

    // An empty function tests false, so without an installed check the map is handed out after the
    // structural checks alone.
    if (const MapContentCheck& check = ContentCheck()) {
        Platform::Result checked = check(*map);
        if (!checked.ok) {
            return Fail(checked.message);
        }
    }
    return {std::move(map), {}};
}

LevelMapLoadResult LevelHelper::DoLoadData(std::string_view textAsset, std::string_view mapName) {
    LevelMapLoadResult loaded = Decode(textAsset);
    if (!loaded.result.ok) {
        // Written back into the result, so the caller gets the same text as the log, such as
        // "Level 3-1: the map text is empty".
        loaded.result.message = std::string(mapName) + ": " + loaded.result.message;
        Platform::Log::Error("[LevelHelper] DoLoadData | FAILED | " + loaded.result.message);
    }
    return loaded;
}

std::string LevelHelper::MapName(int levelNumber, int subLevelNumber) {
    return "Level " + std::to_string(levelNumber) + "-" + std::to_string(subLevelNumber);
}

void LevelHelper::SetMapContentCheck(MapContentCheck check) {
    ContentCheck() = std::move(check);
}

LevelHelper::MapContentCheck& LevelHelper::ContentCheck() {
    // Built on the first call, so a check can be installed even while other static objects are
    // still being initialised.
    static MapContentCheck check;
    return check;
}

void LevelHelper::SetMapSettings(const LevelMapSettings& settings) {
    Settings() = settings;
}

const LevelMapSettings& LevelHelper::MapSettings() {
    // Returns the live settings, so a reference kept by the caller shows later changes.
    return Settings();
}

LevelMapSettings& LevelHelper::Settings() {
    static LevelMapSettings settings;
    return settings;
}

} // namespace Pennfold::ModuleLevel
