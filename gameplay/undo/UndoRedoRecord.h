#pragma once

#include <functional>
#include <tuple>
#include <utility>

namespace Pennfold::Gameplay {

// A stored call that an undo or redo runs.
class IUndoRedoRecord {
public:
    virtual ~IUndoRedoRecord() = default;
    virtual void Execute() = 0;
};

// The operation an undo step calls, with none to four values.
template <class... Values> using UndoRedoOperation = std::function<void(Values...)>;

// An operation together with the values it is called with. Values are copied in; a table or a
// list is passed as a shared pointer, so the operation sees its contents as they are when it runs.
template <class... Values> class UndoRedoRecord final : public IUndoRedoRecord {
    static_assert(sizeof...(Values) <= 4, "an undo record carries at most four values");

public:
    explicit UndoRedoRecord(UndoRedoOperation<Values...> operation, Values... values)
        : _Operation(std::move(operation)), _UndoData(std::move(values)...) {}

    void Execute() override {
        if (_Operation) {
            std::apply(_Operation, _UndoData);
        }
    }

private:
    UndoRedoOperation<Values...> _Operation;
    std::tuple<Values...> _UndoData;
};

} // namespace Pennfold::Gameplay
