// text-to-cp1251 IN OUT: converts a UTF-8 text source (help, credits, a textbook section) into the
// Windows-1251 bytes that the program embeds. A character without a Windows-1251 code, or text that
// is not UTF-8, fails the build with the file and line that hold it.
#include <fstream>
#include <iostream>
#include <string>

#include "store/cp1251.h"
#include "store/engine_error.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: text-to-cp1251 IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::string out;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            out += store::cp1251::fromUtf8(line);
        } catch (const store::EncodingError& e) {
            std::cerr << argv[1] << ":" << number << ": "
                      << store::cp1251::unencodableMessage(e.character()) << "\n";
            return 1;
        } catch (const store::EngineError&) {
            std::cerr << argv[1] << ":" << number << ": the line is not valid UTF-8\n";
            return 1;
        }
        if (!in.eof()) out += '\n';
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    if (!(file << out)) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
