// The command-line tools' error report (see command_line.h).
#include "command_line.h"

#include <iostream>
#include <new>

#include "store/cp1251.h"
#include "store/engine_error.h"

namespace command_line {

int reportingErrors(const std::function<int()>& body, const char* outOfMemory) {
    try {
        return body();
    } catch (const store::EngineError& e) {
        std::cerr << store::cp1251::toUtf8(e.what()) << "\n";
    } catch (const std::bad_alloc&) {
        std::cerr << outOfMemory << "\n";
    } catch (const std::exception& e) {
        std::cerr << "Ошибка: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace command_line
