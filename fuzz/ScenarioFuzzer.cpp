// The simulate scenario: any text either fails with a message and prints nothing, or plays and
// prints the built board and one line per action.
#include "fuzz/FuzzSupport.h"
#include "gameplay/simulator/BoardSimulator.h"

using Pennfold::Gameplay::BoardSimulator;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzSupport::Text(data, size);
    std::size_t lines = 0;
    const Platform::Result run = BoardSimulator::Run(text, [&lines](const std::string& line) {
        FuzzSupport::Check(Platform::JsonText::Parse(line).ok, "an output line is not JSON");
        ++lines;
    });
    if (!run.ok) {
        FuzzSupport::Check(lines == 0, "a refused scenario printed a board");
        FuzzSupport::Check(!run.message.empty(), "a refused scenario gave no reason");
        return 0;
    }
    auto scenario = Platform::JsonText::Parse(text);
    auto actions = scenario.value.find("actions");
    const std::size_t steps = actions != scenario.value.end() ? actions->size() : 0;
    FuzzSupport::Check(lines == 1 + steps, "a played scenario printed other than one line per action");
    return 0;
}
