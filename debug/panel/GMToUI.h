#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "debug/GMDataCacher.h"
#include "debug/panel/GMMember.h"
#include "debug/panel/GMToUIBase.h"

namespace Tovrik::ModuleGMTool2 {

// A debug panel generated from marks: a panel class derives from GMToUI<T>, T being its switches
// record, and lists its own methods in its record description. Built once, the panel holds one
// button per marked button method, one shared console for the command methods (both in the
// order of DoUIInitMethod), then one widget per marked field of the stored record. Each field
// change is stored at once.
template <class T> class GMToUI : public GMToUIBase {
    static_assert(std::is_base_of_v<GMDataCacher, T>, "a panel edits a GMDataCacher record");

public:
    // Builds the panel the first time; nothing afterwards.
    void DoUIInit() {
        if (_inited) {
            return;
        }
        DoUIInitMethod(PanelMethods());
        DoUIInitField();
        _inited = true;
    }

    // The record the panel edits: all off until the panel is built, then the stored one.
    const std::shared_ptr<T>& gmData() const { return _gmData; }

    // Empty here; a panel may do its own start-up.
    void Start() override {}

protected:
    // The panel's own described methods, bound to it (GMMethodsOf(*this)).
    virtual std::vector<GMMethod> PanelMethods() = 0;

    void DoUIInitField() {
        GMDataCacher::ApplyLocalData(_gmData);
        DoUIInitFields(_gmData.get(), GMFieldsOf(_gmData), GMMethodsOf(_gmData));
    }

private:
    std::shared_ptr<T> _gmData = std::make_shared<T>();
};

} // namespace Tovrik::ModuleGMTool2
