#pragma once

#include "RulesTestSupport.h"

namespace RulesTest {

// A board won by one tap on the cow at (1, 1): it walks up through the barn gate.
inline Board OneTapWin() {
    return Board(3, 7).Fence(1, 3, Id::GateUp).Fence(1, 6).Item(1, 1, Id::Cow(Id::Up, 1));
}
// Undecided until the cow at (1, 1) goes in; the pig at (3, 1) can walk to (3, 5) meanwhile (a
// move to undo).
inline Board OneTapWinWithSpareMove() {
    return Board(5, 7)
        .Fence(1, 3, Id::GateUp)
        .Fence(1, 6)
        .Item(1, 1, Id::Cow(Id::Up, 1))
        .Fence(3, 6)
        .Item(3, 1, Id::Pig(Id::Up, 1));
}

} // namespace RulesTest
