#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "foundation/storage/ScriptableStorageData.h"
#include "platform/core/Event.h"
#include "platform/io/JsonRecord.h"

namespace Velloc::Internal {

// The typed half of a storable record: T derives from ScriptableStorageDataT<T> and carries a
// type description of its saved fields.
template <class T>
class ScriptableStorageDataT : public ScriptableStorageData {
public:
    // The shared instance; none until SetToStatic.
    static T* Static() { return _static; }

    Platform::Event<T&> OnDataChange;
    // The record's typed reference to itself, filled on first use; not saved.
    T* data = nullptr;

    ~ScriptableStorageDataT() override {
        // Compared as the base: the T part is already gone here.
        if (_publisher == this) {
            _static = nullptr;
            _publisher = nullptr;
        }
    }

    void OnEnable() override { ScriptableStorageData::OnEnable(); }
    const std::type_info& MyType() const override { return typeid(T); }

    void SetToStatic() override {
        EnsureData();
        _static = data;
        _publisher = this;
    }

    void Announce() {
        EnsureData();
        OnDataChange.Invoke(*data);
    }
    void AnnounceAndSave() {
        Announce();
        SelfSave();
    }

protected:
    ScriptableStorageDataT() = default;

    std::string ToJson() const override { return Platform::JsonRecord::ToText(static_cast<const T&>(*this)); }
    Platform::JsonReadResult ReadJson(std::string_view text) override {
        return Platform::JsonRecord::Read(text, static_cast<T&>(*this));
    }

private:
    void EnsureData() {
        if (data == nullptr) {
            data = static_cast<T*>(this);
        }
    }

    static inline T* _static = nullptr;
    static inline const ScriptableStorageDataT* _publisher = nullptr;
};

} // namespace Velloc::Internal
