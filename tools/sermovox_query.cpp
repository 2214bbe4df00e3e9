// sermovox-query [-C DIR] 'STATEMENT': runs one statement over the tables in DIR (default: the
// current folder) and prints each row as UTF-8 "first<TAB>second" in result order. The rows are
// streamed through a fixed buffer; any error — a bad command line, an engine error, lack of memory,
// output that cannot be written — is printed on stderr with exit status 1.
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <optional>

#include "store/cp1251.h"
#include "store/query.h"
#include "store/utf8_output.h"
#include "tools/command_line.h"

namespace {

struct Arguments {
    std::filesystem::path folder = ".";
    const char* statement = nullptr;
};

// The arguments, or nothing after printing what is wrong with them.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments args;
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "-C") == 0) {
        if (next + 1 >= argc || argv[next + 1][0] == '\0') {
            std::cerr << "sermovox-query: после -C нужна папка с таблицами\n";
            return std::nullopt;
        }
        args.folder = argv[next + 1];
        next += 2;
    }
    if (next + 1 != argc) {
        std::cerr << "использование: sermovox-query [-C ПАПКА] 'ОПЕРАТОР'\n";
        return std::nullopt;
    }
    args.statement = argv[next];
    return args;
}

void printRows(const store::ResultSet& result) {
    store::Utf8Output out(STDOUT_FILENO, "стандартный вывод");
    for (size_t i = 0; i < result.size(); ++i) {
        const store::ResultRow& row = result.row(i);
        out.text(row.first);
        out.ascii('\t');
        out.text(row.second);
        out.ascii('\n');
    }
    out.flush();
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Arguments> args = parseArguments(argc, argv);
    if (!args) return 1;
    return command_line::reportingErrors(
        [&] {
            store::Query query(args->folder);
            query.setText(store::cp1251::fromUtf8(args->statement));
            query.open();
            printRows(query.result());
            return 0;
        },
        "Недостаточно памяти для выполнения оператора.");
}
