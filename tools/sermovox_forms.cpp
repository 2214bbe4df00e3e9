// sermovox-forms [-C DIR] [--paradigm LAT | --unread] [WORD ...]: the dictionary entries of
// inflected Latin words over ruslat.dbf and ruslatx.dbf in DIR (default: the current folder).
// For every entry a word can come from it prints the UTF-8 line "WORD<TAB>LAT<TAB>GRAMMAR"; a word
// with none prints the word alone. With no words they are read from standard input, one or more a
// line. --paradigm prints the forms of one entry, --unread the entries whose notation is not read.
// Errors go to stderr with exit status 1.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "morph/lexicon.h"
#include "store/cp1251.h"
#include "store/utf8_output.h"
#include "tools/command_line.h"

namespace {

struct Arguments {
    std::filesystem::path folder = ".";
    std::optional<std::string> paradigm;  // UTF-8, as given
    bool unread = false;
    std::vector<std::string> words;
};

const char* kUsage =
    "использование: sermovox-forms [-C ПАПКА] [--paradigm LAT | --unread] [СЛОВО ...]\n";

// The arguments, or nothing after printing what is wrong with them.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "-C") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::cerr << "sermovox-forms: после -C нужна папка с таблицами\n";
                return std::nullopt;
            }
            args.folder = argv[++i];
        } else if (std::strcmp(a, "--paradigm") == 0) {
            if (i + 1 >= argc) {
                std::cerr << "sermovox-forms: после --paradigm нужна словарная статья (LAT)\n";
                return std::nullopt;
            }
            args.paradigm = argv[++i];
        } else if (std::strcmp(a, "--unread") == 0) {
            args.unread = true;
        } else if (a[0] == '-' && a[1] != '\0') {
            std::cerr << "sermovox-forms: неизвестный ключ " << a << "\n" << kUsage;
            return std::nullopt;
        } else {
            args.words.emplace_back(a);
        }
    }
    if ((args.paradigm && (args.unread || !args.words.empty())) ||
        (args.unread && !args.words.empty())) {
        std::cerr << kUsage;
        return std::nullopt;
    }
    return args;
}

morph::Lexicon loadLexicon(const std::filesystem::path& folder) {
    morph::Lexicon lexicon;
    lexicon.addTable(folder / "ruslat.dbf");
    lexicon.addTable(folder / "ruslatx.dbf");
    return lexicon;
}

bool isLatinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNonAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Prints the analyses of one word given in UTF-8. A word of Latin letters alone is analysed; any
// other (a macron, a Cyrillic letter) has no analysis and is printed as given.
void printWord(const morph::Lexicon& lexicon, const std::string& word, store::Utf8Output& out) {
    const bool latin = !word.empty() && std::all_of(word.begin(), word.end(), isLatinLetter);
    const std::vector<morph::Analysis> analyses =
        latin ? lexicon.analyse(word) : std::vector<morph::Analysis>{};
    if (analyses.empty()) {
        for (char c : word) out.ascii(c);  // UTF-8 already
        out.ascii('\n');
    }
    for (const morph::Analysis& a : analyses) {
        out.text(word);
        out.ascii('\t');
        out.text(a.lat);
        out.ascii('\t');
        out.text(a.grammar);
        out.ascii('\n');
    }
}

// The words of a UTF-8 line: runs of letters, where any non-ASCII character counts as a letter so
// that "dīvīsa" stays one word; punctuation and blanks separate them.
void printLine(const morph::Lexicon& lexicon, const std::string& line, store::Utf8Output& out) {
    auto inWord = [](char c) { return isLatinLetter(c) || isNonAscii(c); };
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && !inWord(line[i])) ++i;
        size_t end = i;
        while (end < line.size() && inWord(line[end])) ++end;
        const std::string word = line.substr(i, end - i);
        if (std::any_of(word.begin(), word.end(), isLatinLetter)) printWord(lexicon, word, out);
        i = end;
    }
}

int run(const Arguments& args) {
    const morph::Lexicon lexicon = loadLexicon(args.folder);
    store::Utf8Output out(STDOUT_FILENO, "стандартный вывод");
    if (args.paradigm) {
        const std::string lat = store::cp1251::fromUtf8(*args.paradigm);
        const std::vector<std::string> lines = lexicon.paradigm(lat);
        if (lines.empty()) {
            std::cerr << "sermovox-forms: в словаре нет статьи «" << *args.paradigm << "»\n";
            return 1;
        }
        for (const std::string& line : lines) {
            out.text(line);
            out.ascii('\n');
        }
    } else if (args.unread) {
        for (const std::string& lat : lexicon.unreadEntries()) {
            out.text(lat);
            out.ascii('\n');
        }
    } else if (!args.words.empty()) {
        for (const std::string& word : args.words) printWord(lexicon, word, out);
    } else {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            printLine(lexicon, line, out);
        }
    }
    out.flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Arguments> args = parseArguments(argc, argv);
    if (!args) return 1;
    return command_line::reportingErrors([&] { return run(*args); }, "Недостаточно памяти.");
}
