#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/storage/MediaType.h"
#include "platform/media/Texture2D.h"

namespace Kirra3::ContentLoader {

// Where a load's result came from.
enum class LoadType { Cloud = 0, Local = 1, Embed = 2, Error = 3 };

// Marker of loaded content records.
class IStorageData {
public:
    virtual ~IStorageData() = default;
};

class BytesData : public IStorageData {
public:
    explicit BytesData(std::vector<std::uint8_t> bytes) : bytes(std::move(bytes)) {}
    const std::vector<std::uint8_t> bytes;
};

class TextData : public IStorageData {
public:
    explicit TextData(std::string text) : text(std::move(text)) {}
    const std::string text;
};

class TextureData : public IStorageData {
public:
    explicit TextureData(Platform::Texture2DPtr texture2D) : texture2D(std::move(texture2D)) {}
    const Platform::Texture2DPtr texture2D;
};

// Audio as it came, with what kind of audio it is; the player decodes it.
class MediaData : public IStorageData {
public:
    MediaData(std::vector<std::uint8_t> bytes, MediaType mediaType) : bytes(std::move(bytes)), mediaType(mediaType) {}
    const std::vector<std::uint8_t> bytes;
    const MediaType mediaType;
};

// The outcome of one load. An empty message means none was given.
struct ReceiveData {
    LoadType loadType = LoadType::Error;
    std::string message;
    std::shared_ptr<const IStorageData> data;
};

} // namespace Kirra3::ContentLoader
