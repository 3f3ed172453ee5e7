/*
 * Matches arguments against a table of registered options and calls their handlers, stopping at
 * the first fault. AddFlag and AddValue fill the table, Parse walks the arguments and Usage prints
 * the same table as aligned text. Nothing is stored here but the free arguments and the error;
 * option values live wherever the handlers put them.
 */
#include "app/OptionParser.h"

#include <algorithm>

namespace Pennfold::App {

OptionParser::OptionParser(std::string program, std::string summary)
    : _program(std::move(program)), _summary(std::move(summary)) {}

void OptionParser::AddFlag(std::string name, std::string help, std::function<void()> onSet, std::string shortName) {
    _options.push_back({std::move(name), std::move(shortName), {}, std::move(help), std::move(onSet), {}});
}

void OptionParser::AddValue(std::string name, std::string valueName, std::string help, ValueHandler onValue) {
    _options.push_back({std::move(name), {}, std::move(valueName), std::move(help), {}, std::move(onValue)});
}

void OptionParser::AddNote(std::string text) { _notes.push_back(std::move(text)); }

const OptionParser::Option* OptionParser::Find(const std::string& name) const {
    for (const Option& option : _options) {
        // The first match wins, so a name registered twice only ever reaches its first entry.
        if (option.name == name || (!option.shortName.empty() && option.shortName == name)) {
            return &option;
        }
    }
    return nullptr;
}

OptionParser::Result OptionParser::Parse(int argc, const char* const* argv) const {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args);
}

OptionParser::Result OptionParser::Parse(const std::vector<std::string>& args) const {
    Result result;
    auto fail = [&result](std::string error) {
        result.ok = false;
        result.error = std::move(error);
        return result;
    };
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty string or a lone "-" is a free argument. "-5" would be looked up as an option
        // unless "--" came before it.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            result.arguments.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::string inlineValue;
        bool hasInlineValue = false;
        // Only long options split, and at the first equals sign: "--a=b=c" gives the value "b=c",
        // while "-h=1" is looked up whole.
        if (size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
            hasInlineValue = true;
        }
        const Option* option = Find(name);
        if (option == nullptr) {
            return fail("unknown option '" + name + "'");
        }
        if (option->valueName.empty()) {
            if (hasInlineValue) {
                return fail("option '" + name + "' takes no value");
            }
            if (option->onSet) {
                option->onSet();
            }
            continue;
        }
        std::string value;
        if (hasInlineValue) {
            value = inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken as it is, even with a leading dash, so "--seed -1" hands
            // "-1" to the handler. Advancing i keeps it from being read again as an option.
            value = args[++i];
        } else {
            return fail("option '" + name + "' needs a value (" + option->valueName + ")");
        }
        if (option->onValue) {
            // Handlers run in argument order, so a repeated option is handled again and earlier
            // ones keep their effect when a later one fails.
            if (std::string error = option->onValue(value); !error.empty()) {
                return fail("option '" + name + "': " + error);
            }
        }
    }
    return result;
}

std::string OptionParser::Usage() const {
    std::string text = "Usage: " + _program + " [options]\n" + _summary + "\n\nOptions:\n";
    std::vector<std::string> heads;
    size_t width = 0;
    for (const Option& option : _options) {
        std::string head = "  ";
        head += option.shortName.empty() ? option.name : option.shortName + ", " + option.name;
        if (!option.valueName.empty()) {
            head += " " + option.valueName;
        }
        width = std::max(width, head.size());
        heads.push_back(std::move(head));
    }
    for (size_t i = 0; i < _options.size(); ++i) {
        // Pads to the widest head plus 2: with a width of 19, a head of 12 characters gets 9
        // spaces.
        text += heads[i] + std::string(width - heads[i].size() + 2, ' ') + _options[i].help + "\n";
    }
    for (const std::string& note : _notes) {
        text += "\n" + note + "\n";
    }
    return text;
}

} // namespace Pennfold::App
