// The level map decoder and the board build: any text is either refused with a message or
// decoded into a board that keeps the board's promises through a few taps and an undo.
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "gameplay/simulator/BoardSimulator.h"
#include "gameplay/undo/LERecorder.h"
#include "tests/support/BoardInvariants.h"

using Pennfold::Gameplay::BoardSimulator;
using Pennfold::Gameplay::MapItem_Animal;

namespace {

// One board for the whole run, prepared with the first input: preparing the catalogue and the
// pools once keeps the fuzzer fast, and every build replaces the board of the input before.
BoardSimulator::Session* session = nullptr;

void CheckBoard(BoardInvariants& invariants) {
    const std::string fault = invariants.Check(session->controller());
    FuzzSupport::Check(fault.empty(), fault);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (session == nullptr) {
        session = new BoardSimulator::Session();
        FuzzSupport::Check(session->Start().ok, "the board simulator could not start");
        // Ends the board's waiting routines before the leak check at exit, as the game's own
        // exit does; the static lists that hold them are gone by then.
        std::atexit([] {
            delete session;
            session = nullptr;
        });
    }
    auto parsed = Platform::JsonText::Parse(FuzzSupport::Text(data, size));
    if (!parsed.ok) {
        return 0;
    }
    const Platform::Result built = session->Build(parsed.value);
    FuzzSupport::Check(built.ok || !built.message.empty(), "a refused map gave no reason");
    if (!built.ok) {
        return 0;
    }
    BoardInvariants invariants;
    invariants.StartBoard();
    CheckBoard(invariants);

    // The heads of the first few animals, tapped in turn, then the first step undone.
    std::vector<Tovrik::AdvancedMatrix::AdvancedMatrixVector> heads;
    for (const auto& animal : session->generator().mapItem_Animals()) {
        if (animal.Get() != nullptr && heads.size() < 4) {
            heads.push_back(animal->curMatrixPosition());
        }
    }
    for (const auto& head : heads) {
        session->Tap(head.x(), head.y());
        session->Settle();
        CheckBoard(invariants);
    }
    Pennfold::Gameplay::LERecorder::Undo();
    session->Settle();
    CheckBoard(invariants);
    return 0;
}
