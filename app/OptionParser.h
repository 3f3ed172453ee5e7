#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Pennfold::App {

// A small command-line parser: long options ("--name", "--name VALUE" or "--name=VALUE") with
// handlers, an optional short alias, and free arguments (for subcommands). Errors name the
// option and the fault; nothing is thrown.
class OptionParser {
public:
    // Checks a value and stores it; returns an error text ("" when the value is fine).
    using ValueHandler = std::function<std::string(const std::string& value)>;

    OptionParser(std::string program, std::string summary);

    void AddFlag(std::string name, std::string help, std::function<void()> onSet, std::string shortName = {});
    void AddValue(std::string name, std::string valueName, std::string help, ValueHandler onValue);
    // A paragraph printed after the option list.
    void AddNote(std::string text);

    struct Result {
        bool ok = true;
        std::string error;
        std::vector<std::string> arguments; // the free arguments, in order
    };
    Result Parse(const std::vector<std::string>& args) const;
    Result Parse(int argc, const char* const* argv) const;

    std::string Usage() const;
    const std::string& Program() const { return _program; }

private:
    struct Option {
        std::string name;
        std::string shortName;
        std::string valueName; // empty for a flag
        std::string help;
        std::function<void()> onSet;
        ValueHandler onValue;
    };
    const Option* Find(const std::string& name) const;

    std::string _program;
    std::string _summary;
    std::vector<Option> _options;
    std::vector<std::string> _notes;
};

} // namespace Pennfold::App
