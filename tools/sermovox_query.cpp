// sermovox-query [-C DIR] 'STATEMENT': runs one statement over the tables in DIR (default: the
// current folder) and prints each row as UTF-8 "first<TAB>second" in result order. On an engine
// error it prints the message on stderr and exits 1.
#include <cstring>
#include <iostream>

#include "cp1251.h"
#include "engine_error.h"
#include "query.h"

int main(int argc, char** argv) {
    std::filesystem::path folder = ".";
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "-C") == 0) {
        folder = argv[arg + 1];
        arg += 2;
    }
    if (arg + 1 != argc) {
        std::cerr << "usage: sermovox-query [-C DIR] 'STATEMENT'\n";
        return 2;
    }
    try {
        store::Query query(folder);
        query.setText(store::cp1251::fromUtf8(argv[arg]));
        query.open();
        const auto& result = query.result();
        std::string out;
        for (size_t i = 0; i < result.size(); ++i) {
            out += store::cp1251::toUtf8(result.text(i, 0));
            out += '\t';
            out += store::cp1251::toUtf8(result.text(i, 1));
            out += '\n';
        }
        std::cout << out;
    } catch (const store::EngineError& e) {
        std::cerr << store::cp1251::toUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}
