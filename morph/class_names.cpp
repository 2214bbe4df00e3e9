// Russian names of the entry classes, matched by the beginning of the class reader's name.
#include "class_names.h"

#include "store/cp1251.h"

namespace morph {
namespace {

struct ClassName {
    const char* prefix;  // of the class reader's name (entry_class.h)
    const char* russian;
};

// Longer prefixes before the shorter ones they begin with.
const ClassName kNames[] = {
    {"noun 1", "существительное I склонения"},
    {"noun 2", "существительное II склонения"},
    {"noun 3", "существительное III склонения"},
    {"noun 4", "существительное IV склонения"},
    {"noun 5", "существительное V склонения"},
    {"noun plural only", "существительное, только мн. ч."},
    {"adjective 1-2", "прилагательное I–II склонения"},
    {"adjective 3", "прилагательное III склонения"},
    {"adjective comparative", "прилагательное в сравнительной степени"},
    {"adjective superlative", "прилагательное в превосходной степени"},
    {"adjective plural only", "прилагательное, только мн. ч."},
    {"adjective with -cumque", "прилагательное с частицей -cumque"},
    {"verb 3io", "глагол III спряжения на -io"},
    {"verb 1", "глагол I спряжения"},
    {"verb 2", "глагол II спряжения"},
    {"verb 3", "глагол III спряжения"},
    {"verb 4", "глагол IV спряжения"},
    {"verb with perfect only", "недостаточный глагол (только перфект)"},
    {"deponent 3io", "отложительный глагол III спряжения на -io"},
    {"deponent 1", "отложительный глагол I спряжения"},
    {"deponent 2", "отложительный глагол II спряжения"},
    {"deponent 3", "отложительный глагол III спряжения"},
    {"deponent 4", "отложительный глагол IV спряжения"},
    {"semi-deponent", "полуотложительный глагол"},
    {"impersonal", "безличный глагол"},
    {"irregular", "неправильный глагол"},
    {"pronoun or irregular word", "местоимение, числительное или слово с особыми формами"},
    {"invariable phrase", "неизменяемое сочетание слов"},
    {"invariable", "неизменяемое слово"},
    {"phrase", "сочетание слов"},
};

}  // namespace

std::string russianClassName(std::string_view className) {
    for (const ClassName& name : kNames)
        if (className.substr(0, std::string_view(name.prefix).size()) == name.prefix)
            return store::cp1251::fromUtf8(name.russian);
    return {};
}

}  // namespace morph
