/*
 * Turns script text into numbered word lists for ScenarioRunner to execute. loadScenario reads the
 * file under a size cap and passes the text to parseScenario, which splits it line by line.
 * Unreadable files and bad quoting both surface as ScenarioSyntaxError, which loadScenarioOrSay
 * turns into a message and a false result. Lines without words are dropped, so each ScenarioLine
 * has a command.
 */
#include "app/ScenarioScript.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/TextFile.h"

namespace parkade {

namespace {

std::vector<std::string> splitWords(const std::string& line, const std::string& where) {
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from the text so that `""` still yields an empty argument.
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                // Closing a quote does not end the word: ab"c d"e is the single word "abc de".
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size() &&
                       (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == '#') {
            // A `#` also ends the line in the middle of a word, so `a#b` gives "a", which is
            // pushed after the loop.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it is cleared before the next word.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // Text arrives one line at a time, so a quoted argument cannot span lines.
    if (quoted) throw ScenarioSyntaxError(where + ": unterminated quote");
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace

std::vector<ScenarioLine> parseScenario(const std::string& text, const std::string& fileName) {
    std::vector<ScenarioLine> lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so reported numbers match the file.
        ++number;
        auto words = splitWords(line, fileName + ":" + std::to_string(number));
        if (!words.empty()) lines.push_back({number, std::move(words)});
    }
    return lines;
}

std::vector<ScenarioLine> loadScenario(const std::filesystem::path& file) {
    // A script is a few hundred lines; the cap stops an endless file (a pipe, /dev/zero).
    constexpr std::size_t kMaxScriptBytes = 4u << 20;
    std::string text;
    try {
        text = TextFile::read(file, kMaxScriptBytes);
    } catch (const TextFileError& e) {
        throw ScenarioSyntaxError(e.what());
    }
    return parseScenario(text, file.string());
}

bool loadScenarioOrSay(const std::string& file, std::vector<ScenarioLine>& lines) {
    try {
        // If loading throws, the assignment never happens and the caller's list stays as it was.
        lines = loadScenario(file);
        return true;
    } catch (const ScenarioSyntaxError& e) {
        std::cerr << "parkade: " << e.what() << "\n";
        return false;
    }
}

}  // namespace parkade
