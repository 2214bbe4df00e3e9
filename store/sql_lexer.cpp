// The statement lexer.
#include "sql_lexer.h"

#include "engine_error.h"

namespace store::sql {
namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isPunctuation(char c) { return c == '(' || c == ')' || c == ',' || c == '"'; }

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (isSeparator(c)) {
            ++i;
            continue;
        }
        size_t position = i + 1;
        if (c == '"') {
            size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos)
                throw EngineError("Ошибка в запросе: строка не закрыта кавычкой (позиция " +
                                  std::to_string(position) + ").");
            tokens.push_back(
                {TokenKind::String, std::string(text.substr(i + 1, close - i - 1)), position});
            i = close + 1;
        } else if (c == '(' || c == ')' || c == ',') {
            TokenKind kind = c == '('   ? TokenKind::LeftParen
                             : c == ')' ? TokenKind::RightParen
                                        : TokenKind::Comma;
            tokens.push_back({kind, std::string(1, c), position});
            ++i;
        } else {
            size_t end = i;
            while (end < text.size() && !isSeparator(text[end]) && !isPunctuation(text[end])) ++end;
            tokens.push_back({TokenKind::Word, std::string(text.substr(i, end - i)), position});
            i = end;
        }
    }
    tokens.push_back({TokenKind::End, "", text.size() + 1});
    return tokens;
}

}  // namespace store::sql
